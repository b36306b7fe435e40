#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// What an irradiance calibration's factors turn counts into: absolute irradiance (a standard lamp
// of known irradiance) or relative irradiance (a lamp taken as a blackbody). The two never stand
// in for each other.
enum class CalibrationKind { Absolute, Relative };

// One irradiance calibration as a value: a factor per wavelength, what it calibrates and where it
// came from. The calibration routines make it, the calibration files are read into it, and each
// view that measures irradiance keeps its own copy and hands it to the irradiance computations,
// so that no view's numbers follow another view's calibration.
//
// Its rows keep the rules of a calibration from the moment it is made (Make): as many factors as
// wavelengths, the wavelengths finite and strictly ascending, the factors finite. A value that
// breaks them cannot be built, so nothing that takes one checks them again. The default value
// holds no rows and calibrates nothing.
//
// The factors are applied by wavelength (FactorsOnGrid), never by position: a calibration made
// on another grid, or read from a file of another device, lands on the pixels it belongs to.
class CalibrationFactors {
 public:
  CalibrationFactors() = default;

  // A calibration of `kind` with these rows, or none when they break a rule.
  static std::optional<CalibrationFactors> Make(CalibrationKind kind, std::vector<double> wave,
                                                std::vector<double> factor);

  // queries
  CalibrationKind GetKind() const { return m_kind; }
  const std::vector<double>& GetWave() const { return m_wave; }       // nm, strictly ascending
  const std::vector<double>& GetFactors() const { return m_factor; }  // one per wavelength, finite
  int Count() const { return static_cast<int>(m_wave.size()); }
  bool IsEmpty() const { return m_wave.empty(); }
  bool Is(CalibrationKind kind) const { return m_kind == kind && !IsEmpty(); }
  // The file it was read from or written to; empty for a calibration that was only computed.
  const std::wstring& GetFile() const { return m_strFile; }
  // A relative calibration's blackbody temperature (K); 0 for an absolute one.
  double GetColorTemp() const { return m_dColorTemp; }

  // what it carries besides its rows
  void SetFile(std::wstring path) { m_strFile = std::move(path); }
  void SetColorTemp(double temperatureK) { m_dColorTemp = temperatureK; }

 private:
  CalibrationKind m_kind = CalibrationKind::Absolute;
  std::vector<double> m_wave;
  std::vector<double> m_factor;
  std::wstring m_strFile;
  double m_dColorTemp = 0.0;
};

// The first index whose wavelength is not finite or does not rise above the one before; none when
// they all rise.
std::optional<size_t> FirstRowNotRising(std::span<const double> wave);

// `calibration` when it is one of `kind`, nothing otherwise: a calibration of the other kind never
// stands in for it.
inline std::optional<CalibrationFactors> OfKind(const std::optional<CalibrationFactors>& calibration,
                                                CalibrationKind kind) {
  return calibration && calibration->Is(kind) ? calibration : std::nullopt;
}

// The calibration held, null for none.
inline const CalibrationFactors* HeldCalibration(const std::optional<CalibrationFactors>& calibration) {
  return calibration ? &*calibration : nullptr;
}

// Two wavelengths closer than this are the same pixel: the spectrum files write wavelengths with
// three decimals, so a file made on this device rounds each of its wavelengths by at most 0.0005 nm.
inline constexpr double kSamePixelNm = 0.001;

// Whether a calibration's wavelengths are the grid's own, pixel by pixel (within kSamePixelNm).
bool IsOnGrid(const CalibrationFactors& calibration, std::span<const double> grid);

// The calibration's factor at each wavelength of an ascending grid into `factors` (as long as the
// grid): a wavelength within kSamePixelNm of a row takes the row's factor as it stands, one
// between two rows the line between them, and one outside the calibration's wavelengths 0.
// Allocates nothing.
void FactorsOnGrid(const CalibrationFactors& calibration, std::span<const double> grid, std::span<double> factors);
