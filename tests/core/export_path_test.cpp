/*
 * Tests the export path helpers against a fake file-exists probe, a fixed clock and small
 * FileSettings values. NextFileNumber scans numbered names through the probe. BuildExportPath and
 * BuildAutomaticSavePath combine folder, base name, type name and either a count or a time stamp.
 * CompleteChosenExportPath adds ".txt" to names the user picks. The last test points a probe at a
 * real temporary folder to check that FileExistsOnDisk sees files NumberedFileName produced.
 */
#include "core/export_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/base/path_text.h"

namespace {

// A probe over a fixed set of taken names.
FileExistsProbe Taken(std::set<std::wstring> names) {
  // The lambda takes ownership of the set by move, so the probe outlives the caller's set; a path
  // counts as taken only on an exact string match.
  return [names = std::move(names)](const std::wstring& path) { return names.count(path) > 0; };
}

// std::tm counts years from 1900 and months from 0, so At(2017, 10, 25, …) stores 117 and 9; every
// other field stays zero.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// The default folder has no trailing slash; the "folder with a trailing slash" row checks that a
// slash is not doubled.
FileSettings Settings(int suffix, std::wstring baseName = L"", std::wstring folder = L"/data/out") {
  FileSettings s;
  s.m_nFileSuffix = suffix;
  s.m_strBaseName = std::move(baseName);
  s.m_strTargetDir = std::move(folder);
  return s;
}

}  // namespace

TEST(ExportPath, NextFileNumberFollowsTheHighestAndNeverOverwrites) {
  struct Case {
    const char* name;
    std::set<std::wstring> taken;
    int next;
  };
  const Case cases[] = {
      {"none", {}, 1},
      {"gap below the highest is not reused", {L"run_001.txt", L"run_005.txt"}, 6},
      {"other prefixes do not count", {L"runs_007.txt", L"run_07.txt", L"run_008.dat"}, 1},
      {"999 taken", {L"run_999.txt"}, 1000},
      {"past 999 it counts on", {L"run_999.txt", L"run_1000.txt", L"run_1001.txt"}, 1002},
      {"a name past 999 alone is left", {L"run_1000.txt"}, 1},
  };
  // The table shows the rule: the result is one past the highest "run_NNN.txt", not the first gap.
  // Other prefixes, widths or extensions don't count, and a four-digit name counts only when it
  // follows run_999.txt.
  for (const Case& c : cases) EXPECT_EQ(NextFileNumber(L"run", Taken(c.taken)), c.next) << c.name;
  // Numbers are padded to three digits; wider numbers are written in full.
  EXPECT_EQ(NumberedFileName(L"/d/run", 7), L"/d/run_007.txt");
  EXPECT_EQ(NumberedFileName(L"/d/run", 1000), L"/d/run_1000.txt");
}

