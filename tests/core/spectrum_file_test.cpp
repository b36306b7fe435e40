/*
 * Checks the spectrum text file helpers: reading number and point lines from wide text and from
 * raw GBK bytes, finding type names and the data marker in header lines, the bounded header scan,
 * save precision per data type, point-line formatting and the bytes written to disk. Several tests
 * run a byte path and the decoded-text path on the same input and require the same result, because
 * the readers work on bytes. Type names come from the string table for a UI language, so matching
 * is checked with English and with Simplified Chinese names.
 */
#include "core/spectrum_file.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/string_table.h"

namespace {

// Index i holds the English name of data type code i, so lookups by code and the code-order search
// line up.
SpectrumTypeNames EnglishTypeNames() {
  SpectrumTypeNames names;
  for (int i = 0; i < SPECTRUM_DATA_TYPE_COUNT; ++i)
    names[i] = LoadResString(kSpectrumTypeNameIds[i], UiLanguage::English);
  return names;
}

}  // namespace

// Spaces, tabs and commas separate numbers, and leading, trailing or repeated separators are
// allowed. A single field that is not wholly a finite decimal number, such as inf, 12abc, 0x1A or
// an overflowing 1e999, empties the whole result. ParsePointLine gives a point only when exactly
// two numbers are read.
TEST(SpectrumFile, ParseNumberLineTakesOnlyLinesOfNumbers) {
  struct Case {
    const wchar_t* line;
    std::vector<double> numbers;
  };
  const Case cases[] = {
      {L"400.5,12", {400.5, 12}},
      {L"400.5 \t 12", {400.5, 12}},
      {L"400.5\t12\t", {400.5, 12}},
      {L" ,400.5,, \t12 , ", {400.5, 12}},
      {L"-1.5e-3 +2E+2", {-0.0015, 200}},
      {L"400.5", {400.5}},
      {L"1 2 3", {1, 2, 3}},
      {L"", {}},
      {L" \t, ", {}},
      {L"[DATA]", {}},
      {L"[END]", {}},
      // A field that is not wholly a number leaves the line without numbers.
      {L"Key word", {}},
      {L"400 inf", {}},
      {L"400 nan", {}},
      {L"0x1A 2", {}},
      {L"400 12abc", {}},
      {L"400.5nm 12", {}},
      {L"1e999 2", {}},
      {L"400.5\v12", {}},
      {L"400,5;12", {}},
      {L"1.2.3 4", {}},
      {L"4e 5", {}},
      {L"+ 5", {}},
      // Longer than the quick way for short decimals reads.
      {L"12345678901234567890123 0.00000000000000000000001", {12345678901234567890123.0, 1e-23}},
      // Numbers as other programs write them.
      {L"1. 2", {1, 2}},
      {L".5 2", {0.5, 2}},
      {L"400.\t12", {400, 12}},
      {L".5\t3", {0.5, 3}},
      {L"-.5e1\t5.E1", {-5, 50}},
      {L". 2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    EXPECT_EQ(ParseNumberLine(c.line), c.numbers);
    const auto point = ParsePointLine(c.line);
    EXPECT_EQ(point.has_value(), c.numbers.size() == 2);
    if (point) {
      EXPECT_EQ((std::vector<double>{(*point)[0], (*point)[1]}), c.numbers);
    }
  }
}

// The readers parse data lines as bytes; a line gives the same point as its decoded text.
TEST(SpectrumFile, BytesGiveThePointsOfTheirText) {
  // The list includes numbers too long or too precise for a short decimal reader, such as one a
  // double cannot hold exactly, so both paths must round them alike.
  const char* const lines[] = {
      "400.5\t12", "400.5,12", " ,400.5,, \t12 , ", "-1.5e-3 +2E+2", "400.\t12", ".5\t3", "400.5", "1 2 3", "",
      "[DATA]", "400 inf", "1e999 2", "400.5nm 12", "0.1\t9007199254740993", "123456789012345678901 1",
      "0.00000000000000000000001 1",
      // Bytes outside ASCII: GBK characters (one with "5" as its trail byte), a lone lead byte,
      // a replacement character between numbers.
      "\xB9\xE2 400 12", "400\xA1\xA1 12", "\x81\x35 1", "400 12\xFF", "400\t\x81\t12", "\xEF\xBF\xBD 1 2"};
  for (const char* bytes : lines) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(ParsePointLine(std::string_view(bytes)), ParsePointLine(DecodeFileLine(bytes)));
  }
  // Only in ASCII is the marker in the bytes the marker in the text: a GBK trail byte may be "[".
  EXPECT_TRUE(HasDataMarker(std::string_view("x [DATA] y")));
  EXPECT_FALSE(HasDataMarker(std::string_view("[DATA")));
  // The lead byte 0x81 takes "[" as its trail byte, so the decoded line holds no marker.
  EXPECT_FALSE(HasDataMarker(DecodeFileLine("\x81[DATA]")));
}

