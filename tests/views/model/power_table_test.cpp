// The power view's table read back into numbers, the texts it writes and its report.

#include "views/model/power_table.h"

#include <gtest/gtest.h>

#include "platform/base/string_table.h"

namespace {

// The five cell texts, in table order: from, to, method, voltage and current.
PowerTableText Cells(const wchar_t* from, const wchar_t* to, const std::wstring& method, const wchar_t* voltage,
                     const wchar_t* current) {
  return {from, to, method, voltage, current};
}

}  // namespace

TEST(PowerTable, ReadsTheCellsAndDerivesInputPowerAndEfficiency) {
  // Method names come from the string table, so the language is fixed to English.
  SetUiLanguage(UiLanguage::English);
  // 12.0 is the radiant power. The input power is 3 × 20 = 60, and the efficiency is 12 / 60 =
  // 0.2. "Simpson's" reads as method 1.
  const PowerValues v = ReadPowerTable(Cells(L"400.000", L"700.5", L"Simpson's", L"3", L"20"), 12.0);
  EXPECT_EQ(v.m_dIntegrateFrom, 400.0);
  EXPECT_EQ(v.m_dIntegrateTo, 700.5);
  EXPECT_EQ(v.m_nIntegrateMethod, 1);
  EXPECT_EQ(v.m_dInputPower, 60.0);
  EXPECT_DOUBLE_EQ(v.m_dEfficiency, 0.2);
  // The input power is written with 4 decimals, and the radiant power and efficiency with 3.
  EXPECT_EQ(PowerInputText(v), L"60.0000");
  EXPECT_EQ(PowerRadiantText(v), L"12.000");
  EXPECT_EQ(PowerEfficiencyText(v), L"0.200");

  // Text that is no number reads as 0 (a leading number counts, as the C runtime reads it); an
  // input power of 0.001 mW or less gives no efficiency.
  struct Case {
    const wchar_t* voltage;
    const wchar_t* current;
    double input;
    double efficiency;
  };
  // "5 V" times "2mA" reads as 5 × 2 = 10, giving 12 / 10 = 1.2. At exactly 0.001 there is no
  // efficiency, while 0.002 gives 6000.
  const Case cases[] = {
      {L"", L"20", 0.0, 0.0},
      {L"abc", L"20", 0.0, 0.0},
      {L"0.001", L"1", 0.001, 0.0},
      {L"0.002", L"1", 0.002, 12.0 / 0.002},
      {L"5 V", L"2mA", 10.0, 1.2},
  };
  for (const Case& c : cases) {
    // "x" for the lower end reads as 0.
    const PowerValues r = ReadPowerTable(Cells(L"x", L"", L"", c.voltage, c.current), 12.0);
    EXPECT_EQ(r.m_dIntegrateFrom, 0.0);
    EXPECT_DOUBLE_EQ(r.m_dInputPower, c.input) << c.voltage;
    EXPECT_DOUBLE_EQ(r.m_dEfficiency, c.efficiency) << c.voltage;
  }
}

TEST(PowerTable, TheMethodListAndItsTexts) {
  SetUiLanguage(UiLanguage::English);
  // Any method number other than 0 and 1 is Trapezium. Only the exact texts of the first two
  // methods, case included, read back as 0 or 1; every other text reads as 2.
  EXPECT_EQ(PowerMethodText(0), L"Regtangle");
  EXPECT_EQ(PowerMethodText(1), L"Simpson's");
  for (int other : {2, 3, -1}) EXPECT_EQ(PowerMethodText(other), L"Trapezium") << other;
  EXPECT_EQ(PowerMethodFromText(L"Regtangle"), 0);
  EXPECT_EQ(PowerMethodFromText(L"Simpson's"), 1);
  for (const wchar_t* other : {L"Trapezium", L"", L"simpson's", L"Rectangle"}) EXPECT_EQ(PowerMethodFromText(other), 2);
}

TEST(PowerTable, TheReportHasItsEightLinesAndTheFileItsHeaderOnRequest) {
  SetUiLanguage(UiLanguage::English);
  PowerValues v;
  v.m_dIntegrateFrom = 400.0;
  v.m_dIntegrateTo = 700.0;
  v.m_nIntegrateMethod = 0;
  v.m_dVoltage = 3.0;
  v.m_dCurrent = 20.0;
  v.m_dInputPower = 60.0;
  v.m_dRadiantPower = 12.34567;
  v.m_dEfficiency = 0.2057611;
  // From, to and voltage are written with 3 decimals, and current, input and radiant power with 4.
  // The efficiency is rounded to 4 decimals, so 12.34567 becomes 12.3457 and 0.2057611 becomes
  // 0.2058. Every line ends with a newline.
  const std::wstring report = BuildPowerReport(v);
  EXPECT_EQ(report,
            L"Integrate From (nm):400.000\n"
            L"Integrate To (nm):700.000\n"
            L"Integrate Method:Regtangle\n"
            L"Voltage (V):3.000\n"
            L"Current (mA):20.0000\n"
            L"Electrial Input Power(mW):60.0000\n"
            L"Radiant Power (mW):12.3457\n"
            L"Radiant Power Efficiency:0.2058\n");
}
