#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct ConcentrationSettings;

// The concentration wizard's values in section Concentration of config.ini, and their copies in
// the store's ConcentrationSettings, which the concentration view reads on every sample. Every
// load also copies into the settings, every save writes the keys and copies; a missing file or
// key gives the defaults, text that is not a number reads as 0.
//
// The sampling interval reaches the settings at 200 ms or more: the concentration view samples at
// that pace at the fastest.

inline constexpr int kMinConcSamplingMs = 200;
inline constexpr int kConcMethodBeerLambert = 0;
inline constexpr int kConcMethodStandardCurve = 1;
inline constexpr int kConcMethodCompensationFile = 2;

// User text (compound, unit, note) made fit for one INI value: line breaks become blanks.
std::wstring ConcSingleLine(std::wstring_view text);

// The interval as the settings take it.
int ConcSettingsInterval(int intervalMs);

// ConMethod (0 when missing); any value is returned as read.
int ReadConMethod(const std::filesystem::path& ini);
[[nodiscard]] bool WriteConMethod(const std::filesystem::path& ini, int method);

// The Beer-Lambert parameters.
struct ConcBeerLambertValues {
  double m_dMolarExtinction = 0.0;
  double m_dPathLength = 0.0;
  double m_dWavelength = 0.0;
  std::wstring m_strCompound;
  std::wstring m_strUnit;
  int m_nSamplingInterval = 1;  // ms; 0 is written and shown as 1
};
ConcBeerLambertValues LoadBeerLambert(const std::filesystem::path& ini, ConcentrationSettings& settings);
[[nodiscard]] bool SaveBeerLambert(const std::filesystem::path& ini, const ConcBeerLambertValues& values,
                                   ConcentrationSettings& settings);

// How the standard curve reduces the absorbance to one value, and the sampling interval.
struct ConcRangeValues {
  int m_nDealMethod = 0;
  double m_dSingleWavelength = 0.0;
  double m_dAvgLo = 0.0;
  double m_dAvgHi = 0.0;
  double m_dIntLo = 0.0;
  double m_dIntHi = 0.0;
  int m_nIntMethod = 0;
  int m_nSamplingInterval = 1;
};
ConcRangeValues LoadConcRange(const std::filesystem::path& ini, ConcentrationSettings& settings);
[[nodiscard]] bool SaveConcRange(const std::filesystem::path& ini, const ConcRangeValues& values,
                                 ConcentrationSettings& settings);

// The standard-curve fit choice: FitMethod (0 curve, 1 straight line) and ZeroIntercept.
struct ConcFitChoice {
  int m_nFitMethod = 0;
  bool m_bZeroIntercept = false;
};
ConcFitChoice LoadConcFitChoice(const std::filesystem::path& ini);
[[nodiscard]] bool SaveConcFitChoice(const std::filesystem::path& ini, const ConcFitChoice& choice);
