/*
 * Tests the path helpers the wizard pages use: adding a default extension, taking a file's folder,
 * building a file-dialog filter string, and mapping a data type to its import folder key.
 */
#include "wizards/model/page_files.h"

#include <gtest/gtest.h>

namespace {

TEST(PageFiles, AppendsTheExtensionOnlyWhenTheFileNameHasNoDot) {
  struct Case {
    const wchar_t* path;
    const wchar_t* expected;
  } const cases[] = {
      {L"/home/lab/bk", L"/home/lab/bk.txt"},
      {L"/home/lab/bk.dat", L"/home/lab/bk.dat"},
      {L"/home/lab.2026/bk", L"/home/lab.2026/bk.txt"},
      {L"C:\\data.old\\bk", L"C:\\data.old\\bk.txt"},
      {L"bk", L"bk.txt"},
      {L"/home/lab/.hidden", L"/home/lab/.hidden"},
  };
  // A dot in a folder name, with either separator, does not count as an extension. A leading-dot
  // name such as .hidden is left as it is.
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.path, L".txt"), c.expected);
}

TEST(PageFiles, FolderFilterAndKey) {
  EXPECT_EQ(FolderOf(L"/home/lab/wb/board.wb"), L"/home/lab/wb");
  // A bare name, or a file directly under the root, gives an empty folder.
  EXPECT_EQ(FolderOf(L"board.wb"), L"");
  EXPECT_EQ(FolderOf(L"/board.wb"), L"");
  EXPECT_EQ(TypeFileFilter(L"White board file", L".wb"),
            L"White board file(*.wb;*.txt)|*.wb;*.txt|All Files(*.*)|*.*|");
  EXPECT_EQ(ImportFolderKey(SpectrumDataType::CalibrationResult), L"8");
}

}  // namespace
