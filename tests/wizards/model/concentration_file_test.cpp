// The standard-curve file: its layout against key-by-key profile writes, a save that cannot be
// finished, files with parts missing or values that are not numbers.

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/base/atomic_file.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "tests/support/temp_dir.h"
#include "wizards/model/concentration_file.h"

namespace {

// Gives each test its own temporary directory. Write lets a failed setup write stop only the
// helper, not the calling test, though the failure is still recorded.
class ConcCurveFiles : public testing::Test {
 protected:
  void Write(const std::filesystem::path& path, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomically(path, bytes));
  }
  TempDir m_dir;
};

// Builds a curve whose k-th point (from 1) has absorbance k/1000 and concentration 0.5·k. For 3
// points that is {0.001, 0.5}, {0.002, 1.0}, {0.003, 1.5}.
ConcCurveFile CurveOf(int points) {
  ConcCurveFile file{L"CuSO4", L"mmol/L", L"run", {}};
  for (int i = 0; i < points; ++i) file.m_points.push_back({(i + 1) / 1000.0, 0.5 * (i + 1)});  // exact in six decimals
  return file;
}

// While it lives, no file of the process may grow past `bytes` (a full disk, for one write).
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // test process. Only the soft limit is lowered and the hard limit is kept, so the destructor may
  // raise it back.
  explicit FileSizeLimit(rlim_t bytes) {
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back both the earlier size limit and the earlier SIGXFSZ handler. The object is scoped so
  // that reads and later saves run without the limit.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }

 private:
  rlimit m_previous{};
  void (*m_previousHandler)(int) = nullptr;
};

// Saving the whole curve in one call must give byte for byte the file that single key writes give,
// whatever sections and keys were already there. The three starting states are no file, a longer
// curve, and hand edits with comments and other letter cases.
TEST_F(ConcCurveFiles, TheFileIsLaidOutAsKeyByKeyProfileWritesLeaveIt) {
  // Over no file, over an earlier curve of more points, over a file edited by hand.
  const ConcCurveFile curve{L"Cu\nSO4", L"mol/L", L"", {{0.12, 0.5}, {-0.25, 1.0}, {0.00002, 2.0}}};
  for (const std::string& earlier :
       {std::string(), std::string("[File]\r\nPoints=5\r\n[Point 4]\r\nAbsorbance=4.0\r\n"),
        std::string("; mine\n[point 1]\nnote = kept\n\n[FILE]\nCompound=old")}) {
    SCOPED_TRACE(earlier);
    const auto once = m_dir / "once.con";
    const auto byKey = m_dir / "bykey.con";
    // With an empty earlier text, no file exists before the save.
    if (!earlier.empty()) {
      Write(once, earlier);
      Write(byKey, earlier);
    }
    ASSERT_TRUE(SaveConcCurveFile(once, curve));
    using platform::WritePrivateProfileString;
    // The key writes spell out what the save must produce: the compound's line break becomes a
    // space, an empty note is still written, and Points holds the new count.
    ASSERT_TRUE(WritePrivateProfileString(L"File", L"Data type", L"Concentration vs absorbance", byKey));
    ASSERT_TRUE(WritePrivateProfileString(L"File", L"Compound", L"Cu SO4", byKey));
    ASSERT_TRUE(WritePrivateProfileString(L"File", L"Concentration unit", L"mol/L", byKey));
    ASSERT_TRUE(WritePrivateProfileString(L"File", L"Note", L"", byKey));
    ASSERT_TRUE(WritePrivateProfileString(L"File", L"Points", L"3", byKey));
    // The expected number texts, such as 0.00002 written as 2.0e-5 and 2.0 kept as 2.0.
    const wchar_t* values[3][2] = {{L"0.12", L"0.5"}, {L"-0.25", L"1.0"}, {L"2.0e-5", L"2.0"}};
    for (int k = 1; k <= 3; ++k) {
      const std::wstring section = platform::FormatW(L"Point %d", k);
      ASSERT_TRUE(WritePrivateProfileString(section, L"Absorbance", values[k - 1][0], byKey));
      ASSERT_TRUE(WritePrivateProfileString(section, L"Concentration", values[k - 1][1], byKey));
    }
    EXPECT_EQ(platform::ReadWholeFile(once), platform::ReadWholeFile(byKey));
    // Removing both files makes each round start from nothing but its own earlier text.
    std::filesystem::remove(once);
    std::filesystem::remove(byKey);
  }
}

