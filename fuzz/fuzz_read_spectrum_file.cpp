// ReadSpectrumFile on any file into a slot that starts without arrays, with arrays shorter than
// the capacity, or with full arrays: the slot must never be written past its arrays.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const ReaderFuzzInput input = SplitReaderInput(data, size);
  const StoreForInput forInput(input.language);
  CSpectrumStore& store = *forInput;
  ApplyReaderOptions(input, store);

  SpectrumSlot slot;
  switch ((input.options >> 1) % 3) {
    case 0:
      break;
    case 1:
      slot.m_pX.assign(3, 0.0);
      slot.m_pY.assign(3, 0.0);
      slot.m_nCount = 3;
      break;
    default:
      if (!slot.AllocateFixedArrays()) return 0;
      break;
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
