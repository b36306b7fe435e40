#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ini_file.h"
#include "core/number_table_file.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kUnset = -777.0;

size_t FileCount(const TempDir& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

}  // namespace

TEST(NumberTableFile, WritesPaddedRowsWithTextModeLineEnds) {
  // The fifth value makes an incomplete row and is not written; 12345678.1250000000 is 19
  // characters, so no blank separates it from the next number.
  const double values[] = {400.5, 0.25, 12345678.125, -1.0, 9.0};
  const auto bytes = FormatNumberTable(values, 2, 18, 10, L"[HEADER]\nColorTemp=2800.0\n[DATA]", L"");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes,
            "[HEADER]\r\n"
            "ColorTemp=2800.0\r\n"
            "[DATA]\r\r\n"
            "400.5000000000    0.2500000000      \r\r\n"
            "12345678.1250000000-1.0000000000     \r\r\n");
}

TEST(NumberTableFile, RowShapesOfTheWriter) {
  struct Case {
    const char* name;
    std::vector<double> values;
    int perRow;
    int width;
    int precision;
    const wchar_t* header;
    const wchar_t* separator;
    std::string expected;
  };
  const Case cases[] = {
      // One number per row: the first row holds the first two values.
      {"one per row", {1, 2, 3, 4}, 1, 0, 1, L"", L"\t", "1.0\t2.0\r\r\n3.0\r\r\n4.0\r\r\n"},
      {"separator", {1.5, -2, 3, 4, 5, 6}, 3, 5, 2, L"", L", ", "1.50 , -2.00, 3.00 \r\r\n4.00 , 5.00 , 6.00 \r\r\n"},
      {"inner CR LF of the header", {}, 2, 18, 6, L"A\r\nB", L"", "A\r\r\nB\r\r\n"},
      {"no values, no header", {}, 2, 18, 6, L"", L"", ""},
      {"single value of a pair", {7}, 2, 18, 6, L"", L"", ""},
      {"precision 0", {-0.4, 1e6, 0.6, 7}, 2, 0, 0, L"", L" ", "0 1000000\r\r\n1 7\r\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = FormatNumberTable(c.values, c.perRow, c.width, c.precision, c.header, c.separator);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, c.expected);
  }
  const double one[] = {1.0, 2.0};
  EXPECT_FALSE(FormatNumberTable(one, 0, 18, 6, L"", L""));
  EXPECT_FALSE(FormatNumberTable(one, 2, -1, 6, L"", L""));
  EXPECT_FALSE(FormatNumberTable(one, 2, 18, -1, L"", L""));
}

TEST(NumberTableFile, ExtractsNumbersFromTheStartOfARow) {
  struct Case {
    const wchar_t* line;
    size_t maxCount;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {L"400.5     0.25      \r", 2, {400.5, 0.25}},  // trailing blanks and a CR left by the row end
      {L"400.5000000000    0.2500000000", 2, {400.5, 0.25}},
      {L"1 2 3", 2, {1, 2}},  // characters after the N-th number are ignored
      {L"1 2 3", 5, {1, 2, 3}},
      {L"1e3,2E-2;+7", 3, {1000, 0.02, 7}},
      // Two numbers without a blank between them are one run, converted as its leading number.
      {L"12345678.1250000000-1.0000000000", 2, {12345678.125}},
      {L" 400.5 0.25", 2, {}},                 // starts with a blank
      {L"\t1 2", 2, {}},
      {L"[DATA]", 2, {}},
      {L"ColorTemp=2800.0", 2, {}},
      {L"E 5", 2, {0, 5}},  // e and E are number characters: "E" converts as 0
      {L"-- 5", 2, {0, 5}},
      {L"1.5.5 2", 2, {1.5, 2}},  // converted like the C runtime: the leading number of the run
      {L"", 2, {}},
      {L"5 nan 6", 3, {5, 6}},  // only a line's first character can end it early
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(ReadRowNumbers(c.line, c.maxCount), c.expected);
  }
}

TEST(NumberTableFile, ReadsTextOutsideAsciiAsItsDecodedText) {
  // The rows are read from the file's bytes; a marker or a row with characters outside ASCII, or
  // with bytes that are no UTF-8 (read as U+FFFD), reads as its decoded text would.
  const std::string bytes =
      "caf\303\251 [Donn\303\251es]\r\n"  // the marker "[Données]"
      "1\303\2512\r\n"                    // "é" between two numbers
      "bad \377 byte\r\n"                  // an invalid byte: U+FFFD
      "3\344\270\2554\377\r\n"            // "中" and an invalid byte beside the numbers
      "\303\2515 6\r\n";                  // a line led by "é" gives no numbers
  struct Case {
    std::wstring marker;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {L"[Donn\u00e9es]", {1, 2, 3, 4}},
      {L"\u00e9", {1, 2, 3, 4}},          // found in the first line
      {L"\uFFFD", {3, 4}},                // found where the invalid byte is
      {L"\u4e2d", {}},                    // found in the last row line: nothing after it
      {L"[Donnees]", {}},                 // not found
      {std::wstring(1, wchar_t(0xD800)), {}},  // no character: found nowhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(NumberTableValues(bytes, 2, c.marker), c.expected);
  }
  // A row's bytes give the numbers of its decoded text.
  for (const std::string line : {"1\303\2512", "3\344\270\2554\377", "\303\2515 6", "7\377\3768e1\303"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ReadRowNumbers(std::string_view(line), 3), ReadRowNumbers(platform::FromUtf8(line), 3));
  }
  EXPECT_EQ(ReadRowNumbers(std::string_view("7\377\3768e1\303"), 3), (std::vector<double>{7, 80}));
}

class NumberTable : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir / "table.txt";
};

