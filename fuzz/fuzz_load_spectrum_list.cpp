// LoadSpectrumList on any file, once or, as the input asks, twice (the second read meets the
// record already listed): one record at most, its two lists as long as its count.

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

  for (int pass = 0; pass < (input.again ? 2 : 1); ++pass) {
    const SpectrumFileResult result = store.LoadSpectrumList(path, type, input.fileBytes);
    (void)SpectrumFileMessage(result);
    (void)SpectrumFilePartReadNote(result);
    Require(result.m_nPoints >= 0 && result.m_nPoints <= MAX_SPECTRUM_LIST_POINTS);
  }
  Require(store.m_vecSpectrumLists.size() <= 1);
  for (const SpectrumListRecord& record : store.m_vecSpectrumLists) {
    Require(record.m_nCount >= 1 && record.m_nCount <= MAX_SPECTRUM_LIST_POINTS);
    Require(record.m_lstX.size() == static_cast<size_t>(record.m_nCount));
    Require(record.m_lstY.size() == record.m_lstX.size());
    Require(record.m_bValid && record.m_strName == path && record.m_nType == type);
  }
  return 0;
}