// A save over the file size limit must fail and leave the earlier file's bytes, its three loadable
// points, and no stray file in the directory.
TEST_F(ConcCurveFiles, ASaveThatCannotBeFinishedLeavesTheEarlierCurveWhole) {
  const auto path = m_dir / "curve.con";
  ASSERT_TRUE(SaveConcCurveFile(path, CurveOf(3)));
  const std::optional<std::string> earlier = platform::ReadWholeFile(path);
  ASSERT_TRUE(earlier);
  bool saved = true;
  {
    // The limit ends at the closing brace, before the file is read back.
    const FileSizeLimit full(4096);  // room for the 3 points, not for 1000
    saved = SaveConcCurveFile(path, CurveOf(1000));
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(platform::ReadWholeFile(path), earlier);
  const auto read = LoadConcCurveFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_points.size(), 3u);
  // Exactly one entry in the directory means any temporary file the save used has been removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(ConcCurveFiles, WhatTheWriterWritesTheReaderGivesBack) {
  const auto path = m_dir / "curve.con";
  ConcCurveFile curve = CurveOf(2000);
  // Numbers whose text is longer than a read buffer keep every digit.
  curve.m_points.push_back({1e300, -1.5e200});
  ASSERT_TRUE(SaveConcCurveFile(path, curve));
  const auto read = LoadConcCurveFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_strCompound, L"CuSO4");
  EXPECT_EQ(read->m_strUnit, L"mmol/L");
  EXPECT_EQ(read->m_strNote, L"run");
  // The written count is the 2000 points of CurveOf plus the one added above.
  EXPECT_EQ(read->m_nNamedPoints, 2001);
  EXPECT_EQ(read->m_points, curve.m_points);
  // An empty read note means every named point was read.
  EXPECT_EQ(ConcCurveReadNote(*read), L"");
}

TEST_F(ConcCurveFiles, PartsMissingAndValuesThatAreNoNumbers) {
  const auto path = m_dir / "curve.con";
  // The note given when the file has no [File] section, so no count is named.
  const std::wstring noCount = LoadResString(IDS_CONC_FILE_NO_COUNT);
  // Formats the note for `read` points found out of `named`, with the read count first.
  const auto readOf = [](int read, int named) {
    return platform::FormatW(LoadResString(IDS_CONC_FILE_POINTS_READ), read, named);
  };
  struct Case {
    const char* what;
    std::string file;
    std::vector<ConcPoint> points;
    std::wstring note;
    bool hasTexts;
  };
  // A point whose value is nan, infinite, text, missing, or beyond a double (1e999) is dropped
  // alone, leaving only point 6 of 6. Section names match in any letter case and any file order,
  // but "Point 02" is not point 2. Only points up to the count are read.
  const Case cases[] = {
      {"no [File]: the texts stay, nothing named, nothing read",
       "[Point 1]\r\nAbsorbance=0.1\r\nConcentration=1\r\n",
       {},
       noCount,
       false},
      {"a section missing leaves out only its point",
       "[File]\r\nPoints=3\r\n[Point 1]\r\nAbsorbance=0.1\r\nConcentration=1\r\n[Point "
       "3]\r\nAbsorbance=0.3\r\nConcentration=3\r\n",
       {{0.1, 1.0}, {0.3, 3.0}},
       readOf(2, 3),
       true},
      {"not numbers: nan, inf, text, a missing key, a value beyond a double",
       "[File]\r\nPoints=6\r\n[Point 1]\r\nAbsorbance=nan\r\nConcentration=1\r\n[Point "
       "2]\r\nAbsorbance=0.2\r\nConcentration=-inf\r\n"
       "[Point 3]\r\nAbsorbance=abc\r\nConcentration=3\r\n[Point 4]\r\nAbsorbance=0.4\r\n[Point "
       "5]\r\nAbsorbance=1e999\r\nConcentration=5\r\n"
       "[Point 6]\r\nAbsorbance=0.6\r\nConcentration=6\r\n",
       {{0.6, 6.0}},
       readOf(1, 6),
       true},
      {"sections in other cases and order, none past the count, a huge count",
       "[File]\r\nPoints=900000000\r\n[POINT 2]\r\nAbsorbance=0.2\r\nConcentration=2\r\n[point "
       "1]\r\nabsorbance=0.1\r\nconcentration=1\r\n"
       "[Point 02]\r\nAbsorbance=9\r\nConcentration=9\r\n",
       {{0.1, 1.0}, {0.2, 2.0}},
       readOf(2, 900000000),
       true},
      {"more sections than the count: the count holds",
       "[File]\r\nPoints=1\r\n[Point 1]\r\nAbsorbance=0.1\r\nConcentration=1\r\n[Point "
       "2]\r\nAbsorbance=0.2\r\nConcentration=2\r\n",
       {{0.1, 1.0}},
       L"",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = c.file;
    // substr(8) cuts the 8 characters of "[File]\r\n". Each case with texts must therefore start
    // with exactly that line, which is replaced by a [File] header carrying compound, unit and
    // note.
    if (c.hasTexts) file = "[File]\r\nCompound=Dye\r\nConcentration unit=mg/L\r\nNote=n\r\n" + file.substr(8);
    Write(path, file);
    const auto read = LoadConcCurveFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_points, c.points);
    EXPECT_EQ(ConcCurveReadNote(*read), c.note);
    // Compound and note are optional and stay empty when no [File] section exists.
    EXPECT_EQ(read->m_strCompound.has_value(), c.hasTexts);
    EXPECT_EQ(read->m_strNote.has_value(), c.hasTexts);
    if (c.hasTexts) {
      EXPECT_EQ(read->m_strUnit, L"mg/L");
    }
  }
  // A missing file and a directory both load to no value at all, unlike the cases above.
  EXPECT_FALSE(LoadConcCurveFile(m_dir / "none.con"));
  EXPECT_FALSE(LoadConcCurveFile(m_dir.Path())) << "a folder is no file";
}

