/*
 * Turns the table's cell texts into PowerValues, and those values into cell and report text.
 * Labels and method names come from the string table through the id arrays, so PowerMethodText and
 * PowerMethodFromText work on the same three strings.
 */
#include "views/model/power_table.h"

#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"

namespace {

// Text without a leading number reads as 0.
double NumberOf(const std::wstring& text) { return platform::ParseNumberPrefix(text).value_or(0.0); }

// PowerRow values 0 to 8 index the nine label ids directly.
std::wstring Label(PowerRow row) { return LoadResString(kPowerRowLabelIds[static_cast<size_t>(ToInt(row))]); }

}  // namespace

std::wstring PowerMethodText(int method) {
  // Any method other than 0 or 1, for example -1 or 5, takes entry 2, the trapezoid.
  const size_t entry = method == 0 || method == 1 ? static_cast<size_t>(method) : 2u;
  return LoadResString(kPowerMethodTextIds[entry]);
}

// Whole strings are compared; any text that matches neither entry, the empty one included, counts
// as the trapezoid.
int PowerMethodFromText(const std::wstring& text) {
  if (text == LoadResString(kPowerMethodTextIds[0])) return 0;
  if (text == LoadResString(kPowerMethodTextIds[1])) return 1;
  return 2;
}

PowerValues ReadPowerTable(const PowerTableText& cells, double radiantPowerMw) {
  PowerValues values;
  values.m_dIntegrateFrom = NumberOf(cells.from);
  values.m_dIntegrateTo = NumberOf(cells.to);
  values.m_nIntegrateMethod = PowerMethodFromText(cells.method);
  values.m_dVoltage = NumberOf(cells.voltage);
  values.m_dCurrent = NumberOf(cells.current);
  // Volts times milliamps gives milliwatts: 3.2 V and 20 mA give 64 mW.
  values.m_dInputPower = values.m_dVoltage * values.m_dCurrent;
  values.m_dRadiantPower = radiantPowerMw;
  // 12.8 mW radiant over 64 mW input gives 0.2; an input of 0.001 mW or less gives 0 and never
  // divides by zero.
  values.m_dEfficiency = values.m_dInputPower > kMinInputPowerMw ? radiantPowerMw / values.m_dInputPower : 0.0;
  return values;
}

std::wstring PowerBandText(double nm) { return platform::FormatW(L"%.3f", nm); }
std::wstring PowerInputText(const PowerValues& values) { return platform::FormatW(L"%.4f", values.m_dInputPower); }
std::wstring PowerRadiantText(const PowerValues& values) { return platform::FormatW(L"%.3f", values.m_dRadiantPower); }
std::wstring PowerEfficiencyText(const PowerValues& values) { return platform::FormatW(L"%.3f", values.m_dEfficiency); }

// The header row has no line, so the report holds eight lines.
std::wstring BuildPowerReport(const PowerValues& v) {
  std::wstring report;
  report += platform::FormatW(L"%s:%.3f\n", Label(PowerRow::IntegrateFrom), v.m_dIntegrateFrom);
  report += platform::FormatW(L"%s:%.3f\n", Label(PowerRow::IntegrateTo), v.m_dIntegrateTo);
  report += platform::FormatW(L"%s:%s\n", Label(PowerRow::Method), PowerMethodText(v.m_nIntegrateMethod));
  report += platform::FormatW(L"%s:%.3f\n", Label(PowerRow::Voltage), v.m_dVoltage);
  report += platform::FormatW(L"%s:%.4f\n", Label(PowerRow::Current), v.m_dCurrent);
  report += platform::FormatW(L"%s:%.4f\n", Label(PowerRow::InputPower), v.m_dInputPower);
  report += platform::FormatW(L"%s:%.4f\n", Label(PowerRow::RadiantPower), v.m_dRadiantPower);
  report += platform::FormatW(L"%s:%.4f\n", Label(PowerRow::Efficiency), v.m_dEfficiency);
  return report;
}
