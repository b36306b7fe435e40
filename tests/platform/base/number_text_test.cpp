#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <optional>

#include "platform/base/number_text.h"

using namespace platform;

// Every plain decimal form the C runtime's conversion reads, and nothing else.
TEST(NumberText, ParsesThePlainDecimalFormsOnly) {
  struct Case {
    const wchar_t* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      // accepted
      {L"400.5", 400.5},   {L"  -12", -12.0},   {L"+3.25e2", 325.0}, {L"1E-3", 0.001},  {L"\t7\t", 7.0},
      {L"0", 0.0},         {L".5", 0.5},        {L"5.", 5.0},        {L"400.", 400.0},  {L"-.5", -0.5},
      {L"+.5", 0.5},       {L"5.e2", 500.0},    {L".5E-1", 0.05},    {L"-0.", 0.0},     {L" 1.e+3 ", 1000.0},
      {L"007.50", 7.5},
      // refused
      {L"inf", {}},        {L"nan", {}},        {L"-INF", {}},       {L"infinity", {}}, {L"0x1A", {}},
      {L"0x1p3", {}},      {L"", {}},           {L"   ", {}},        {L".", {}},        {L"-.", {}},
      {L"+", {}},          {L".e5", {}},        {L"1.5.", {}},       {L"..5", {}},      {L"1e999", {}},
      {L"1,5", {}},        {L"12abc", {}},      {L"1e", {}},         {L"--1", {}},      {L"1 2", {}},
      {L"abc", {}},        {L"5.e", {}},        {L"e5", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text '" << std::string(c.text, c.text + wcslen(c.text)) << "'");
    EXPECT_EQ(ParseNumber(c.text), c.value);
  }
}

// Short decimals are converted by a way of their own; every number must round as from_chars
// rounds it, on both sides of that way's limits (2^53, 19 digits, 22 decimals).
TEST(NumberText, ShortDecimalsRoundAsTheGeneralConversion) {
  const char* const texts[] = {
      "0.1",          "0.3",          "1523.4",          "200.243",           "-0.0",          "+0.5",
      "9007199254740992", "9007199254740993", "-9007199254740993", "900719925474099.3", "1234567890123456789",
      "12345678901234567890", "0.0000000000000000000001", "0.00000000000000000000001", "1.7976931348623157",
      "4503599627370497.5", "0.000000000000000000000000000001", "00000000000000000001.5", "123.456789012345678"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string_view s(text);
    const std::string_view withoutPlus = s.substr(s[0] == '+' ? 1 : 0);
    double expected = 0.0;
    ASSERT_EQ(std::from_chars(withoutPlus.data(), withoutPlus.data() + withoutPlus.size(), expected).ec, std::errc());
    const std::optional<double> bytes = ParseNumber(s);
    const std::optional<double> wide = ParseNumber(std::wstring(s.begin(), s.end()));
    ASSERT_TRUE(bytes && wide);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*bytes), std::bit_cast<std::uint64_t>(expected));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*wide), std::bit_cast<std::uint64_t>(expected));
  }
  // Bytes outside ASCII are never part of a number.
  EXPECT_FALSE(ParseNumber(std::string_view("12\xA1")));
  EXPECT_FALSE(ParseNumber(std::string_view("\xA1 12")));
}

// The quick reader of line readers: where it reads, it stops after the mantissa and gives what
// ParseNumber gives for the text it read; where it refuses, it leaves the position alone.
TEST(NumberText, ShortNumberReadsTheMantissaOrNothing) {
  struct Case {
    const char* text;
    int stop;  // characters read; -1: refused
  };
  const Case cases[] = {
      {"400.5", 5},  {"-12\t3", 3},     {"+.5,", 3},       {"7.", 2},   {"1.2.3", 3},
      {"1e5", 1},    {"12abc", 2},       {"9007199254740992", 16},        {"9007199254740993", -1},
      {".", -1},     {"-", -1},          {"+.e1", -1},      {"", -1},    {"x1", -1},
      {"12345678901234567890", -1},      {"0.00000000000000000000001", -1}, {"\xA1" "1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string_view s(c.text);
    const char* p = s.data();
    double value = -1.0;
    const bool read = ReadShortNumber(p, s.data() + s.size(), value);
    EXPECT_EQ(read, c.stop >= 0);
    if (!read) {
      EXPECT_EQ(p, s.data());
      continue;
    }
    ASSERT_EQ(p - s.data(), c.stop);
    const std::optional<double> whole = ParseNumber(s.substr(0, static_cast<size_t>(c.stop)));
    ASSERT_TRUE(whole);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(*whole));
    const std::wstring wide(s.begin(), s.end());
    const wchar_t* q = wide.data();
    double wideValue = -1.0;
    EXPECT_TRUE(ReadShortNumber(q, wide.data() + wide.size(), wideValue));
    EXPECT_EQ(q - wide.data(), c.stop);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(wideValue), std::bit_cast<std::uint64_t>(value));
  }
}

TEST(NumberText, PrefixReportsWhatItUsed) {
  size_t used = 0;
  EXPECT_EQ(ParseNumberPrefix(L"  12.5e1xyz", &used), 125.0);
  EXPECT_EQ(used, 8u);
  EXPECT_EQ(ParseNumberPrefix(L"1e+", &used), 1.0);  // an incomplete exponent is not part of it
  EXPECT_EQ(used, 1u);
  EXPECT_FALSE(ParseNumberPrefix(L"x1"));
  EXPECT_EQ(ParseNumberPrefix(L"400.\t12", &used), 400.0);  // the point belongs to the number
  EXPECT_EQ(used, 4u);
  EXPECT_EQ(ParseNumberPrefix(L".5nm", &used), 0.5);
  EXPECT_EQ(used, 2u);
  EXPECT_FALSE(ParseNumberPrefix(L".x"));
  EXPECT_EQ(ParseNumber(std::string_view(" 2.5 ")), 2.5);
}

TEST(NumberText, IntegersStrictAndLeading) {
  EXPECT_EQ(ParseInteger(L" -42 "), -42);
  EXPECT_FALSE(ParseInteger(L"4.2"));
  EXPECT_FALSE(ParseInteger(L"99999999999999999999"));
  EXPECT_EQ(LeadingInt(L"  12abc"), 12);
  EXPECT_EQ(LeadingInt(L"-1"), -1);
  EXPECT_EQ(LeadingInt(L"abc"), 0);
  EXPECT_EQ(LeadingInt(L"99999999999"), 2147483647);
}

TEST(NumberText, FormatsFixedWithThePoint) {
  EXPECT_EQ(FormatFixed(2800.0, 9), L"2800.000000000");
  EXPECT_EQ(FormatFixed(-0.0005, 3), L"-0.001");
  EXPECT_EQ(FormatFixed(400.0, 3), L"400.000");
  EXPECT_EQ(FormatFixed(1.25, 1), L"1.2");  // round half to even, as printf does for exact halves
  EXPECT_EQ(FormatFixedAscii(NAN, 2), "nan");
}
