#pragma once

#include <cstddef>

#include "core/spectrum_store.h"
#include "fuzz/fuzz_input.h"

// One store per interface language (each takes its type names at construction), made once and
// emptied before each input: building a store for every input would cost more than reading it.
inline CSpectrumStore& EmptiedStore(UiLanguage language) {
  static CNullLogSink log;
  static CSpectrumStore* stores[3] = {};
  CSpectrumStore*& store = stores[static_cast<int>(language)];
  if (!store) {
    SetUiLanguage(language);
    store = new CSpectrumStore(log);
  }
  store->m_vecLoaded.clear();
  store->m_vecSpectrumLists.clear();
  store->m_standardLamp = SpectrumSlot{};
  store->m_whiteBoard = SpectrumSlot{};
  store->m_calResult = SpectrumSlot{};
  return *store;
}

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
