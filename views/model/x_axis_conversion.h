#pragma once

#include <span>
#include <vector>

#include "views/model/x_axis_unit.h"

// Converts a view's wavelengths (nm) into the X values of the unit it shows, and skips the work
// while nothing that the result depends on has changed: the cache is keyed by the whole grid
// (point count and every wavelength), the unit and the Raman incident wavelength, so a
// recalibrated grid or a new incident wavelength is never shown with old X values.
//
// Held by value by each view; user-interface thread only.
class CXAxisConversion {
 public:
  // Curves of fewer points are not converted: their X values stay as they were.
  static constexpr int kMinPoints = 10;

  // Fills xDisp[0 .. n-1] from wave[0 .. n-1] for the unit, with n = the smaller of `nPoints`
  // and both array lengths. Nothing is written when n < kMinPoints, when the unit is not one of
  // the six, or when the grid, unit and incident wavelength equal those of the last conversion.
  // Returns whether it converted.
  bool Convert(std::span<const double> wave, std::span<double> xDisp, int nPoints, int unit, double incidentNm);

  // Forgets the last conversion, so the next Convert runs.
  void Invalidate();

 private:
  std::vector<double> m_grid;  // the wavelengths of the last conversion
  int m_nUnit = -1;            // the unit of the last conversion; -1 none yet
  double m_dIncidentNm = 0.0;
};
