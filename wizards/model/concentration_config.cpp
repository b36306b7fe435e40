/*
 * Reads and writes the concentration wizard's keys in one INI section and mirrors them into
 * ConcentrationSettings. Each loader reads its keys from one snapshot of the file, fills the
 * returned values, then copies them into the settings. Each saver writes its keys, then copies the
 * same values into the settings whether or not every write succeeded. The settings' sampling
 * interval is raised to the 200 ms floor, while the returned values keep the interval as read or
 * given.
 */
#include "wizards/model/concentration_config.h"

#include <algorithm>

#include "core/concentration_settings.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/profile_snapshot.h"
#include "platform/base/wformat.h"

namespace {

constexpr wchar_t kSection[] = L"Concentration";
// Buffer size handed to every text read.
constexpr size_t kBuffer = 128;

// The readers take several keys each: the file is read once for them.
std::wstring ReadText(const platform::ProfileSnapshot& ini, const wchar_t* key, const wchar_t* fallback) {
  return ini.String(kSection, key, fallback, kBuffer);
}
double ReadDecimal(const platform::ProfileSnapshot& ini, const wchar_t* key) {
  // A missing key reads as "0"; text with no leading number falls back to 0.0.
  return platform::ParseNumberPrefix(ReadText(ini, key, L"0")).value_or(0.0);
}
int ReadInt(const platform::ProfileSnapshot& ini, const wchar_t* key, const wchar_t* fallback) {
  return platform::LeadingInt(ReadText(ini, key, fallback));
}

// Writes every pair; false when any write failed (the later ones are still tried).
bool WriteAll(const std::filesystem::path& ini, std::initializer_list<std::pair<const wchar_t*, std::wstring>> pairs) {
  bool ok = true;
  // The write comes before && ok so that one failure does not skip the writes after it.
  for (const auto& [key, value] : pairs) ok = platform::WritePrivateProfileString(kSection, key, value, ini) && ok;
  return ok;
}

// 0 ms is written as 1; any other interval is written as it is.
int ShownInterval(int intervalMs) { return intervalMs == 0 ? 1 : intervalMs; }

}  // namespace

