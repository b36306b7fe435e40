#pragma once

#include <array>
#include <span>

#include "res/string_ids.h"

// The units a view can show its X axis in. The views keep every curve in wavelengths (nm) and
// convert them for the axis; the main frame's X-axis commands choose the unit of the active view.
enum class XAxisUnit : int {
  Nm = 0,            // wavelength in nm
  Um = 1,            // wavelength in µm
  Pixel = 2,         // pixel number, 1 for the first point
  RamanShift = 3,    // cm-1 from the Raman incident wavelength
  Wavenumber = 4,    // cm-1
  FrequencyGHz = 5,  // GHz
};

inline constexpr int kXAxisUnitCount = 6;
// The views keep room for this many unit names; entries past the units stay empty.
inline constexpr int kXAxisUnitNameSlots = 10;

// The string id of each unit's name ("λ ( nm )", ...), in unit order.
inline constexpr std::array<int, kXAxisUnitCount> kXAxisUnitNameIds = {
    IDS_XUNIT_NM, IDS_XUNIT_UM, IDS_XUNIT_PIXEL, IDS_XUNIT_RAMAN_SHIFT, IDS_XUNIT_WAVENUMBER, IDS_XUNIT_FREQUENCY};
static_assert(kXAxisUnitNameIds.size() == kXAxisUnitCount);

constexpr int ToInt(XAxisUnit unit) { return static_cast<int>(unit); }
constexpr bool IsValidXAxisUnit(int unit) { return unit >= 0 && unit < kXAxisUnitCount; }

// The displayed X value of the point with 0-based `index` and wavelength `wavelengthNm`:
// nm as is, µm = nm / 1000, pixel = index + 1, Raman shift = 1e7 / incident − 1e7 / nm,
// wavenumber = 1e7 / nm, frequency = 299792458 / nm. Wavenumber, frequency and Raman shift give 0
// for a wavelength below 1 nm (and the Raman shift also for an incident wavelength below 1 nm),
// so no point is ever infinite.
double WavelengthToX(XAxisUnit unit, double wavelengthNm, int index, double incidentNm);

// The way back for the units that need no grid: the wavelength (nm) whose displayed X value is
// `x`. Pixel numbers have no formula: they give NaN here (see PixelToGridWavelength). An X of 0
// (or below) in wavenumber or frequency, and a Raman shift that reaches 1e7 / incident, have no
// wavelength either: NaN.
double XToWavelength(XAxisUnit unit, double x, double incidentNm);

// The wavelength of a 1-based pixel number on a grid, the number clamped to the grid; NaN for an
// empty grid.
double PixelToGridWavelength(int pixelNumber, std::span<const double> grid);

// The X value, in the unit, of the wavelength `wavelengthNm` on this grid: for the pixel unit
// the number of the grid point nearest to it (1-based; the grid's ends when it lies beyond them;
// NaN for an empty grid), for the other units WavelengthToX.
double WavelengthToXOnGrid(XAxisUnit unit, double wavelengthNm, std::span<const double> grid, double incidentNm);