// Names are tried in code order and the first one that occurs anywhere in the line wins; matching
// is case-sensitive, so lower-case "spectrum file" finds nothing.
TEST(SpectrumFile, TypeNamesAreFoundInCodeOrderAndCaseSensitively) {
  const SpectrumTypeNames names = EnglishTypeNames();
  struct Case {
    const wchar_t* line;
    std::optional<SpectrumDataType> type;
  };
  const Case cases[] = {
      {L"DataType \t = Spectrum file", SpectrumDataType::Spectrum},
      {L"DataType \t = Raman Spectrum File", SpectrumDataType::Raman},
      {L"DataType \t = Standard lamp file", SpectrumDataType::StandardLamp},
      {L"DataType \t = Calibrate result file", SpectrumDataType::CalibrationResult},
      {L"DataType \t = Concentration", SpectrumDataType::Concentration},
      // Code order decides when a line holds two names.
      {L"Power; Absorbance file", SpectrumDataType::Absorbance},
      {L"DataType \t = spectrum file", std::nullopt},
      {L"400.000\t12.0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    EXPECT_EQ(FindTypeName(c.line, names), c.type);
  }

  // A line that is just the name holds it.
  EXPECT_EQ(FindTypeName(names[0], names), SpectrumDataType::Spectrum);

  // A missing name matches nothing (an empty text is inside every line).
  SpectrumTypeNames gaps = names;
  gaps[0].clear();
  EXPECT_EQ(FindTypeName(L"anything", gaps), std::nullopt);
  // The marker is found anywhere in the line, but only in upper case.
  EXPECT_TRUE(HasDataMarker(L"x [DATA] y"));
  EXPECT_FALSE(HasDataMarker(L"[data]"));
}

// At most 21 lines are scanned, indices 0 to 20. With an expected type, the first name found
// decides: the expected type ends the scan early, and any other type sets m_bOtherType. With no
// expected type the scan goes on to the marker and keeps the last name seen, as Absorbance after
// Spectrum shows. A marker line's own text is not searched for names, and m_nDataLine is the
// marker's index.
TEST(SpectrumFile, HeaderScan) {
  const SpectrumTypeNames names = EnglishTypeNames();
  using T = SpectrumDataType;
  struct Case {
    const char* name;
    std::vector<std::wstring> lines;
    std::optional<T> expected;
    SpectrumHeaderScan scan;
  };
  // `late` puts the marker at index 21, just past the limit; `lastScanned` puts it at index 20.
  std::vector<std::wstring> late(21, L"x");
  late.push_back(L"[DATA]");
  std::vector<std::wstring> lastScanned(20, L"x");
  lastScanned.push_back(L"[DATA]");
  const Case cases[] = {
      {"expected type ends the scan before the marker",
       {L"[HEADER]", L"DataType \t = Spectrum file", L"[DATA]"},
       T::Spectrum,
       {false, false, T::Spectrum}},
      {"another type refuses",
       {L"[HEADER]", L"DataType \t = Transmissivity file", L"[DATA]"},
       T::Spectrum,
       {false, true, T::Transmissivity}},
      {"the first name decides",
       {L"DataType = Spectrum file", L"DataType = Absorbance file"},
       T::Spectrum,
       {false, false, T::Spectrum}},
      {"no name: the marker is found", {L"[HEADER]", L"Device = X", L"[DATA]"}, T::Spectrum, {true, false, {}, 2}},
      {"a marker line names no type", {L"[DATA] Absorbance file"}, T::Spectrum, {true, false, {}, 0}},
      {"report mode goes on to the marker",
       {L"Spectrum file", L"Absorbance file", L"[DATA]", L"Power"},
       std::nullopt,
       {true, false, T::Absorbance, 2}},
      {"the 21st line is scanned", lastScanned, std::nullopt, {true, false, {}, 20}},
      {"the 22nd line is not", late, std::nullopt, {false, false, {}}},
      {"no lines", {}, T::Spectrum, {false, false, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SpectrumHeaderScan scan = ScanSpectrumHeader(c.lines, names, c.expected);
    EXPECT_EQ(scan.m_bDataMarker, c.scan.m_bDataMarker);
    EXPECT_EQ(scan.m_bOtherType, c.scan.m_bOtherType);
    EXPECT_EQ(scan.m_namedType, c.scan.m_namedType);
    EXPECT_EQ(scan.m_nDataLine, c.scan.m_nDataLine);
  }
}

TEST(SpectrumFile, AsciiHeaderLineScansAsItsText) {
  // The reader scans an ASCII line's bytes without decoding them: the scan must be the one of the
  // decoded line, for names in and outside ASCII.
  SpectrumTypeNames chinese;
  for (int i = 0; i < SPECTRUM_DATA_TYPE_COUNT; ++i)
    chinese[i] = LoadResString(kSpectrumTypeNameIds[i], UiLanguage::SimplifiedChinese);
  SpectrumTypeNames odd = EnglishTypeNames();
  odd[0] = L"caf\u00e9";  // outside ASCII: in no ASCII line
  odd[1].clear();         // empty: matches nothing
  odd[2] = L"Absorbance file, and a name longer than any line here";
  const SpectrumTypeNames nameSets[] = {EnglishTypeNames(), chinese, odd};
  const char* const lines[] = {"DataType = Spectrum file", "Power; Absorbance file", "x [DATA] Power",
                               "[data] Transmissivity file", "Raman Spectrum File", "cafe", "", "Spectrum fil"};
  // Each line is scanned as the header line at index 3, with and without an expected type, against
  // all three name sets.
  const std::optional<SpectrumDataType> expectations[] = {std::nullopt, SpectrumDataType::Spectrum};
  for (const SpectrumTypeNames& names : nameSets) {
    for (const char* line : lines) {
      for (const std::optional<SpectrumDataType> expected : expectations) {
        SCOPED_TRACE(testing::Message() << line << ", names " << (&names - nameSets) << ", expected "
                                        << expected.has_value());
        SpectrumHeaderScan fromBytes, fromText;
        const bool bytesGoOn =
            ScanSpectrumHeaderLine(std::string_view(line), 3, SpectrumTypeNameBytes(names), expected, fromBytes);
        const bool textGoesOn = ScanSpectrumHeaderLine(DecodeFileLine(line), 3, names, expected, fromText);
        EXPECT_EQ(bytesGoOn, textGoesOn);
        EXPECT_EQ(fromBytes.m_bDataMarker, fromText.m_bDataMarker);
        EXPECT_EQ(fromBytes.m_bOtherType, fromText.m_bOtherType);
        EXPECT_EQ(fromBytes.m_namedType, fromText.m_namedType);
        EXPECT_EQ(fromBytes.m_nDataLine, fromText.m_nDataLine);
      }
    }
  }
  SpectrumHeaderScan scan;
  // Chinese names cannot occur in this ASCII line, so nothing is named and the scan goes on.
  EXPECT_TRUE(ScanSpectrumHeaderLine(std::string_view("DataType = Spectrum file"), 0, SpectrumTypeNameBytes(chinese),
                                     std::nullopt, scan));
  EXPECT_EQ(scan.m_namedType, std::nullopt);
  // With Spectrum expected, a line naming Absorbance stops the scan, returns false and records the
  // other type.
  EXPECT_FALSE(ScanSpectrumHeaderLine(std::string_view("Power; Absorbance file"), 0,
                                      SpectrumTypeNameBytes(EnglishTypeNames()),
                                      SpectrumDataType::Spectrum, scan));
  EXPECT_EQ(scan.m_namedType, SpectrumDataType::Absorbance);
  EXPECT_TRUE(scan.m_bOtherType);
}

TEST(SpectrumFile, SaveDecimalsByType) {
  // Code 8 saves 10 decimals, codes 0, 9, 11 and 12 save 1, and the rest save 3. Codes outside 0
  // to 12, such as 13 or -1, fall back to 1.
  const std::array<int, SPECTRUM_DATA_TYPE_COUNT> decimals = {1, 3, 3, 3, 3, 3, 3, 3, 10, 1, 3, 1, 1};
  for (int code = 0; code < SPECTRUM_DATA_TYPE_COUNT; ++code)
    EXPECT_EQ(SaveDecimalsOf(static_cast<SpectrumDataType>(code)), decimals[code]) << code;
  EXPECT_EQ(SaveDecimalsOf(static_cast<SpectrumDataType>(13)), 1);
  EXPECT_EQ(SaveDecimalsOf(static_cast<SpectrumDataType>(-1)), 1);
}

TEST(SpectrumFile, PointLines) {
  // x gets three decimals by default and y the requested count; a negative count becomes 0.
  EXPECT_EQ(PointLineFormat(1), L"%.3f\t%.1f\n");
  EXPECT_EQ(PointLineFormat(10), L"%.3f\t%.10f\n");
  EXPECT_EQ(PointLineFormat(-4), L"%.3f\t%.0f\n");

  const std::vector<double> x = {400.0, 1000.12345, -0.0004};
  const std::vector<double> y = {12.25, -3.5, 1e6};
  // -0.0004 is written as 0.000 with no minus sign, and 12.25 at one decimal as 12.2.
  EXPECT_EQ(FormatPointLines(x, y, 1), L"400.000\t12.2\n1000.123\t-3.5\n0.000\t1000000.0\n");
  // Only as many lines as the shorter input has are written, so y cut to one value gives one line.
  EXPECT_EQ(FormatPointLines(x, std::span<const double>(y).first(1), 3), L"400.000\t12.250\n");
  // X values of a finer unit than nm keep the decimals the caller asks for.
  EXPECT_EQ(PointLineFormat(1, 6), L"%.6f\t%.1f\n");
  const std::vector<double> um = {0.4001234, 0.4005678};
  EXPECT_EQ(FormatPointLines(um, y, 1, 6), L"0.400123\t12.2\n0.400568\t-3.5\n");
  // Without the header flag only point lines are written, each \n turned into \r\n.
  EXPECT_EQ(SpectrumFileBytes(L"", um, y, 1, false, 6), "0.400123\t12.2\r\n0.400568\t-3.5\r\n");
  // Values that are not finite are written as the formatter writes them.
  const std::vector<double> odd = {-0.0, std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN()};
  // -0.0 is written without a sign and a negative NaN as plain nan.
  EXPECT_EQ(SpectrumFileBytes(L"", odd, odd, 1, false), "0.000\t0.0\r\ninf\tinf\r\n-inf\t-inf\r\nnan\tnan\r\n");
  EXPECT_EQ(FormatPointLines(odd, odd, 1), L"0.000\t0.0\ninf\tinf\n-inf\t-inf\nnan\tnan\n");
}

TEST(SpectrumFile, FileBytesAreGbkWithTextModeLineEnds) {
  const std::vector<double> x = {400.0};
  const std::vector<double> y = {12.0};
  const std::wstring header = L"[HEADER]\nNote = \u03bb \u5149\u8c31\r\n[DATA]\n";
  // The header is encoded to GBK and every \n becomes \r\n, so an existing \r\n turns into \r\r\n.
  // With the flag set, the file ends in [END] with no line end.
  EXPECT_EQ(SpectrumFileBytes(header, x, y, 1, true),
            "[HEADER]\r\nNote = \xA6\xCB \xB9\xE2\xC6\xD7\r\r\n[DATA]\r\n400.000\t12.0\r\n[END]");
  EXPECT_EQ(SpectrumFileBytes(header, x, y, 1, false), "400.000\t12.0\r\n");
  EXPECT_EQ(SpectrumFileBytes(L"", {}, {}, 1, true), "[END]");
  // A character GBK cannot hold is written as "?".
  EXPECT_EQ(ReportFileBytes(L"a\n\U0001F600"), "a\r\n?");
  EXPECT_EQ(DecodeFileLine("Note = \xA6\xCB \xB9\xE2\xC6\xD7"), L"Note = \u03bb \u5149\u8c31");
  // A byte that is not valid GBK decodes to U+FFFD.
  EXPECT_EQ(DecodeFileLine("\xFF"), L"\uFFFD");
}
