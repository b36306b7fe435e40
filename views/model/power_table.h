#pragma once

#include <array>
#include <string>

#include "res/string_ids.h"

// The power view's table and report, platform-free: nine rows of label and value (the header
// "Property"/"Value", the band's start and end in nm, the integration method, the operator's
// voltage and current, and the derived electrical input power, radiant power and efficiency).

// The rows of the table.
enum class PowerRow : int {
  Header = 0,
  IntegrateFrom = 1,
  IntegrateTo = 2,
  Method = 3,
  Voltage = 4,
  Current = 5,
  InputPower = 6,
  RadiantPower = 7,
  Efficiency = 8,
};
inline constexpr int kPowerRowCount = 9;
inline constexpr int kPowerColumnCount = 2;

constexpr int ToInt(PowerRow row) { return static_cast<int>(row); }
// The rows the operator types into (the method row is a drop-down list).
constexpr bool IsEditablePowerRow(int row) {
  return row >= ToInt(PowerRow::IntegrateFrom) && row <= ToInt(PowerRow::Current);
}

// The string id of each row's label, and of the header's value column.
inline constexpr std::array<int, kPowerRowCount> kPowerRowLabelIds = {
    IDS_PROPERTY,     IDS_INTEGRATE_FROM, IDS_INTEGRATE_TO, IDS_INTEGRATE_METHOD, IDS_POWER_VOLTAGE,
    IDS_POWER_CURRENT, IDS_POWER_INPUT,   IDS_POWER_RADIANT, IDS_POWER_EFFICIENCY};
inline constexpr int kPowerValueHeaderId = IDS_VALUE;
// The entries of the method list, in IntegrationMethod order (rectangle, Simpson, trapezoid).
inline constexpr std::array<int, 3> kPowerMethodTextIds = {IDS_POWER_RULE_RECTANGLE, IDS_POWER_RULE_SIMPSON,
                                                         IDS_POWER_RULE_TRAPEZIUM};

// The method's entry in the list: 0 rectangle, 1 Simpson, any other value trapezoid.
std::wstring PowerMethodText(int method);
// The method an entry stands for: the rectangle's or Simpson's text, else the trapezoid (2).
int PowerMethodFromText(const std::wstring& text);

// What the table's value cells hold.
struct PowerTableText {
  std::wstring from, to, method, voltage, current;
};

// The view's numbers of one update.
struct PowerValues {
  double m_dIntegrateFrom = 0.0;  // nm
  double m_dIntegrateTo = 0.0;    // nm
  int m_nIntegrateMethod = 0;     // IntegrationMethod code
  double m_dVoltage = 0.0;        // V
  double m_dCurrent = 0.0;        // mA
  double m_dInputPower = 0.0;     // mW, voltage times current
  double m_dRadiantPower = 0.0;   // mW
  double m_dEfficiency = 0.0;     // radiant over input power, 0 while the input is 0.001 mW or less
};

// An input power of this many mW or less gives an efficiency of 0.
inline constexpr double kMinInputPowerMw = 0.001;

// The numbers the table's cells say (text that is no number, as the C runtime reads one, is 0),
// with the radiant power of this update.
PowerValues ReadPowerTable(const PowerTableText& cells, double radiantPowerMw);

// The texts of the value cells the view writes: band "%.3f" at creation, input power "%.4f",
// radiant power and efficiency "%.3f" at every update.
std::wstring PowerBandText(double nm);
std::wstring PowerInputText(const PowerValues& values);
std::wstring PowerRadiantText(const PowerValues& values);
std::wstring PowerEfficiencyText(const PowerValues& values);

// The power report: eight lines "label:value\n" in table order (band "%.3f", method text,
// voltage "%.3f", current, input power, radiant power and efficiency "%.4f").
std::wstring BuildPowerReport(const PowerValues& values);
