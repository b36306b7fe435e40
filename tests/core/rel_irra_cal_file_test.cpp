// The relative-irradiance calibration file: the bytes as written and what the readers take back.

#include "core/rel_irra_cal_file.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/base/utf8.h"
#include "tests/support/temp_dir.h"

TEST(RelIrraCalFile, WrittenBytes) {
  const TempDir temp;
  // 12345678.1250000000 is 19 characters: nothing separates it from the factor after it.
  const std::vector<double> wavelengths = {400.5, 401.25, 12345678.125};
  const std::vector<double> factors = {0.25, -1.0, 3.0};
  ASSERT_TRUE(WriteRelIrraCalFile(temp / "a.cal", 2800.04, L"2017-10-25 14:03:59", wavelengths, factors));
  EXPECT_EQ(ReadBytes(temp / "a.cal"),
            "[HEADER]\r\n"
            "DataType=REL_IRRA_CAL\r\n"
            "ColorTemp=2800.0\r\n"
            "Date=2017-10-25 14:03:59\r\n"
            "[DATA]\r\r\n"
            "400.5000000000    0.2500000000      \r\r\n"
            "401.2500000000    -1.0000000000     \r\r\n"
            "12345678.12500000003.0000000000      \r\r\n");

  // No points: the header alone. A folder that does not exist: false.
  ASSERT_TRUE(WriteRelIrraCalFile(temp / "b.cal", 3000.0, L"d", {}, {}));
  EXPECT_EQ(ReadBytes(temp / "b.cal"),
            "[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=3000.0\r\nDate=d\r\n[DATA]\r\r\n");
  EXPECT_FALSE(WriteRelIrraCalFile(temp / "missing" / "c.cal", 3000.0, L"d", wavelengths, factors));
}

TEST(RelIrraCalFile, DateIsTheLocalTimeInYearMonthDayOrder) {
  std::tm t{};
  t.tm_year = 2017 - 1900;
  t.tm_mon = 9;
  t.tm_mday = 5;
  t.tm_hour = 4;
  t.tm_min = 3;
  t.tm_sec = 9;
  EXPECT_EQ(RelIrraCalDateText(t), L"2017-10-05 04:03:09");
  const std::wstring now = CurrentRelIrraCalDateText();
  // The same shape: digits where the pattern has 9, the separators as they stand.
  const std::wstring shape = L"9999-99-99 99:99:99";
  ASSERT_EQ(now.size(), shape.size()) << platform::ToUtf8(now);
  for (size_t i = 0; i < shape.size(); ++i) {
    EXPECT_TRUE(shape[i] == L'9' ? std::iswdigit(now[i]) != 0 : now[i] == shape[i]) << platform::ToUtf8(now);
  }
}

TEST(RelIrraCalFile, ReadBackOfTheHeaderAndTheRows) {
  const TempDir temp;
  const std::vector<double> wavelengths = {400.5, 401.25, 402.0};
  const std::vector<double> factors = {0.1234567891, -2.5, 0.0};
  ASSERT_TRUE(WriteRelIrraCalFile(temp / "a.cal", 3100.0, L"2017-10-25 14:03:59", wavelengths, factors));

  const RelIrraCalHeaderInfo header = ReadRelIrraCalHeader(temp / "a.cal");
  EXPECT_TRUE(header.m_bIsRelIrraCal);
  EXPECT_EQ(header.m_dColorTemp, 3100.0);

  std::vector<double> x(3, -7.0);
  std::vector<double> y(3, -7.0);
  size_t count = 0;
  ASSERT_TRUE(ReadRelIrraCalRows(temp / "a.cal", x, y, count));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(x, wavelengths);
  EXPECT_EQ(y, factors);

  // A smaller array takes the first rows; a file that is not there is no table.
  std::vector<double> one(1);
  std::vector<double> other(1);
  ASSERT_TRUE(ReadRelIrraCalRows(temp / "a.cal", one, other, count));
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(one[0], 400.5);
  EXPECT_FALSE(ReadRelIrraCalRows(temp / "none.cal", x, y, count));
  const RelIrraCalHeaderInfo missing = ReadRelIrraCalHeader(temp / "none.cal");
  EXPECT_FALSE(missing.m_bIsRelIrraCal);
  EXPECT_EQ(missing.m_dColorTemp, kRelIrraCalDefaultColorTempK);
}
