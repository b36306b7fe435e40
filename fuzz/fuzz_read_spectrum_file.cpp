// ReadSpectrumFile on any file into a slot that starts without arrays, with arrays shorter than
// the capacity, or with full arrays: the slot must never be written past its arrays.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "fuzz/fuzz_store.h"

namespace {

// A slot with full arrays, made once: the arrays are kept from input to input and everything
// else starts afresh. The reader overwrites the points it takes, and what lies beyond them is
// never read, so a slot used before is as good as a new one (the program reuses its slots too).
SpectrumSlot& SlotWithFullArrays() {
  static SpectrumSlot slot;
  if (!slot.HasArrays()) Require(slot.AllocateFixedArrays());
  std::vector<double> x = std::move(slot.m_pX);
  std::vector<double> y = std::move(slot.m_pY);
  slot = SpectrumSlot{};
  slot.m_pX = std::move(x);
  slot.m_pY = std::move(y);
  return slot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const ReaderFuzzInput input = SplitReaderInput(data, size);
  const StoreForInput forInput(input.language);
  CSpectrumStore& store = *forInput;
  ApplyReaderOptions(input, store);

  SpectrumSlot fresh;
  const int start = (input.options >> 1) % 3;
  SpectrumSlot& slot = start == 2 ? SlotWithFullArrays() : fresh;
  if (start == 1) {
    slot.m_pX.assign(3, 0.0);
    slot.m_pY.assign(3, 0.0);
    slot.m_nCount = 3;
  }
  const std::wstring& path = FuzzInputName();
  const SpectrumFileResult result = store.ReadSpectrumFile(path, slot, input.fileBytes);
  (void)SpectrumFileMessage(result);
  Require(result.m_nPoints >= 0 && result.m_nPoints <= MAX_SPECTRUM_POINTS);
  RequireWithinArrays(slot);
  Require(ToIndex(slot.m_nType) >= 0 && ToIndex(slot.m_nType) < SPECTRUM_DATA_TYPE_COUNT);
  if (result.IsOk()) Require(slot.m_nCount == result.m_nPoints && slot.m_strName == path);
  return 0;
}