TEST_F(NumberTable, ReadsRowsAfterTheMarker) {
  WriteBytes(file,
             "1 2\r\n"                 // before the marker: not read
             "header [data]\r\n"       // case-sensitive: not the marker
             "x [DATA] y\r\r\n"        // the marker is found inside a line
             "400.5     0.25      \r\r\n"
             "\r\n"                    // empty
             " 3 4\r\n"                // blank-led
             "5\r\n"                   // too few numbers
             "1 2 3\r\n"               // first two taken
             "text\n"
             "6 7\n"
             "8 9");                   // last line without a line end
  std::vector<double> output = {-1.0};
  ASSERT_TRUE(ReadNumberTable(file, output, 2, L"[DATA]"));
  EXPECT_EQ(output, (std::vector<double>{-1.0, 400.5, 0.25, 1, 2, 6, 7, 8, 9}));  // appended

  std::vector<double> single;
  ASSERT_TRUE(ReadNumberTable(file, single, 1, L"[DATA]"));
  EXPECT_EQ(single, (std::vector<double>{400.5, 5, 1, 6, 8}));

  // An empty marker consumes the first line.
  std::vector<double> fromStart;
  ASSERT_TRUE(ReadNumberTable(file, fromStart, 2, L""));
  EXPECT_EQ(fromStart, (std::vector<double>{400.5, 0.25, 1, 2, 6, 7, 8, 9}));

  std::vector<double> none;
  ASSERT_TRUE(ReadNumberTable(file, none, 2, L"[NO MARKER]"));
  EXPECT_TRUE(none.empty());

  // The same bytes in memory give the same values.
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(NumberTableValues(bytes, 1, L"[DATA]"), single);
  EXPECT_EQ(NumberTableValues(bytes, 2, L""), fromStart);
  EXPECT_TRUE(NumberTableValues(bytes, 0, L"[DATA]").empty());
}

TEST_F(NumberTable, UnreadableFileLeavesTheOutputUnchanged) {
  std::vector<double> output = {1.0, 2.0};
  EXPECT_FALSE(ReadNumberTable(dir / "absent.txt", output, 2, L""));
  EXPECT_FALSE(ReadNumberTable(dir.Path(), output, 2, L""));  // a folder
  WriteBytes(file, "x\n1 2\n");
  EXPECT_FALSE(ReadNumberTable(file, output, 0, L""));
  EXPECT_EQ(output, (std::vector<double>{1.0, 2.0}));

  std::array<double, 2> x = {kUnset, kUnset}, y = {kUnset, kUnset};
  size_t count = 99;
  EXPECT_FALSE(ReadXYTable(dir / "absent.txt", x, y, count, 2, L""));
  EXPECT_FALSE(ReadXYTable(file, x, y, count, 3, L""));  // only pairs
  EXPECT_EQ(count, 99u);
  EXPECT_EQ(x[0], kUnset);
  EXPECT_EQ(y[0], kUnset);
}

