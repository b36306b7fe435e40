#pragma once

#include <string>
#include <vector>

#include "views/model/color_source.h"

// How the colour view obtains the calibration it measures with, and what it lacks while it
// cannot measure. Platform-free.

// What the decision looks at.
struct ColorCalibrationInputs {
  ColorSource source = ColorSource::Reflectivity;
  // This run's colour set-up chose to load a calibration file. Only the relative-irradiance
  // source has that choice; the other sources never look at it.
  bool loadsCalFile = false;
  bool hasOwnFactors = false;  // the view holds a calibration of its own for the source
  bool calFileFailed = false;  // the chosen calibration file was read and could not be used
  bool backgroundSaved = false;
  bool referenceSaved = false;
  bool whiteBoardLoaded = false;
};

// What the view does for its calibration at an update.
enum class ColorCalibrationStep {
  None,                     // nothing: it holds its factors, waits for an input, or has none to make
  Calibrate,                // the relative calibration from the reference and the background
  CalibrateWithWhiteBoard,  // the same, weighted by the white board
  ReadCalFile,              // the calibration file the set-up chose
};

// Once per view, for the reflectivity and relative-irradiance sources only (the absolute source
// measures with the calibration its set-up chose): the reflectivity source always calibrates
// with the white board; the relative-irradiance source reads the file its set-up chose (once,
// a failure is final) or else calibrates without the board; a calibration waits until what it
// needs is there.
ColorCalibrationStep NextCalibrationStep(const ColorCalibrationInputs& in);

// What the view needs to measure and may lack.
enum class ColorInput { Background, Reference, WhiteBoard, CalibrationFile };

// What keeps the view from measuring, in that order: the background for every source; the
// reference (and for reflectivity the white board) until the view has calibrated; the chosen
// calibration file when it could not be read; for the absolute source a calibration of its own.
std::vector<ColorInput> MissingColorInputs(const ColorCalibrationInputs& in);

// The view's line for missing inputs, in the interface language ("No color can be measured,
// missing: background, reference."); empty for none.
std::wstring MissingColorInputsText(const std::vector<ColorInput>& missing);
