#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/calibration_factors.h"

// The factors of one calibration at the wavelengths of one grid (FactorsOnGrid), kept with the
// grid and the calibration they were made from, and made again only when either of them is not
// the same any more. The irradiance computations run at every redraw of a live view on the same
// grid with the same calibration: putting the factors on the grid each time would cost as much
// as the formula itself.
//
// "The same" means the same bits: a grid or a calibration equal in value but not in bits (0 and
// -0) only makes the factors again. Held by CIrradianceCalibration beside the pixel bandwidth;
// user-interface thread only.
class CGridFactors {
 public:
  // The factors of `calibration` at each wavelength of `grid` (as many as the grid has), those
  // kept when the grid and the calibration are the ones they were made from; nothing when the
  // memory for them cannot be had. The span stays valid until the next call.
  std::optional<std::span<const double>> For(const CalibrationFactors& calibration, std::span<const double> grid);

 private:
  bool IsMadeFrom(const CalibrationFactors& calibration, std::span<const double> grid) const;

  // What the factors were made from: the grid and the calibration's rows.
  std::vector<double> m_grid;
  std::vector<double> m_wave;
  std::vector<double> m_factor;
  std::vector<double> m_onGrid;
  bool m_bMade = false;
};
