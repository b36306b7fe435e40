#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "views/model/device_wavelength_range.h"

// The power wizard's band and integration rule, as section Power of config.ini keeps them: the
// two ends as the operator typed them and the rule's index in the page's list (0 rectangle,
// 1 Simpson's, 2 trapezium; the IntegrationMethod codes). Platform-free.
struct PowerBandSettings {
  static constexpr int kMethodCount = 3;

  std::wstring strFrom = L"0";  // "IntegrateFrom"
  std::wstring strTo = L"0";    // "IntegrateTo"
  int nMethod = 0;              // "IntegrateMethod", "%d"

  friend bool operator==(const PowerBandSettings&, const PowerBandSettings&) = default;
};

// Reads the section; missing keys give the defaults above, and a stored rule outside the three
// gives the rectangle rule.
PowerBandSettings ReadPowerBandSettings(const std::filesystem::path& configIni);
// Writes the three keys; false when the file could not be written, with the system's reason of
// the first failed write in `cause` when given.
[[nodiscard]] bool WritePowerBandSettings(const std::filesystem::path& configIni, const PowerBandSettings& settings,
                                          std::error_code* cause = nullptr);

// The band ready for the power view. Parsing refuses an end that is not a number, a band whose
// ends are equal and, given the connected device's range, an end outside it; a reversed band is
// turned round (texts and numbers both), so that the view always integrates from the lower to the
// upper end. A refusal names the end it is about (for an empty band the upper one), where the
// page puts the focus back.
struct PowerBand {
  enum class Problem { None, NotANumber, Empty, OutOfRange };
  enum class End { From, To };

  Problem problem = Problem::None;
  End problemEnd = End::From;
  PowerBandSettings settings;  // as typed, the ends swapped when they were reversed
  double dFrom = 0.0;
  double dTo = 0.0;
};
PowerBand CheckPowerBand(const PowerBandSettings& typed,
                         const std::optional<DeviceWavelengthRange>& range = std::nullopt);

// A spin click on a band edit: the edit's number (0 when it is none) plus `stepNm`, as "%.3f".
std::wstring StepBandText(std::wstring_view text, double stepNm);