TEST_F(ConcCurveFiles, ANegativeCountOrAPointTheFitCannotWorkWithRefusesTheFile) {
  const auto path = m_dir / "curve.con";
  // Builds one [Point k] section with the given absorbance and concentration texts.
  const auto point = [](int k, const char* a, const char* c) {
    return std::string("[Point ") + std::to_string(k) + "]\r\nAbsorbance=" + a + "\r\nConcentration=" + c + "\r\n";
  };
  struct Case {
    const char* what;
    std::string file;
    std::wstring refusal;
  };
  // Magnitudes up to 1e150 are accepted. A point beyond that is refused, naming its index and its
  // values in short exponent form, such as -1.0000001e150 shown as -1e+150. A point past the count
  // is never read, so it cannot refuse the file.
  const Case cases[] = {
      {"a negative count", "[File]\r\nPoints=-5\r\n" + point(1, "0.1", "1"),
       platform::FormatW(LoadResString(IDS_CONC_FILE_BAD_COUNT), -5)},
      {"a point at the ends of a double", "[File]\r\nPoints=2\r\n" + point(1, "0.1", "1") + point(2, "1e308", "-1e308"),
       platform::FormatW(LoadResString(IDS_CONC_FILE_POINT_TOO_LARGE), 2, L"1e+308", L"-1e+308")},
      {"one value just beyond the limit", "[File]\r\nPoints=1\r\n" + point(1, "0.5", "-1.0000001e150"),
       platform::FormatW(LoadResString(IDS_CONC_FILE_POINT_TOO_LARGE), 1, L"0.5", L"-1e+150")},
      {"values at the limit", "[File]\r\nPoints=2\r\n" + point(1, "1e150", "-1e150"), L""},
      {"no points", "[File]\r\nPoints=0\r\n", L""},
      {"a far point past the count is not read", "[File]\r\nPoints=1\r\n" + point(1, "0.1", "1") + point(2, "1e308", "1"),
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(path, c.file);
    const auto read = LoadConcCurveFile(path);
    ASSERT_TRUE(read);
    // The load itself still succeeds; an empty refusal text means the file is accepted.
    EXPECT_EQ(ConcCurveRefusal(*read), c.refusal);
  }
}

}  // namespace
