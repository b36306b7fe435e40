// LoadSpectrumFile on any file, any header mode, any expected data type (also unknown codes) and
// each interface language's type names, once or, as the input asks, twice. The store must keep
// every count within its arrays.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const ReaderFuzzInput input = SplitReaderInput(data, size);
  const StoreForInput forInput(input.language);
  CSpectrumStore& store = *forInput;
  ApplyReaderOptions(input, store);
  const auto type = ReaderDataType(input);
  const std::wstring& path = FuzzInputName();

  for (int pass = 0; pass < (input.again ? 2 : 1); ++pass) {  // a second load meets the path loaded
    const SpectrumFileResult result = store.LoadSpectrumFile(path, type, input.fileBytes);
    Require(result.m_nPoints >= 0 && result.m_nPoints <= MAX_SPECTRUM_POINTS);
    if (result.IsOk()) Require(result.m_nPoints >= 1);
    (void)SpectrumFileMessage(result);
    (void)SpectrumFilePartReadNote(result);
  }
  Require(store.m_vecLoaded.size() <= 1);
  for (const SpectrumSlot& loaded : store.m_vecLoaded) {
    RequireWithinArrays(loaded);
    Require(loaded.m_nCount >= 1);
  }
  RequireWithinArrays(store.m_standardLamp);
  RequireWithinArrays(store.m_whiteBoard);
  RequireWithinArrays(store.m_calResult);
  return 0;
}