TEST(ExportPath, AutomaticNames) {
  const std::tm t = At(2017, 10, 25, 8, 22, 9);
  struct Case {
    const char* name;
    FileSettings settings;
    std::wstring typeName;
    std::set<std::wstring> taken;
    std::wstring path;
  };
  // In type names, blanks become "_" and " Data" is dropped; a base name, if set, goes first. In
  // suffix code 0 (and unknown codes like 7) the name uses the time, and a clash in the same
  // second adds "_2".
  const Case cases[] = {
      {"count, no base name",
       Settings(1),
       L"Spectrum file",
       {L"/data/out/Spectrum_file_001.txt", L"/data/out/Spectrum_file_003.txt"},
       L"/data/out/Spectrum_file_004.txt"},
      {"timestamp with base name",
       Settings(0, L"Run"),
       L"Spectrum file",
       {},
       L"/data/out/Run_Spectrum_file_2017-10-25_08-22-09.txt"},
      {"a second export in the same second",
       Settings(0, L"Run"),
       L"Spectrum file",
       {L"/data/out/Run_Spectrum_file_2017-10-25_08-22-09.txt"},
       L"/data/out/Run_Spectrum_file_2017-10-25_08-22-09_2.txt"},
      {"unknown suffix codes use the time", Settings(7), L"Power", {}, L"/data/out/Power_2017-10-25_08-22-09.txt"},
      {"\" Data\" dropped, blanks as _",
       Settings(1),
       L"Raman Spectrum Data File",
       {},
       L"/data/out/Raman_Spectrum_File_001.txt"},
      {"folder with a trailing slash",
       Settings(1, L"", L"/data/out/"),
       L"Color file",
       {},
       L"/data/out/Color_file_001.txt"},
      {"a base name cannot leave the folder",
       Settings(1, L"../../etc/x"),
       L"Spectrum file",
       {},
       L"/data/out/.._.._etc_x_Spectrum_file_001.txt"},
  };
  for (const Case& c : cases) {
    const std::optional<std::wstring> path = BuildExportPath(c.settings, c.typeName, t, Taken(c.taken));
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(*path, c.path) << c.name;
  }
  // Suffix code 2 gives no automatic name here, so BuildExportPath returns an empty optional.
  EXPECT_FALSE(BuildExportPath(Settings(2), L"Spectrum file", t, Taken({})));
  // A save that never asks names the file by the time in the customised mode.
  EXPECT_EQ(BuildAutomaticSavePath(Settings(2, L"run a"), L"Concentration", t, Taken({})),
            L"/data/out/run a_Concentration_2017-10-25_08-22-09.txt");
  // In count mode with Concentration_006.txt taken, the next free number is 7.
  EXPECT_EQ(BuildAutomaticSavePath(Settings(1), L"Concentration", t, Taken({L"/data/out/Concentration_006.txt"})),
            L"/data/out/Concentration_007.txt");
}

TEST(ExportPath, ChosenNamesGetTxtUnlessTheirFileNameHasIt) {
  struct Case {
    std::wstring chosen;
    std::wstring path;
  };
  const Case cases[] = {
      {L"/d/results.csv", L"/d/results.csv.txt"},
      {L"/d/data.txt.bak", L"/d/data.txt.bak"},
      {L"/d/data.txt", L"/d/data.txt"},
      {L"/d/plain", L"/d/plain.txt"},
      // Only the file name counts, not its folders.
      {L"/d/old.txt/results", L"/d/old.txt/results.txt"},
      {L"name", L"name.txt"},
  };
  // Only the last path part is checked for a ".txt" ending; "results.csv" still gains ".txt" and
  // "data.txt.bak" is kept because it contains ".txt".
  for (const Case& c : cases) EXPECT_EQ(CompleteChosenExportPath(c.chosen), c.path);
}

TEST(ExportPath, Filters) {
  // The filter texts differ in spacing: the import filter has a blank before "(", the export one
  // has none, and the report one adds " File".
  EXPECT_EQ(ImportFileFilter(L"Reflectivity file", L".rf"),
            L"Reflectivity file (*.rf;*.txt)|*.rf;*.txt|All Files(*.*)|*.*");
  EXPECT_EQ(ExportFileFilter(L"Spectrum file", L".data"),
            L"Spectrum file(*.data;*.txt)|*.data;*.txt|All Files(*.*)|*.*");
  EXPECT_EQ(ReportExportFileFilter(L"Power", L".data"), L"Power File(*.data;*.txt)|*.data;*.txt|All Files(*.*)|*.*");
  EXPECT_EQ(ReportExportTitle(L"Concentration"), L"Export Concentration File");
}

TEST(ExportPath, TheDiskProbeSeesFiles) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumvia_export_path_test";
  // Clearing the folder first removes files left over from an earlier run, which would change the
  // expected 6.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::wstring prefix = platform::WideFromPath(folder / "run");
  std::ofstream(platform::PathFromWide(NumberedFileName(prefix, 1))) << "x";
  std::ofstream(platform::PathFromWide(NumberedFileName(prefix, 5))) << "x";
  // Files 1 and 5 exist on disk, so the next number is 6.
  EXPECT_EQ(NextFileNumber(prefix, FileExistsOnDisk), 6);
  std::filesystem::remove_all(folder);
}
