/*
 * Exercises the store's spectrum file input and output against files in a temporary folder.
 * Writers take points set by SetSaveData or passed in, add the header in header mode and turn line
 * ends into CR LF. They report failures as a SpectrumFileResult whose message also reaches the
 * recording log as one '-1 ' line. Readers load a path, or bytes handed over under that path, and
 * route points by data type into loaded spectra, lists, the lamp, the white board or the
 * calibration result, checking header type names only in header mode. Type names and messages
 * follow the interface language, which ScopedLanguage switches for a block.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/file_header.h"
#include "core/spectrum_file.h"
#include "core/spectrum_store.h"
#include "platform/base/number_text.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "tests/core/level_log_lines.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace {

using T = SpectrumDataType;
using Point = std::array<double, 2>;

// Sets the interface language for the life of the object (the store takes its type names from it).
class ScopedLanguage {
 public:
  // Restores English on exit, not whatever language was set before.
  explicit ScopedLanguage(UiLanguage language) { SetUiLanguage(language); }
  ~ScopedLanguage() { SetUiLanguage(UiLanguage::English); }
  // Not copyable, so only one object resets the language.
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

// A header as the main frame composes it, naming the data type by its display name.
std::wstring HeaderFor(const std::wstring& typeName) {
  // Printf-style: %s takes the type name, and everything else is fixed text.
  return platform::FormatW(
      L"[HEADER]\nDataType \t = %s\nDevice \t\t = SIM-2048, 9999\nDate \t\t = 2024-05-06 07:08:09\n"
      L"Integrate Time \t = 4000us\nAverage \t = 1\nBoxCar \t\t = 1\nX_Axis_Unit \t = nm\nLumvia \t\t = "
      L"2.0.6\n[DATA]\n",
      typeName);
}

// The header the main frame composes for a file of `type`, with the concentration lines for type 12
// and the name of one of the X units (each unit's name in turn must not upset the type check).
std::wstring ComposedHeaderFor(const CSpectrumStore& store, T type) {
  // Indexed by type index modulo six, so across the types each unit name lands in some header.
  static constexpr std::array<int, 6> kUnitNames = {IDS_XUNIT_NM,          IDS_XUNIT_UM,         IDS_XUNIT_PIXEL,
                                                    IDS_XUNIT_RAMAN_SHIFT, IDS_XUNIT_WAVENUMBER, IDS_XUNIT_FREQUENCY};
  FileHeaderFields fields;
  // The name comes from the store's table, which the store fills in the current interface
  // language.
  fields.m_strTypeName = store.m_astrTypeName[static_cast<size_t>(ToIndex(type))];
  fields.m_strModel = L"SIM-2048";
  fields.m_strSerial = L"SIMU00009999";
  fields.m_nIntegrationTime = 4000;
  fields.m_nAverage = 1;
  fields.m_nBoxcar = 1;
  fields.m_xUnitName = LoadResString(kUnitNames[static_cast<size_t>(ToIndex(type)) % kUnitNames.size()]);
  // Only the concentration header carries the concentration settings.
  if (type == T::Concentration) fields.m_concentration = store.m_conc;
  fields.m_strAppName = L"Lumvia";
  fields.m_strVersion = L"2.0.6";
  return ComposeFileHeader(fields);
}

// Rising X from 300, Y = i % 97, tab-separated, one point per line; count 3 gives
// "300\t0\n301\t1\n302\t2\n".
std::string PointFile(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(300 + i) + "\t" + std::to_string(i % 97) + "\n";
  return text;
}

// Pairs only the first m_nCount entries, so capacity beyond the count is ignored.
std::vector<Point> PointsOf(const SpectrumSlot& slot) {
  std::vector<Point> points;
  for (int i = 0; i < slot.m_nCount; ++i) points.push_back({slot.m_pX[i], slot.m_pY[i]});
  return points;
}

// The value a file holds for `value` written with `decimals`.
double Written(double value, int decimals) {
  // Formats and parses back, so the expectation matches the rounding the file holds; e.g.
  // 12.3456789 at 3 decimals reads back as 12.346.
  return *platform::ParseNumber(platform::FormatFixed(value, decimals));
}

class SpectrumStoreFiles : public ::testing::Test {
 protected:
  // Turns a name under the temporary folder into the wide path the store takes.
  std::wstring PathOf(std::string_view name) const { return platform::WideFromPath(dir / name); }
  std::wstring WriteFile(std::string_view name, std::string_view bytes) const {
    WriteBytes(dir / name, bytes);
    return PathOf(name);
  }
  void SetSave(const std::vector<double>& x, const std::vector<double>& y) {
    ASSERT_TRUE(store.SetSaveData(x.data(), y.data(), static_cast<int>(x.size())));
  }
  // The message of a result and the run-log line the store wrote for it.
  void ExpectReported(const SpectrumFileResult& result, const std::wstring& message) {
    EXPECT_EQ(SpectrumFileMessage(result), message);
    if (message.empty()) {
      EXPECT_TRUE(log.lines.empty());
    } else {
      EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + message});
    }
    log.lines.clear();
  }

  // Folder and sink are declared before the store, so both exist before the store that is built on
  // the sink.
  TempDir dir;
  RecordingLogSink log;
  CSpectrumStore store{log};
};

}  // namespace

// writing

TEST_F(SpectrumStoreFiles, WritesHeaderPointsAndEndMark) {
  // One point. Header mode 1 writes the header with each LF made CR LF, the point with 3 decimals
  // of X and 1 of Y, then [END] with no line end. Mode 0 writes the point alone.
  SetSave({400.0}, {12.0});
  const std::wstring header = L"[HEADER]\nDataType \t = Spectrum file\n[DATA]\n";

  store.m_nHeaderMode = 1;
  const SpectrumFileResult withHeader = store.SaveSpectrumFile(PathOf("h.txt"), header, T::Spectrum);
  EXPECT_TRUE(withHeader.IsOk());
  EXPECT_EQ(withHeader.m_nPoints, 1);
  EXPECT_EQ(ReadBytes(dir / "h.txt"), "[HEADER]\r\nDataType \t = Spectrum file\r\n[DATA]\r\n400.000\t12.0\r\n[END]");

  store.m_nHeaderMode = 0;
  EXPECT_TRUE(store.SaveSpectrumFile(PathOf("p.txt"), header, T::Spectrum).IsOk());
  EXPECT_EQ(ReadBytes(dir / "p.txt"), "400.000\t12.0\r\n");
  // A write that succeeds says nothing and logs nothing.
  ExpectReported(withHeader, L"");
}

TEST_F(SpectrumStoreFiles, ValueDecimalsFollowTheType) {
  SetSave({400.12345, 401.0}, {12.3456789, -0.26});
  struct Case {
    T type;
    int decimals;
    const char* bytes;
  };
  // Y decimals follow the type while X keeps 3: -0.26 becomes -0.3 at 1 decimal and -0.260 at 3.
  const Case cases[] = {
      {T::Spectrum, 1, "400.123\t12.3\r\n401.000\t-0.3\r\n"},
      {T::Transmissivity, 3, "400.123\t12.346\r\n401.000\t-0.260\r\n"},
      {T::CalibrationResult, 10, "400.123\t12.3456789000\r\n401.000\t-0.2600000000\r\n"},
      {T::Raman, 3, "400.123\t12.346\r\n401.000\t-0.260\r\n"},
      {T::Color, 1, "400.123\t12.3\r\n401.000\t-0.3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToIndex(c.type));
    ASSERT_TRUE(store.SaveSpectrumFile(PathOf("d.txt"), L"", c.type).IsOk());
    // m_nSaveDecimals keeps the type's decimals after the save.
    EXPECT_EQ(store.m_nSaveDecimals, c.decimals);
    EXPECT_EQ(ReadBytes(dir / "d.txt"), c.bytes);
  }
  // WriteSpectrumFile uses the decimals set last.
  const std::vector<double> x = {1.0};
  const std::vector<double> y = {2.0};
  // The last save was a colour file, so Y gets 1 decimal: 2.0.
  ASSERT_TRUE(store.WriteSpectrumFile(PathOf("w.txt"), L"", x.data(), y.data(), 1).IsOk());
  EXPECT_EQ(ReadBytes(dir / "w.txt"), "1.000\t2.0\r\n");
}

TEST_F(SpectrumStoreFiles, ChineseHeaderIsStoredAsGbk) {
  const ScopedLanguage chinese(UiLanguage::SimplifiedChinese);
  // Built inside the Chinese scope, so its type-name table is Chinese.
  CSpectrumStore zh(log);
  zh.m_nHeaderMode = 1;
  ASSERT_TRUE(zh.SetSaveData(std::vector<double>{500.0}.data(), std::vector<double>{1.5}.data(), 1));
  const std::wstring header =
      platform::FormatW(L"[HEADER]\nDataType \t = %s\nX_Axis_Unit \t = \u03bb(nm)\n[DATA]\n", zh.m_astrTypeName[0]);
  ASSERT_TRUE(zh.SaveSpectrumFile(PathOf("zh.txt"), header, T::Spectrum).IsOk());
  // "光谱文件" and "λ" in code page 936.
  EXPECT_EQ(ReadBytes(dir / "zh.txt"),
            "[HEADER]\r\nDataType \t = \xB9\xE2\xC6\xD7\xCE\xC4\xBC\xFE\r\nX_Axis_Unit \t = \xA6\xCB(nm)\r\n[DATA]\r\n"
            "500.000\t1.5\r\n[END]");

  SpectrumSlot slot;
  // The same store reads its own header back and finds the type from the Chinese name.
  ASSERT_TRUE(zh.ReadSpectrumFile(PathOf("zh.txt"), slot).IsOk());
  EXPECT_EQ(slot.m_nType, T::Spectrum);
  EXPECT_EQ(PointsOf(slot), (std::vector<Point>{{500.0, 1.5}}));
}

TEST_F(SpectrumStoreFiles, ReportTextIsWrittenInOnePiece) {
  ASSERT_TRUE(store.WriteTextFile(PathOf("r.txt"), L"Color report\n\u03bb = 550 nm\r\nend").IsOk());
  // Each LF gets a CR before it, even one already preceded by a CR, which yields CR CR LF. No
  // header or end mark is added.
  EXPECT_EQ(ReadBytes(dir / "r.txt"), "Color report\r\n\xA6\xCB = 550 nm\r\r\nend");
  // Empty text makes an empty file and reports nothing.
  ExpectReported(store.WriteTextFile(PathOf("r.txt"), L""), L"");
  EXPECT_EQ(ReadBytes(dir / "r.txt"), "");
}

TEST_F(SpectrumStoreFiles, FailedWritesReportAndKeepTheOldFile) {
  SetSave({400.0, 401.0}, {1.0, 2.0});
  const std::wstring missing = PathOf("absent/BK.txt");
  // The folder is absent and no handler is set, so the open fails.
  const SpectrumFileResult noFolder = store.SaveSpectrumFile(missing, L"", T::Spectrum);
  EXPECT_EQ(noFolder.m_status, SpectrumFileStatus::CannotWrite);
  EXPECT_EQ(noFolder.Report(), SpectrumFileReport::CannotWrite);
  // The system's reason follows the message on a line of its own.
  ExpectReported(noFolder, L"File could not be opened!.(" + missing + L")\nNo such file or directory");

  const std::wstring bk = WriteFile("BK.txt", "old background");
  {
    // Caps file size at 8 bytes for this block. Each write below exceeds the cap and fails with
    // the system's reason.
    const ScopedFileSizeLimit limit(8);
    const SpectrumFileResult full = store.SaveSpectrumFile(bk, L"", T::Spectrum);
    EXPECT_EQ(full.m_status, SpectrumFileStatus::CannotWrite);
    ExpectReported(full, L"File could not be opened!.(" + bk + L")\nFile too large");
    ExpectReported(store.WriteTextFile(bk, L"a report longer than eight bytes"),
                   L"File could not be opened!.(" + bk + L")\nFile too large");
  }
  // The failed writes leave the old content whole and put no stray file beside it: the folder
  // holds one entry.
  EXPECT_EQ(ReadBytes(dir / "BK.txt"), "old background");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  // Refused before anything is written: no reason of the system's.
  const SpectrumFileResult badArguments = store.WriteSpectrumFile(PathOf("x.txt"), L"", nullptr, nullptr, 3);
  EXPECT_EQ(badArguments.m_status, SpectrumFileStatus::CannotWrite);
  ExpectReported(badArguments, L"File could not be opened!.(" + PathOf("x.txt") + L")");
  EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
}

// The writers tell the owner of a folder that is missing before they write there; what the owner
// makes again is written into, and what it leaves missing fails with the system's reason.
TEST_F(SpectrumStoreFiles, AMissingFolderIsToldToItsOwnerBeforeTheWrite) {
  SetSave({400.0, 401.0}, {1.0, 2.0});
  std::vector<std::filesystem::path> told;
  const std::filesystem::path own = dir / "data" / "Record";
  // The handler is given the folder before a write. It creates only `own`, so writes under `own`
  // go ahead and writes under `other` fail.
  store.m_onMissingFolder = [&](const std::filesystem::path& folder) {
    told.push_back(folder);
    if (folder == own) std::filesystem::create_directories(folder);
  };
  EXPECT_TRUE(store.SaveSpectrumFile(PathOf("data/Record/BK.txt"), L"", T::Spectrum).IsOk());
  EXPECT_TRUE(store.WriteTextFile(PathOf("data/Record/report.txt"), L"report").IsOk());
  EXPECT_EQ(ReadBytes(own / "report.txt"), "report");
  const SpectrumFileResult other = store.WriteTextFile(PathOf("other/report.txt"), L"report");
  EXPECT_EQ(other.m_cause, std::errc::no_such_file_or_directory);
  // The failure was logged; clearing keeps it out of the fixture's later checks.
  log.lines.clear();
  // `own` appears just once: the first write created it, so the second found it present.
  EXPECT_EQ(told, (std::vector<std::filesystem::path>{own, dir / "other"}));
}

TEST_F(SpectrumStoreFiles, AFileTheUserMayNotWriteIsRefusedWithTheFailedWriteMessageAndKept) {
  SetSave({400.0, 401.0}, {1.0, 2.0});
  const std::wstring bk = PathOf("BK.txt");
  const std::wstring message = L"File could not be opened!.(" + bk + L")\nPermission denied";
  // Runs the body as an unprivileged user, under whom mode 0444 does refuse writing. Failures come
  // back as text and are checked after the run.
  const OrdinaryUserRun run = RunAsOrdinaryUser(dir.Path(), [&] {
    WriteBytes(dir / "BK.txt", "old background");
    ::chmod((dir / "BK.txt").c_str(), 0444);
    std::string failures;
    const SpectrumFileResult results[] = {store.SaveSpectrumFile(bk, L"", T::Spectrum),
                                          store.WriteTextFile(bk, L"a report")};
    for (const SpectrumFileResult& result : results) {
      if (result.m_status != SpectrumFileStatus::CannotWrite) failures += "not refused\n";
      if (SpectrumFileMessage(result) != message) failures += "another message\n";
    }
    if (log.lines != std::vector<std::wstring>(2, L"-1 " + message)) failures += "not in the run log\n";
    if (ReadBytes(dir / "BK.txt") != "old background") failures += "the file changed\n";
    return failures;
  });
  // Skipped when no such user is available.
  if (!run.skipped.empty()) GTEST_SKIP() << "no ordinary user: " << run.skipped;
  EXPECT_EQ(run.failure, "");
}

// reading

TEST_F(SpectrumStoreFiles, ReadsFixtureFiles) {
  // Each case is read from disk and again from the same bytes in memory under the same path, and
  // both reads must agree.
  struct Case {
    const char* name;
    std::string bytes;
    int headerMode;
    T type;
    SpectrumFileStatus status;
    std::vector<Point> points;
    int skipped = 0;  // lines of the data part that begin like numbers but give no point
  };
  const std::string header0 = "[HEADER]\nDataType \t = Spectrum file\nDevice \t\t = M, S\n[DATA]\n";
  const std::string header1 = "[HEADER]\nDataType \t = Transmissivity file\n[DATA]\n";
  const std::string binary = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20) + std::string(300, '\xFF') +
                             std::string("\n\x01 \x02\t\x03\n\xFE,\xFD\n", 11);
  // Worked cases: '1 2 3', '400.5' and '400,5\t12' (three numbers) are skipped lines, while lines
  // starting with a word are not counted. In header mode, a type name matching the expected type
  // ends the header scan, so '5 6' before [DATA] becomes a point; with no type line, only lines
  // after [DATA] count. In the non-ASCII case, the line opening with non-ASCII bytes is not
  // counted, and the two opening with digits are.
  const Case cases[] = {
      {"comma", "400.5,12\n401,13\n", 1, T::Spectrum, SpectrumFileStatus::Ok, {{400.5, 12}, {401, 13}}},
      {"blanks around a tab", "400.5 \t 12\r\n", 1, T::Spectrum, SpectrumFileStatus::Ok, {{400.5, 12}}},
      {"trailing tab", "400.5\t12\t\r\n401\t13\t", 1, T::Spectrum, SpectrumFileStatus::Ok, {{400.5, 12}, {401, 13}}},
      {"CR CR LF with header and end mark",
       "[HEADER]\r\r\nDataType \t = Spectrum file\r\r\n[DATA]\r\r\n400.000\t12.0\r\r\n401.000\t-13.5\r\r\n[END]",
       1,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{400, 12}, {401, -13.5}}},
      {"one and three numbers are no points",
       "400.5\n1 2 3\n\n[END]",
       1,
       T::Spectrum,
       SpectrumFileStatus::NoPoints,
       {},
       2},
      {"header naming another type", header1 + "400 1\n", 1, T::Spectrum, SpectrumFileStatus::OtherType, {}},
      {"another type's header read without header mode",
       header1 + "400 1\n",
       0,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{400, 1}}},
      {"the expected type ends the scan, so lines before the marker count",
       "[HEADER]\nDataType = Spectrum file\n5 6\n[DATA]\n400 12\n",
       1,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{5, 6}, {400, 12}}},
      {"after a marker only the lines from it count",
       "[HEADER]\n5 6\n[DATA]\n400 12\n",
       1,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{400, 12}}},
      {"words are no numbers",
       "Lamp certificate\nnm W/m2\n400 12\n",
       1,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{400, 12}}},
      {"numbers as other programs write them",
       "400.\t12\n.5\t3\n-.5e1,5.E1\n400,5\t12\n",
       1,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{400, 12}, {0.5, 3}, {-5, 50}},
       1},
      {"binary file", binary, 1, T::Spectrum, SpectrumFileStatus::NoPoints, {}},
      // GBK text (a full-width blank, "λ") is no separator and no number.
      {"characters outside ASCII",
       "[DATA]\n400 12\n\xA1\xA1"
       "401 13\n402\xA6\xCB 14\n403 15 \xA6\xCB\n",
       1,
       T::Spectrum,
       SpectrumFileStatus::Ok,
       {{400, 12}},
       2},
      {"colour files are not loaded", header0 + "400 1\n", 0, T::Color, SpectrumFileStatus::NotLoadable, {}},
      {"power files are not loaded", "400 1\n", 1, T::Power, SpectrumFileStatus::NotLoadable, {}},
      {"concentration files are lists", "400 1\n", 1, T::Concentration, SpectrumFileStatus::NotLoadable, {}},
      {"unknown type", "400 1\n", 1, static_cast<T>(13), SpectrumFileStatus::NotLoadable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSpectrumStore fresh(log);
    fresh.m_nHeaderMode = c.headerMode;
    const std::wstring path = WriteFile("f.txt", c.bytes);
    const SpectrumFileResult result = fresh.LoadSpectrumFile(path, c.type);
    EXPECT_EQ(result.m_status, c.status);
    // None of these outcomes produces a user message; only skipped lines reach the run log.
    EXPECT_EQ(SpectrumFileMessage(result), L"");
    EXPECT_EQ(result.m_nSkippedLines, c.skipped);
    // Types that are not loadable never get as far as logging skipped lines.
    if (c.status == SpectrumFileStatus::NotLoadable || c.skipped == 0) {
      EXPECT_TRUE(log.lines.empty());
    } else {
      EXPECT_EQ(log.lines, std::vector<std::wstring>{
                               platform::FormatW(L"-1 Lines without a point skipped: %d ('%s').", c.skipped, path)});
    }
    log.lines.clear();
    // The same bytes handed over in memory read alike, under the same name.
    CSpectrumStore fromBytes(log);
    fromBytes.m_nHeaderMode = c.headerMode;
    // The third argument supplies the file's bytes, so no file is opened.
    const SpectrumFileResult inMemory = fromBytes.LoadSpectrumFile(path, c.type, c.bytes);
    log.lines.clear();
    EXPECT_EQ(inMemory.m_status, c.status);
    EXPECT_EQ(inMemory.m_nSkippedLines, c.skipped);
    // In-memory and on-disk loads add the same number of spectra.
    ASSERT_EQ(fromBytes.m_vecLoaded.size(), fresh.m_vecLoaded.size());
    if (!c.points.empty()) {
      EXPECT_EQ(PointsOf(fromBytes.m_vecLoaded.front()), c.points);
    }
    if (c.points.empty()) {
      EXPECT_TRUE(fresh.m_vecLoaded.empty());
      continue;
    }
    ASSERT_EQ(fresh.m_vecLoaded.size(), 1u);
    const SpectrumSlot& loaded = fresh.m_vecLoaded.front();
    // The slot is named by the path, typed by the caller's request and marked valid.
    EXPECT_EQ(loaded.m_strName, path);
    EXPECT_EQ(loaded.m_nType, c.type);
    EXPECT_TRUE(loaded.m_bValid);
    EXPECT_EQ(PointsOf(loaded), c.points);
  }
}

TEST_F(SpectrumStoreFiles, ReadersReportMissingAndUnreadableFiles) {
  const std::wstring missing = PathOf("absent.txt");
  // Missing paths get the '!!' message with the quoted path; a folder opened as a file gets the
  // shorter message.
  const std::wstring missingMessage = L"File could not be opened!! \n'" + missing + L"'";
  const std::wstring folder = platform::WideFromPath(dir.Path());
  SpectrumSlot slot;
  slot.m_strName = L"before";

  const SpectrumFileResult load = store.LoadSpectrumFile(missing, T::Spectrum);
  EXPECT_EQ(load.m_status, SpectrumFileStatus::PathMissing);
  ExpectReported(load, missingMessage);
  const SpectrumFileResult read = store.ReadSpectrumFile(missing, slot);
  EXPECT_EQ(read.m_status, SpectrumFileStatus::PathMissing);
  ExpectReported(read, missingMessage);
  const SpectrumFileResult list = store.LoadSpectrumList(missing, T::Concentration);
  EXPECT_EQ(list.m_status, SpectrumFileStatus::PathMissing);
  ExpectReported(list, missingMessage);

  // The folder exists but is not a file, so the status is CannotRead rather than PathMissing.
  const SpectrumFileResult notAFile = store.ReadSpectrumFile(folder, slot);
  EXPECT_EQ(notAFile.m_status, SpectrumFileStatus::CannotRead);
  ExpectReported(notAFile, L"File could not be opened!");
  ExpectReported(store.LoadSpectrumFile(folder, T::Spectrum), L"File could not be opened!");

  // A failed read leaves the caller's slot and the store's collections as they were.
  EXPECT_EQ(slot.m_strName, L"before");
  EXPECT_FALSE(slot.HasArrays());
  EXPECT_TRUE(store.m_vecLoaded.empty());
  EXPECT_TRUE(store.m_vecSpectrumLists.empty());
}

TEST_F(SpectrumStoreFiles, AFileReadInPartIsToldAndOneOfASingleWavelengthIsRefused) {
  // 200 data lines, of which 160 hold values other programs write for what they could not compute.
  std::string partly = "[HEADER]\nDataType = Spectrum file\n[DATA]\n";
  const char* const unreadable[] = {"nan\tnan", "400 nan",       "INF\t1",  "-inf 2",
                                    "NaN,3",    "401 -Infinity", "inf inf", "+nan 4"};
  // Every fifth line (i % 5 == 0) is a point with X = 300 + i and Y = i, so 40 of 200 read. The
  // other 160 hold non-finite text and are dropped.
  for (int i = 0; i < 200; ++i)
    partly += (i % 5 == 0 ? std::to_string(300 + i) + "\t" + std::to_string(i) : std::string(unreadable[i % 8])) + "\n";
  partly += "[END]";
  struct Case {
    const char* name;
    std::string bytes;
    T type;
    SpectrumFileStatus status;
    int points;
    std::wstring note;     // what the import adds about the lines read
    std::wstring message;  // the refusal's message
  };
  const std::wstring partlyPath = PathOf("partly.txt");
  const std::wstring equalPath = PathOf("equal.txt");
  // A partial read still succeeds, with a note giving read, total and dropped counts. Points whose
  // X are all equal, even written as 500 and 500.000, are refused with a message, while a single
  // point is accepted.
  const Case cases[] = {
      {"partly.txt", partly, T::Spectrum, SpectrumFileStatus::Ok, 40,
       platform::FormatW(LoadResString(IDS_FILE_LINES_PARTLY_READ), 40, 200, 160, partlyPath), L""},
      {"equal.txt", "500 1\n500 2\n500.000\t3\n", T::Spectrum, SpectrumFileStatus::EqualWavelengths, 3, L"",
       platform::FormatW(LoadResString(IDS_FILE_WAVELENGTHS_EQUAL), equalPath)},
      {"equal.txt", "500 1\n500 2\n", T::Raman, SpectrumFileStatus::EqualWavelengths, 2, L"",
       platform::FormatW(LoadResString(IDS_FILE_WAVELENGTHS_EQUAL), equalPath)},
      {"lone.txt", "500 1\n", T::Spectrum, SpectrumFileStatus::Ok, 1, L"", L""},
      {"whole.txt", "500 1\n501 2\n", T::Spectrum, SpectrumFileStatus::Ok, 2, L"", L""},
  };
  store.m_nHeaderMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t loaded = store.m_vecLoaded.size();
    const SpectrumFileResult result = store.LoadSpectrumFile(WriteFile(c.name, c.bytes), c.type);
    EXPECT_EQ(result.m_status, c.status);
    EXPECT_EQ(result.m_nPoints, c.points);
    EXPECT_EQ(SpectrumFilePartReadNote(result), c.note);
    EXPECT_EQ(SpectrumFileMessage(result), c.message);
    // The store gains a spectrum only when the load succeeds.
    EXPECT_EQ(store.m_vecLoaded.size(), loaded + (result.IsOk() ? 1 : 0));
    log.lines.clear();
  }
}

TEST_F(SpectrumStoreFiles, ReadersStopAtTheirLimit) {
  // Exactly the limit plus two lines: '1 2 3' is skipped and counted, while 'no point' starts with
  // a word and is not counted.
  const std::wstring exact = WriteFile("exact.txt", PointFile(MAX_SPECTRUM_POINTS) + "1 2 3\nno point\n");
  const SpectrumFileResult full = store.LoadSpectrumFile(exact, T::Spectrum);
  EXPECT_TRUE(full.IsOk());
  EXPECT_FALSE(full.m_bTruncated);
  EXPECT_EQ(SpectrumFileMessage(full), L"");
  // The line of three numbers is skipped, and the run log says so.
  EXPECT_EQ(full.m_nSkippedLines, 1);
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 Lines without a point skipped: 1 ('" + exact + L"')."});
  log.lines.clear();

  // One point past the limit: the load succeeds, keeps the first MAX_SPECTRUM_POINTS and flags the
  // cut, and the message names the number read.
  const std::wstring more = WriteFile("more.txt", PointFile(MAX_SPECTRUM_POINTS + 1));
  const SpectrumFileResult cut = store.LoadSpectrumFile(more, T::Spectrum);
  EXPECT_TRUE(cut.IsOk());
  EXPECT_TRUE(cut.m_bTruncated);
  EXPECT_EQ(cut.m_nPoints, MAX_SPECTRUM_POINTS);
  EXPECT_EQ(cut.Report(), SpectrumFileReport::TooManyPoints);
  ExpectReported(cut, L"The file holds more points than can be read; only the first 3700 were read.\n'" + more + L"'");
  ASSERT_EQ(store.m_vecLoaded.size(), 2u);
  EXPECT_EQ(store.m_vecLoaded.back().m_nCount, MAX_SPECTRUM_POINTS);
  // The last point kept is the one at 300 + MAX_SPECTRUM_POINTS - 1, so the cut drops the tail.
  EXPECT_EQ(store.m_vecLoaded.back().m_pX.back(), 300.0 + MAX_SPECTRUM_POINTS - 1);

  // Nothing new is taken from a path already loaded, so nothing is said about its cut.
  ExpectReported(store.LoadSpectrumFile(more, T::Spectrum), L"");

  // The caller's slot never gets more than its capacity, whatever arrays it had.
  SpectrumSlot slot;
  // The slot's old two-element arrays are resized to full capacity, never grown past it.
  slot.m_pX.assign(2, 0.0);
  slot.m_pY.assign(2, 0.0);
  const SpectrumFileResult read = store.ReadSpectrumFile(more, slot);
  EXPECT_TRUE(read.m_bTruncated);
  log.lines.clear();
  EXPECT_EQ(slot.m_nCount, MAX_SPECTRUM_POINTS);
  EXPECT_EQ(slot.m_pX.size(), static_cast<size_t>(MAX_SPECTRUM_POINTS));

  // Lists have their own, larger limit, MAX_SPECTRUM_LIST_POINTS.
  const std::wstring list = WriteFile("list.txt", PointFile(MAX_SPECTRUM_LIST_POINTS + 1));
  const SpectrumFileResult listed = store.LoadSpectrumList(list, T::Concentration);
  EXPECT_TRUE(listed.m_bTruncated);
  ExpectReported(listed,
                 L"The file holds more points than can be read; only the first 1000000 were read.\n'" + list + L"'");
  ASSERT_EQ(store.m_vecSpectrumLists.size(), 1u);
  EXPECT_EQ(store.m_vecSpectrumLists.front().m_nCount, MAX_SPECTRUM_LIST_POINTS);
  EXPECT_EQ(store.m_vecSpectrumLists.front().m_lstX.size(), static_cast<size_t>(MAX_SPECTRUM_LIST_POINTS));
}

TEST_F(SpectrumStoreFiles, RoundTripOfEveryReadableType) {
  // Wavelengths and values with more decimals than any type keeps.
  std::vector<double> x;
  std::vector<double> y;
  // 60 points with more decimals than any type writes, so every comparison depends on Written
  // rounding the way the saver does.
  for (int i = 0; i < 60; ++i) {
    x.push_back(350.0 + 11.1234567 * i);
    y.push_back(0.5 + 0.0123456789012 * i * i);
  }
  SetSave(x, y);
  store.m_nHeaderMode = 1;

  // Saves and reads back each type code in turn, using the header the main frame would compose.
  for (int code = 0; code < SPECTRUM_DATA_TYPE_COUNT; ++code) {
    const T type = static_cast<T>(code);
    SCOPED_TRACE(code);
    const std::wstring path = PathOf("round" + std::to_string(code) + ".txt");
    ASSERT_TRUE(store.SaveSpectrumFile(path, ComposedHeaderFor(store, type), type).IsOk());
    const int decimals = SaveDecimalsOf(type);
    std::vector<Point> expected;
    std::vector<double> wx;
    std::vector<double> wy;
    for (size_t i = 0; i < x.size(); ++i) {
      // X passes through 3 decimals and Y through the type's decimals, as the writer uses them.
      expected.push_back({Written(x[i], 3), Written(y[i], decimals)});
      wx.push_back(expected.back()[0]);
      wy.push_back(expected.back()[1]);
    }

    // Every type reads back into a slot, which learns the type from the header.
    SpectrumSlot slot;
    // ReadSpectrumFile accepts every type and sets the slot's type from the header name.
    ASSERT_TRUE(store.ReadSpectrumFile(path, slot).IsOk());
    EXPECT_EQ(slot.m_nType, type);
    EXPECT_EQ(slot.m_strName, path);
    EXPECT_EQ(PointsOf(slot), expected);

    CSpectrumStore reader(log);
    reader.m_nHeaderMode = 1;
    // `direct` receives the same table through the API, for comparison with what the file route
    // built.
    CSpectrumStore direct(log);
    const int n = static_cast<int>(wx.size());
    const SpectrumFileResult loaded =
        type == T::Concentration ? reader.LoadSpectrumList(path, type) : reader.LoadSpectrumFile(path, type);
    // Routing by type: colour and power are refused; concentration goes to the lists; the lamp is
    // resampled into m_standardLamp and listed as absolute irradiance; the white board and the
    // calibration result go to their own slots unlisted; every other type is listed under its own
    // type.
    switch (type) {
      case T::Color:
      case T::Power:
        EXPECT_EQ(loaded.m_status, SpectrumFileStatus::NotLoadable);
        EXPECT_TRUE(reader.m_vecLoaded.empty());
        break;
      case T::Concentration: {
        ASSERT_TRUE(loaded.IsOk());
        ASSERT_EQ(reader.m_vecSpectrumLists.size(), 1u);
        const SpectrumListRecord& record = reader.m_vecSpectrumLists.front();
        EXPECT_EQ(record.m_strName, path);
        EXPECT_EQ(record.m_nType, T::Concentration);
        EXPECT_EQ(record.m_nCount, n);
        EXPECT_TRUE(record.m_bValid);
        EXPECT_EQ(record.m_lstX, wx);
        EXPECT_EQ(record.m_lstY, wy);
        break;
      }
      case T::StandardLamp:
        ASSERT_TRUE(loaded.IsOk());
        ASSERT_TRUE(direct.LoadStandardLamp(wx.data(), wy.data(), n));
        EXPECT_EQ(PointsOf(reader.m_standardLamp), PointsOf(direct.m_standardLamp));
        EXPECT_EQ(reader.m_standardLamp.m_nCount, MAX_SPECTRUM_POINTS);  // on the current grid
        ASSERT_EQ(reader.m_vecLoaded.size(), 1u);
        EXPECT_EQ(reader.m_vecLoaded.front().m_nType, T::AbsIrradiance);
        EXPECT_EQ(PointsOf(reader.m_vecLoaded.front()), expected);
        break;
      case T::WhiteBoard:
        ASSERT_TRUE(loaded.IsOk());
        ASSERT_TRUE(direct.LoadWhiteBoard(wx.data(), wy.data(), n));
        EXPECT_EQ(PointsOf(reader.m_whiteBoard), PointsOf(direct.m_whiteBoard));
        EXPECT_TRUE(reader.m_vecLoaded.empty());
        break;
      case T::CalibrationResult:
        ASSERT_TRUE(loaded.IsOk());
        EXPECT_EQ(PointsOf(reader.m_calResult), expected);
        EXPECT_TRUE(reader.m_vecLoaded.empty());
        break;
      default:
        ASSERT_TRUE(loaded.IsOk());
        ASSERT_EQ(reader.m_vecLoaded.size(), 1u);
        EXPECT_EQ(reader.m_vecLoaded.front().m_nType, type);
        EXPECT_EQ(PointsOf(reader.m_vecLoaded.front()), expected);
        break;
    }
  }
  // Round trips in header mode produce no log line for any type.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpectrumStoreFiles, LampFileLoadedTwiceIsListedOnce) {
  // Rising wavelengths, so the lamp table is accepted and resampled.
  const std::wstring lamp = WriteFile("lamp.lmp", "350 1\n600 2\n1000 3\n");
  ASSERT_TRUE(store.LoadSpectrumFile(lamp, T::StandardLamp).IsOk());
  const std::vector<Point> first = PointsOf(store.m_standardLamp);

  // Second load under the same path. The lamp slot takes the new table with Y doubled, so the
  // resampled value at index 1400 doubles too. The listed copy keeps the first file's points and
  // stays single.
  WriteFile("lamp.lmp", "350 2\n600 4\n1000 6\n");
  ASSERT_TRUE(store.LoadSpectrumFile(lamp, T::StandardLamp).IsOk());
  EXPECT_NE(PointsOf(store.m_standardLamp), first);
  EXPECT_EQ(store.m_standardLamp.m_pY[1400], 2.0 * first[1400][1]);
  ASSERT_EQ(store.m_vecLoaded.size(), 1u);
  EXPECT_EQ(PointsOf(store.m_vecLoaded.front()), (std::vector<Point>{{350, 1}, {600, 2}, {1000, 3}}));

  // A spectrum loaded twice keeps its first points; the second load still succeeds.
  const std::wstring spectrum = WriteFile("s.txt", "400 1\n");
  ASSERT_TRUE(store.LoadSpectrumFile(spectrum, T::Spectrum).IsOk());
  WriteFile("s.txt", "400 9\n");
  // Reloading a listed path succeeds but adds nothing and changes nothing.
  ASSERT_TRUE(store.LoadSpectrumFile(spectrum, T::Spectrum).IsOk());
  ASSERT_EQ(store.m_vecLoaded.size(), 2u);
  EXPECT_EQ(PointsOf(store.m_vecLoaded.back()), (std::vector<Point>{{400, 1}}));
}

TEST_F(SpectrumStoreFiles, TablesTheResamplingRefusesAreNotTaken) {
  // Wavelengths fall from 600 to 350, which the lamp resampling refuses; the message names the row
  // and both values.
  const std::wstring falling = WriteFile("falling.lmp", "600 1\n350 2\n");
  const SpectrumFileResult lamp = store.LoadSpectrumFile(falling, T::StandardLamp);
  EXPECT_EQ(lamp.m_status, SpectrumFileStatus::TableRefused);
  ExpectReported(lamp,
                 L"Standard lamp file: the wavelengths do not rise at row 2 (350 nm after 600 nm), so the file is "
                 L"not read.\n'" +
                     falling + L"'");
  EXPECT_FALSE(store.m_standardLamp.HasArrays());
  EXPECT_TRUE(store.m_vecLoaded.empty());

  // A white board needs at least two points. One point is refused and the slot stays empty.
  const std::wstring single = WriteFile("single.wb", "500 1\n");
  const SpectrumFileResult board = store.LoadSpectrumFile(single, T::WhiteBoard);
  EXPECT_EQ(board.m_status, SpectrumFileStatus::TableRefused);
  ExpectReported(board,
                 L"White board file: at least 2 points are needed and the file holds 1, so the file is not read.\n'" +
                     single + L"'");
  EXPECT_FALSE(store.m_whiteBoard.HasArrays());
}

// A file saved under Chinese type names. A Chinese store sees another type's name and refuses the
// file. An English store knows no such name, so no type check happens and a slot keeps the type it
// had.
TEST_F(SpectrumStoreFiles, TypeNamesOfAnotherLanguageAreNotChecked) {
  std::wstring path;
  {
    const ScopedLanguage chinese(UiLanguage::SimplifiedChinese);
    CSpectrumStore zh(log);
    zh.m_nHeaderMode = 1;
    ASSERT_TRUE(zh.SetSaveData(std::vector<double>{500.0}.data(), std::vector<double>{1.5}.data(), 1));
    path = PathOf("tr.txt");
    ASSERT_TRUE(zh.SaveSpectrumFile(path, HeaderFor(zh.m_astrTypeName[1]), T::Transmissivity).IsOk());
    EXPECT_EQ(zh.LoadSpectrumFile(path, T::Spectrum).m_status, SpectrumFileStatus::OtherType);
    EXPECT_EQ(zh.LoadSpectrumList(path, T::Concentration).m_status, SpectrumFileStatus::OtherType);
  }
  store.m_nHeaderMode = 1;
  // The English store matches none of its names against the header, so the load goes through.
  EXPECT_TRUE(store.LoadSpectrumFile(path, T::Spectrum).IsOk());
  SpectrumSlot slot;
  slot.m_nType = T::Raman;
  ASSERT_TRUE(store.ReadSpectrumFile(path, slot).IsOk());
  EXPECT_EQ(slot.m_nType, T::Raman);  // no name it knows: the type stays
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpectrumStoreFiles, ReadIntoSlot) {
  store.m_nHeaderMode = 1;
  // Every line with a type name sets the type, up to the marker; no type is refused.
  const std::wstring path =
      WriteFile("s.txt", "[HEADER]\nDataType = Absorbance file\nNote = Reflectivity file\n[DATA]\n400 1\n401 2\n");
  SpectrumSlot slot;
  ASSERT_TRUE(store.ReadSpectrumFile(path, slot).IsOk());
  // The slot gets arrays of full capacity even for two points.
  EXPECT_EQ(slot.m_pX.size(), static_cast<size_t>(MAX_SPECTRUM_POINTS));
  // The later Note line overrides the DataType line.
  EXPECT_EQ(slot.m_nType, T::Reflectivity);
  EXPECT_EQ(PointsOf(slot), (std::vector<Point>{{400, 1}, {401, 2}}));

  // Without header mode no type is looked for.
  store.m_nHeaderMode = 0;
  slot.m_nType = T::Spectrum;
  ASSERT_TRUE(store.ReadSpectrumFile(path, slot).IsOk());
  EXPECT_EQ(slot.m_nType, T::Spectrum);

  // A file without points empties the slot under the new name.
  const std::wstring empty = WriteFile("empty.txt", "[HEADER]\n[DATA]\n[END]");
  const SpectrumFileResult none = store.ReadSpectrumFile(empty, slot);
  EXPECT_EQ(none.m_status, SpectrumFileStatus::NoPoints);
  // NoPoints raises no message.
  ExpectReported(none, L"");
  EXPECT_EQ(slot.m_strName, empty);
  EXPECT_EQ(slot.m_nCount, 0);
}

TEST_F(SpectrumStoreFiles, ConcentrationListReadTwiceKeepsItsFirstPoints) {
  store.m_nHeaderMode = 1;
  const std::wstring path = WriteFile("c.data", "[HEADER]\nDataType \t = Concentration\n[DATA]\n1 0.5\n2 0.75\n");
  ASSERT_TRUE(store.LoadSpectrumList(path, T::Concentration).IsOk());
  // Marked invalid to show that reloading the same path sets it valid again.
  store.m_vecSpectrumLists.front().m_bValid = false;

  WriteFile("c.data", "7 7\n");
  // Reloading the path succeeds and revalidates the record but keeps its first points.
  ASSERT_TRUE(store.LoadSpectrumList(path, T::Concentration).IsOk());
  ASSERT_EQ(store.m_vecSpectrumLists.size(), 1u);
  const SpectrumListRecord& record = store.m_vecSpectrumLists.front();
  EXPECT_TRUE(record.m_bValid);
  EXPECT_EQ(record.m_lstX, (std::vector<double>{1, 2}));
  EXPECT_EQ(record.m_lstY, (std::vector<double>{0.5, 0.75}));
  EXPECT_EQ(record.m_nCount, 2);

  const std::wstring other = WriteFile("o.data", "[HEADER]\nDataType \t = Absorbance file\n[DATA]\n1 0.5\n");
  // A header naming another type is refused without any log line.
  EXPECT_EQ(store.LoadSpectrumList(other, T::Concentration).m_status, SpectrumFileStatus::OtherType);
  EXPECT_TRUE(log.lines.empty());
  // 'Concentration' is a word line and not counted. '1' is a one-number line, skipped and logged,
  // which leaves no points.
  const std::wstring none = WriteFile("n.data", "Concentration\n1\n");
  EXPECT_EQ(store.LoadSpectrumList(none, T::Concentration).m_status, SpectrumFileStatus::NoPoints);
  EXPECT_EQ(store.m_vecSpectrumLists.size(), 1u);
  // Only the run log hears of the skipped line.
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 Lines without a point skipped: 1 ('" + none + L"')."});
}

TEST(SpectrumFileMessage, FollowsTheInterfaceLanguage) {
  SpectrumFileResult result;
  result.m_status = SpectrumFileStatus::PathMissing;
  result.m_strPath = L"/data/a.txt";
  // Messages are built when asked for, in the language current at that moment, so the same result
  // changes language; the path is kept verbatim.
  EXPECT_EQ(SpectrumFileMessage(result), L"File could not be opened!! \n'/data/a.txt'");
  SetUiLanguage(UiLanguage::SimplifiedChinese);
  EXPECT_EQ(SpectrumFileMessage(result), L"\u6587\u4ef6\u65e0\u6cd5\u6253\u5f00\uff01! \n'/data/a.txt'");
  SetUiLanguage(UiLanguage::English);

  // For a bare result holding only a path, these statuses give no report and an empty message.
  for (const SpectrumFileStatus silent :
       {SpectrumFileStatus::Ok, SpectrumFileStatus::OtherType, SpectrumFileStatus::NoPoints,
        SpectrumFileStatus::NotLoadable, SpectrumFileStatus::TableRefused}) {
    result.m_status = silent;
    EXPECT_EQ(result.Report(), SpectrumFileReport::None);
    EXPECT_EQ(SpectrumFileMessage(result), L"");
  }
  // A cut is told only when the file was taken.
  result.m_bTruncated = true;
  // A truncated result that was not loadable reports nothing.
  result.m_status = SpectrumFileStatus::NotLoadable;
  EXPECT_EQ(result.Report(), SpectrumFileReport::None);
}
