/*
 * Loads and stores the power wizard's band settings in config.ini's Power section, checks the
 * typed ends into a ready band, and steps a band edit on a spin click. Reading takes one snapshot
 * of the file. Writing goes through a profile writer whose Result reports any failure.
 */
#include "wizards/model/power_band.h"

#include <utility>

#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/profile_snapshot.h"
#include "platform/base/profile_writer.h"

namespace {

constexpr wchar_t kSection[] = L"Power";
constexpr size_t kBuffer = 256;

std::optional<double> ParseEnd(const std::wstring& text) {
  return platform::ParseNumber(text);
}

}  // namespace

PowerBandSettings ReadPowerBandSettings(const std::filesystem::path& configIni) {
  const platform::ProfileSnapshot ini(configIni);
  PowerBandSettings settings;
  settings.strFrom = ini.String(kSection, L"IntegrateFrom", L"0", kBuffer);
  settings.strTo = ini.String(kSection, L"IntegrateTo", L"0", kBuffer);
  const int method = ini.Int(kSection, L"IntegrateMethod", 0);
  // An index outside the list, e.g. 5 or -1, falls back to 0, the rectangle rule.
  settings.nMethod = method >= 0 && method < PowerBandSettings::kMethodCount ? method : 0;
  return settings;
}

bool WritePowerBandSettings(const std::filesystem::path& configIni, const PowerBandSettings& settings,
                            std::error_code* cause) {
  platform::CProfileWriter writer(configIni);
  writer.Text(kSection, L"IntegrateFrom", settings.strFrom);
  writer.Text(kSection, L"IntegrateTo", settings.strTo);
  writer.Number(kSection, L"IntegrateMethod", settings.nMethod);
  return writer.Result(cause);
}

PowerBand CheckPowerBand(const PowerBandSettings& typed, const std::optional<DeviceWavelengthRange>& range) {
  PowerBand band;
  band.settings = typed;
  const std::optional<double> from = ParseEnd(typed.strFrom);
  const std::optional<double> to = ParseEnd(typed.strTo);
  if (!from || !to) {
    band.problem = PowerBand::Problem::NotANumber;
    // With both ends bad, the From end is named; only a bad To end alone names To.
    band.problemEnd = from ? PowerBand::End::To : PowerBand::End::From;
    return band;
  }
  if (*from == *to) {
    band.problem = PowerBand::Problem::Empty;
    band.problemEnd = PowerBand::End::To;
    return band;
  }
  // Checks run in order: numbers, then equality, then range, so an equal band outside the range
  // reports Empty.
  if (range && (!range->Contains(*from) || !range->Contains(*to))) {
    band.problem = PowerBand::Problem::OutOfRange;
    band.problemEnd = range->Contains(*from) ? PowerBand::End::To : PowerBand::End::From;
    return band;
  }
  band.dFrom = *from;
  band.dTo = *to;
  // E.g. From "500" and To "400" give dFrom 400 and dTo 500, with the texts swapped as well so the
  // settings match the numbers.
  if (band.dFrom > band.dTo) {
    std::swap(band.dFrom, band.dTo);
    std::swap(band.settings.strFrom, band.settings.strTo);
  }
  return band;
}

std::wstring StepBandText(std::wstring_view text, double stepNm) {
  return platform::FormatFixed(platform::ParseNumber(text).value_or(0.0) + stepNm, 3);
}
