#pragma once

#include "views/model/color_source.h"

// When the colour view makes its own relative calibration. Platform-free.

// What the decision looks at.
struct ColorCalibrationInputs {
  ColorSource source = ColorSource::Reflectivity;
  bool calibratedAlready = false;    // the view made its calibration before
  bool usesCalibrationFile = false;  // the relative-irradiance set-up loads a calibration file
  bool backgroundSaved = false;
  bool referenceSaved = false;
  bool whiteBoardLoaded = false;
};

// Whether to calibrate now: once per view, for the reflectivity and relative-irradiance
// sources only, never over a calibration loaded from a file, and only when what the calibration
// needs is there (background and reference, and the white board for the reflectivity source).
// While something is missing the view shows nothing and asks again at its next update.
constexpr bool ShouldCalibrateRelative(const ColorCalibrationInputs& in) {
  if (in.source == ColorSource::AbsIrradiance || in.calibratedAlready || in.usesCalibrationFile) return false;
  if (!in.backgroundSaved || !in.referenceSaved) return false;
  return in.source != ColorSource::Reflectivity || in.whiteBoardLoaded;
}
