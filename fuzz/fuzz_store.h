#pragma once

#include <cstddef>

#include "core/spectrum_store.h"
#include "fuzz/fuzz_input.h"

// One store per interface language (each takes its type names at construction), made once with
// the wavelength grid of a 1024-pixel device over 200-1100 nm, and emptied again when the input is
// done: building a store for every input would cost more than reading it, and what an input
// loaded must be gone before libFuzzer counts the input's allocations (it runs an input that
// seems to leak once more under the leak checker).
class StoreForInput {
 public:
  explicit StoreForInput(UiLanguage language) : m_store(Made(language)) { SetUiLanguage(language); }
  ~StoreForInput() {
    m_store.m_vecLoaded.clear();
    m_store.m_vecSpectrumLists.clear();
    m_store.m_standardLamp = SpectrumSlot{};
    m_store.m_whiteBoard = SpectrumSlot{};
    m_store.m_calResult = SpectrumSlot{};
  }
  StoreForInput(const StoreForInput&) = delete;
  StoreForInput& operator=(const StoreForInput&) = delete;

  CSpectrumStore& operator*() const { return m_store; }

 private:
  static constexpr int kGridPixels = 1024;

  static CSpectrumStore& Made(UiLanguage language) {
    static CNullLogSink log;
    static CSpectrumStore* stores[3] = {};
    CSpectrumStore*& store = stores[static_cast<int>(language)];
    if (!store) {
      SetUiLanguage(language);
      store = new CSpectrumStore(log);
      double grid[kGridPixels];
      for (int i = 0; i < kGridPixels; ++i) grid[i] = 200.0 + 900.0 * i / (kGridPixels - 1);
      Require(store->SetSpectrum(grid, nullptr, kGridPixels));
    }
    return *store;
  }

  CSpectrumStore& m_store;
};

// The header mode the input chooses for the store.
inline void ApplyReaderOptions(const ReaderFuzzInput& input, CSpectrumStore& store) {
  store.m_nHeaderMode = input.options & 1 ? 1 : 0;
}

// The expected data type from the option bits above the header mode, unknown codes included.
inline SpectrumDataType ReaderDataType(const ReaderFuzzInput& input) {
  return static_cast<SpectrumDataType>((input.options >> 1) % (SPECTRUM_DATA_TYPE_COUNT + 1));
}

// A slot's count stays within its arrays.
inline void RequireWithinArrays(const SpectrumSlot& slot) {
  Require(slot.m_nCount >= 0 && slot.m_nCount <= MAX_SPECTRUM_POINTS);
  Require(static_cast<size_t>(slot.m_nCount) <= slot.m_pX.size() || slot.m_nCount == 0);
  Require(static_cast<size_t>(slot.m_nCount) <= slot.m_pY.size() || slot.m_nCount == 0);
}
