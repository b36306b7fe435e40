#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The rule that fits a view's X axis to its curve: the range spans the first and the last
// displayed X value, so a zoom made by the user survives the periodic redraw while the curve's
// ends stay where they are.

// The serial number of the one device whose axis ends at a fixed long-wavelength bound.
inline constexpr std::wstring_view kFixedBoundSerialNumber = L"Velora VX540-0980-12 0081";
inline constexpr double kFixedBoundWavelengthNm = 1100.0;

struct XAxisRange {
  double lo = 0.0;
  double hi = 0.0;
};

// The serial-number text without its carriage returns and line feeds.
std::wstring SerialWithoutLineBreaks(std::wstring_view serialNumber);

// The range the X axis should take, or none when it keeps its range: none for a curve without
// points, for ends that are not finite, and when the range equals the current one exactly.
// lo and hi are the smaller and the larger of the first and the last of xDisp[0 .. n-1].
// For the device whose serial number (line breaks removed) is kFixedBoundSerialNumber, the end
// at the longer wavelength is replaced by kFixedBoundWavelengthNm converted to the unit shown
// (the upper end in nm, µm, pixels and Raman shift; the lower end in wavenumber and frequency),
// unless that would leave no range (the bound beyond the other end).
// `wave` holds the curve's wavelengths (for the long end and the pixel unit), `unit` the
// XAxisUnit value shown (any other value keeps the data's ends).
std::optional<XAxisRange> FitXRange(std::span<const double> wave, std::span<const double> xDisp, int nPoints,
                                    std::wstring_view serialNumber, int unit, double incidentNm,
                                    double currentMin, double currentMax);