TEST_F(NumberTable, XYReadStopsAtTheCapacity) {
  WriteBytes(file, "[DATA]\r\r\n1 10\r\r\n2 20\r\r\n3 30\r\r\n4 40\r\r\n5 50\r\r\n");
  // Five slots each, but only the first three of x and four of y are the caller's arrays.
  std::array<double, 5> x, y;
  x.fill(kUnset);
  y.fill(kUnset);
  size_t count = 0;
  ASSERT_TRUE(ReadXYTable(file, std::span(x).first(3), std::span(y).first(4), count, 2, L"[DATA]"));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(x, (std::array<double, 5>{1, 2, 3, kUnset, kUnset}));
  EXPECT_EQ(y, (std::array<double, 5>{10, 20, 30, kUnset, kUnset}));

  ASSERT_TRUE(ReadXYTable(file, x, y, count, 2, L"[DATA]"));
  EXPECT_EQ(count, 5u);

  count = 99;
  ASSERT_TRUE(ReadXYTable(file, x, y, count, 2, L"[NONE]"));  // an empty table is a success
  EXPECT_EQ(count, 0u);
  ASSERT_TRUE(ReadXYTable(file, std::span<double>(), std::span<double>(), count, 2, L""));
  EXPECT_EQ(count, 0u);
}

TEST_F(NumberTable, CalibrationFileRoundTrip) {
  // The relative-irradiance calibration file: an INI header, then 3650 rows of wavelength and
  // factor, 18 characters wide with 10 decimals.
  constexpr size_t kPoints = 3650;
  std::vector<double> values;
  for (size_t i = 0; i < kPoints; ++i) {
    values.push_back(200.0 + 0.3 * static_cast<double>(i));
    values.push_back(std::sin(static_cast<double>(i)) * 1234.5);
  }
  CIniFile writer(file, true);
  ASSERT_TRUE(writer.SetPrecision(10));
  const std::wstring header = platform::FormatW(
      L"[HEADER]\nDataType=REL_IRRA_CAL\nColorTemp=%.1f\nDate=%s\n[DATA]", 2800.0, L"2017-10-25 14:03:59");
  ASSERT_TRUE(writer.WriteNumberTable(file, 2, 18, header, L"", values));

  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes.substr(0, 86),
            "[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=2800.0\r\nDate=2017-10-25 14:03:59\r\n[DATA]\r\r\n");
  EXPECT_EQ(bytes.substr(86, 39), "200.0000000000    0.0000000000      \r\r\n");

  CIniFile reader(file, false);
  double colourTemperature = 0.0;
  std::wstring dataType;
  (void)reader.ExchangeDouble(L"HEADER", L"ColorTemp", colourTemperature, 0.0);
  (void)reader.ExchangeString(L"HEADER", L"DataType", dataType, L"");
  EXPECT_EQ(colourTemperature, 2800.0);
  EXPECT_EQ(dataType, L"REL_IRRA_CAL");

  std::vector<double> x(kPoints, kUnset), y(kPoints, kUnset);
  size_t count = 0;
  ASSERT_TRUE(ReadXYTable(file, x, y, count, 2, L""));
  ASSERT_EQ(count, kPoints);
  for (size_t i = 0; i < kPoints; ++i) {
    ASSERT_NEAR(x[i], values[2 * i], 1e-10) << "row " << i;
    ASSERT_NEAR(y[i], values[2 * i + 1], 1e-10) << "row " << i;
  }
}

TEST_F(NumberTable, FailedWriteKeepsTheOldFile) {
  const double values[] = {1.0, 2.0};
  CIniFile writer(file, true);
  ASSERT_TRUE(writer.WriteNumberTable(file, 2, 18, L"old", L"", values));
  const std::string old = ReadBytes(file);

  {
    ScopedFileSizeLimit limit(16);
    EXPECT_FALSE(writer.WriteNumberTable(file, 2, 18, L"new", L"", values));
  }
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(FileCount(dir), 1u);  // no temporary file left behind

  EXPECT_FALSE(writer.WriteNumberTable(file, 0, 18, L"new", L"", values));
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_FALSE(writer.WriteNumberTable(dir / "absent" / "table.txt", 2, 18, L"", L"", values));
}

TEST_F(NumberTable, WriteToReadOnlyFolderFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
  const double values[] = {1.0, 2.0};
  CIniFile writer(file, true);
  ASSERT_TRUE(writer.WriteNumberTable(file, 2, 18, L"old", L"", values));
  const std::string old = ReadBytes(file);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  EXPECT_FALSE(writer.WriteNumberTable(file, 2, 18, L"new", L"", values));
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(FileCount(dir), 1u);
}
