// The names a view's export gives its file without a dialog, and the completion of a chosen one.

#include "views/model/export_file_name.h"

#include <gtest/gtest.h>

#include <set>

// A fixed time and a set of existing paths make every expected name predictable. The exists lambda
// answers from present, not from the file system.
TEST(ExportFileName, AutomaticNamesByCountOrTime) {
  std::tm time{};
  // tm_year counts from 1900 and tm_mon counts from 0. So tm_mon 9 appears as month 10 in the
  // expected stamps.
  time.tm_year = 2017 - 1900;
  time.tm_mon = 9;
  time.tm_mday = 25;
  time.tm_hour = 8;
  time.tm_min = 22;
  time.tm_sec = 9;
  // Numbers 001 and 003 exist for Spectrum_file. The next name is 004, one past the highest, not
  // the free 002.
  const std::set<std::wstring> present = {L"/out/Spectrum_file_001.txt", L"/out/Spectrum_file_003.txt",
                                          L"/out/Run_Power_999.txt"};
  const auto exists = [&](const std::wstring& path) { return present.contains(path); };
  struct Case {
    std::wstring baseName;
    FileSuffixMode mode;
    std::wstring typeName;
    std::wstring path;
  };
  // Spaces in the type name become underscores, and an empty base name adds no prefix. In
  // Timestamp mode the existing files play no part.
  const Case cases[] = {
      {L"", FileSuffixMode::FileCount, L"Spectrum file", L"/out/Spectrum_file_004.txt"},
      {L"", FileSuffixMode::FileCount, L"Power", L"/out/Power_001.txt"},
      // The highest number counts, 999 included.
      {L"Run", FileSuffixMode::FileCount, L"Power", L"/out/Run_Power_1000.txt"},
      {L"Run", FileSuffixMode::Timestamp, L"Spectrum file", L"/out/Run_Spectrum_file_2017-10-25_08-22-09.txt"},
      {L"", FileSuffixMode::Timestamp, L"Absolute Irradiance Data", L"/out/Absolute_Irradiance_2017-10-25_08-22-09.txt"},
  };
  for (const Case& c : cases) {
    FileSettings settings;
    settings.m_strTargetDir = L"/out";
    settings.m_strBaseName = c.baseName;
    // The settings hold the mode as a plain int, so the enum is cast.
    settings.m_nFileSuffix = static_cast<int>(c.mode);
    EXPECT_EQ(AutomaticExportPath(settings, c.typeName, time, exists), c.path);
  }
}

TEST(ExportFileName, AChosenNameGetsTxtUnlessItHoldsIt) {
  EXPECT_EQ(WithTxtExtension(L"/out/results.csv"), L"/out/results.csv.txt");
  // A .txt that is not at the end still counts, so data.txt.bak is left as it is.
  EXPECT_EQ(WithTxtExtension(L"/out/data.txt.bak"), L"/out/data.txt.bak");
  EXPECT_EQ(WithTxtExtension(L"/out/power.txt"), L"/out/power.txt");
}
