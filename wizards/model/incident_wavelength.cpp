/*
 * Keeps the Raman laser wavelength as text in config.ini's Raman section and checks whether that
 * text is a usable wavelength.
 */
#include "wizards/model/incident_wavelength.h"

#include <cmath>

#include "platform/base/number_text.h"
#include "platform/base/profile.h"

namespace {

constexpr wchar_t kSection[] = L"Raman";
constexpr wchar_t kKey[] = L"IncidentWavelength";
constexpr size_t kBuffer = 256;

}  // namespace

std::wstring ReadIncidentWavelength(const std::filesystem::path& configIni) {
  return platform::GetPrivateProfileString(kSection, kKey, L"785", kBuffer, configIni);
}

bool WriteIncidentWavelength(const std::filesystem::path& configIni, const std::wstring& text,
                             std::error_code* cause) {
  return platform::WritePrivateProfileString(kSection, kKey, text, configIni, cause);
}

std::optional<double> ParseIncidentWavelength(std::wstring_view text) {
  const std::optional<double> value = platform::ParseNumber(text);
  // Rejects NaN, infinities, zero and negatives, so the Raman shift never divides by a zero or
  // non-finite wavelength.
  if (!value || !std::isfinite(*value) || *value <= 0.0) return std::nullopt;
  return value;
}