std::wstring ConcSingleLine(std::wstring_view text) {
  std::wstring line(text);
  // Each CR and each LF becomes one blank, so "a\r\nb" turns into "a  b" with two blanks.
  std::replace_if(line.begin(), line.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  return line;
}

// For example 50 ms gives 200, and 500 ms stays 500.
int ConcSettingsInterval(int intervalMs) { return std::max(intervalMs, kMinConcSamplingMs); }

int ReadConMethod(const std::filesystem::path& ini) { return ReadInt(platform::ProfileSnapshot(ini), L"ConMethod", L"0"); }

bool WriteConMethod(const std::filesystem::path& ini, int method) {
  return WriteAll(ini, {{L"ConMethod", platform::FormatW(L"%d", method)}});
}

namespace {

void CopyBeerLambert(const ConcBeerLambertValues& values, ConcentrationSettings& settings) {
  settings.m_dMolarExtinction = values.m_dMolarExtinction;
  settings.m_dPathLength = values.m_dPathLength;
  settings.m_dWave = values.m_dWavelength;
  settings.m_strCompound = values.m_strCompound;
  settings.m_strUnit = values.m_strUnit;
  // The only field changed on the way: an interval of 0 read from the file reaches the settings as
  // 200.
  settings.m_nSamplingInterval = ConcSettingsInterval(values.m_nSamplingInterval);
}

void CopyRange(const ConcRangeValues& values, ConcentrationSettings& settings) {
  settings.m_nDealMethod = values.m_nDealMethod;
  settings.m_dDealWave = values.m_dSingleWavelength;
  settings.m_dAvgLo = values.m_dAvgLo;
  settings.m_dAvgHi = values.m_dAvgHi;
  settings.m_dIntLo = values.m_dIntLo;
  settings.m_dIntHi = values.m_dIntHi;
  settings.m_nIntMethod = values.m_nIntMethod;
  // Same floor as the Beer-Lambert copy; the deal-method and integration-method codes go over as
  // they are.
  settings.m_nSamplingInterval = ConcSettingsInterval(values.m_nSamplingInterval);
}

}  // namespace

// Missing keys give 0 for the numbers, the text "0" for compound and unit, and 200 ms for the
// interval.
ConcBeerLambertValues LoadBeerLambert(const std::filesystem::path& file, ConcentrationSettings& settings) {
  const platform::ProfileSnapshot ini(file);
  ConcBeerLambertValues values;
  values.m_dMolarExtinction = ReadDecimal(ini, L"mole");
  values.m_dPathLength = ReadDecimal(ini, L"path_length");
  values.m_dWavelength = ReadDecimal(ini, L"wavelength");
  values.m_strCompound = ReadText(ini, L"compound", L"0");
  values.m_strUnit = ReadText(ini, L"unit", L"0");
  values.m_nSamplingInterval = ReadInt(ini, L"Sampling_interval", L"200");
  CopyBeerLambert(values, settings);
  return values;
}

bool SaveBeerLambert(const std::filesystem::path& ini, const ConcBeerLambertValues& values,
                     ConcentrationSettings& settings) {
  // The file and the settings both get the single-line texts; the caller's values are left as
  // given.
  ConcBeerLambertValues clean = values;
  clean.m_strCompound = ConcSingleLine(values.m_strCompound);
  clean.m_strUnit = ConcSingleLine(values.m_strUnit);
  // The molar extinction is written with six decimals, and path length and wavelength with three,
  // so a path length of 1.23456 is stored as "1.235".
  const bool ok = WriteAll(ini, {{L"mole", platform::FormatW(L"%f", clean.m_dMolarExtinction)},
                                 {L"path_length", platform::FormatW(L"%.3f", clean.m_dPathLength)},
                                 {L"wavelength", platform::FormatW(L"%.3f", clean.m_dWavelength)},
                                 {L"compound", clean.m_strCompound},
                                 {L"unit", clean.m_strUnit},
                                 {L"Sampling_interval", platform::FormatW(L"%d", ShownInterval(clean.m_nSamplingInterval))}});
  // Runs even when a write failed, so the settings may hold values the file lacks.
  CopyBeerLambert(clean, settings);
  return ok;
}

ConcRangeValues LoadConcRange(const std::filesystem::path& file, ConcentrationSettings& settings) {
  const platform::ProfileSnapshot ini(file);
  ConcRangeValues values;
  values.m_nDealMethod = ReadInt(ini, L"DealMethod", L"0");
  values.m_dSingleWavelength = ReadDecimal(ini, L"Single_wavelength");
  values.m_dAvgLo = ReadDecimal(ini, L"Avg_wave_range_lo");
  values.m_dAvgHi = ReadDecimal(ini, L"Avg_wave_range_hi");
  values.m_dIntLo = ReadDecimal(ini, L"Integrate_wave_range_lo");
  values.m_dIntHi = ReadDecimal(ini, L"Integrate_wave_range_hi");
  values.m_nIntMethod = ReadInt(ini, L"Integrate_method", L"0");
  values.m_nSamplingInterval = ReadInt(ini, L"Sampling_interval", L"200");
  CopyRange(values, settings);
  return values;
}

bool SaveConcRange(const std::filesystem::path& ini, const ConcRangeValues& values, ConcentrationSettings& settings) {
  // Unlike the Beer-Lambert save, the interval is written as given: 0 stays 0 in the file while
  // the settings get 200.
  const bool ok = WriteAll(ini, {{L"DealMethod", platform::FormatW(L"%d", values.m_nDealMethod)},
                                 {L"Single_wavelength", platform::FormatW(L"%f", values.m_dSingleWavelength)},
                                 {L"Avg_wave_range_lo", platform::FormatW(L"%f", values.m_dAvgLo)},
                                 {L"Avg_wave_range_hi", platform::FormatW(L"%f", values.m_dAvgHi)},
                                 {L"Integrate_wave_range_lo", platform::FormatW(L"%f", values.m_dIntLo)},
                                 {L"Integrate_wave_range_hi", platform::FormatW(L"%f", values.m_dIntHi)},
                                 {L"Integrate_method", platform::FormatW(L"%d", values.m_nIntMethod)},
                                 {L"Sampling_interval", platform::FormatW(L"%d", values.m_nSamplingInterval)}});
  CopyRange(values, settings);
  return ok;
}

ConcFitChoice LoadConcFitChoice(const std::filesystem::path& file) {
  const platform::ProfileSnapshot ini(file);
  // Any nonzero ZeroIntercept reads as true; a missing one reads as false.
  return {ReadInt(ini, L"FitMethod", L"0"), ReadInt(ini, L"ZeroIntercept", L"0") != 0};
}

bool SaveConcFitChoice(const std::filesystem::path& ini, const ConcFitChoice& choice) {
  return WriteAll(ini, {{L"FitMethod", platform::FormatW(L"%d", choice.m_nFitMethod)},
                        {L"ZeroIntercept", platform::FormatW(L"%d", choice.m_bZeroIntercept ? 1 : 0)}});
}
