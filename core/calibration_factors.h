#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/table_span.h"

// What an irradiance calibration's factors turn counts into: absolute irradiance (a standard lamp
// of known irradiance) or relative irradiance (a lamp taken as a blackbody). The two never stand
// in for each other.
enum class CalibrationKind { Absolute, Relative };

// One irradiance calibration as a value: a factor per wavelength, what it calibrates, the
// wavelengths it covers and where it came from. The calibration routines make it, the calibration
// files are read into it, and each view that measures irradiance keeps its own copy and hands it
// to the irradiance computations, so that no view's numbers follow another view's calibration.
//
// The factors are applied by wavelength (FactorsOnGrid), never by position: a calibration made
// on another grid, or read from a file of another device, lands on the pixels it belongs to.
struct CalibrationFactors {
  CalibrationKind m_kind = CalibrationKind::Absolute;
  std::vector<double> m_wave;    // nm, strictly ascending
  std::vector<double> m_factor;  // one per wavelength, finite and not below 0
  // The wavelengths where the factors come from a measurement; outside them they are 0 (a lamp or
  // board table that ends inside the device's range, a file of another device).
  TableSpan m_covered;
  // The file it was read from or written to; empty for a calibration that was only computed.
  std::wstring m_strFile;
  // A relative calibration's blackbody temperature (K); 0 for an absolute one.
  double m_dColorTemp = 0.0;

  int Count() const { return static_cast<int>(std::min(m_wave.size(), m_factor.size())); }
  bool IsEmpty() const { return Count() == 0; }
  bool Is(CalibrationKind kind) const { return m_kind == kind && !IsEmpty(); }
};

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
