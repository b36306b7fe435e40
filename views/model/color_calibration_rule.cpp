/*
 * Decides, from one snapshot of what the view holds, which calibration step an update takes and
 * which inputs to report as missing, then turns that list into the interface-language sentence.
 * NextCalibrationStep and MissingColorInputs read the same ColorCalibrationInputs but do not call
 * each other; MissingColorInputsText only maps each ColorInput to its string id and joins the
 * names.
 */
#include "views/model/color_calibration_rule.h"

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

int NameId(ColorInput input) {
  switch (input) {
    case ColorInput::Background:
      return IDS_COLOR_MISSING_BACKGROUND;
    case ColorInput::Reference:
      return IDS_COLOR_MISSING_REFERENCE;
    case ColorInput::WhiteBoard:
      return IDS_COLOR_MISSING_WHITE_BOARD;
    case ColorInput::CalibrationFile:
      return IDS_COLOR_MISSING_CAL_FILE;
  }
  // Reached only for a value outside the four enumerators; such a value is named as the
  // calibration file.
  return IDS_COLOR_MISSING_CAL_FILE;
}

}  // namespace

ColorCalibrationStep NextCalibrationStep(const ColorCalibrationInputs& in) {
  // Held factors end the calibration for good, so every later update of that view returns None
  // here.
  if (in.source == ColorSource::AbsIrradiance || in.hasOwnFactors) return ColorCalibrationStep::None;
  // The file choice outranks the reference: a relative-irradiance view that loads a file never
  // calibrates from the reference, even after the file has failed.
  if (in.source == ColorSource::RelIrradiance && in.loadsCalFile)
    return in.calFileFailed ? ColorCalibrationStep::None : ColorCalibrationStep::ReadCalFile;
  // Example: reflectivity with background and reference saved but no white board passes here and
  // gets None below, waiting for the board.
  if (!in.backgroundSaved || !in.referenceSaved) return ColorCalibrationStep::None;
  if (in.source == ColorSource::RelIrradiance) return ColorCalibrationStep::Calibrate;
  return in.whiteBoardLoaded ? ColorCalibrationStep::CalibrateWithWhiteBoard : ColorCalibrationStep::None;
}

std::vector<ColorInput> MissingColorInputs(const ColorCalibrationInputs& in) {
  std::vector<ColorInput> missing;
  // Checked before the source, so the background leads the list even when the view already holds
  // its factors.
  if (!in.backgroundSaved) missing.push_back(ColorInput::Background);
  switch (in.source) {
    case ColorSource::AbsIrradiance:
      if (!in.hasOwnFactors) missing.push_back(ColorInput::CalibrationFile);
      break;
    case ColorSource::RelIrradiance:
      if (in.hasOwnFactors) break;
      if (in.loadsCalFile) {
        if (in.calFileFailed) missing.push_back(ColorInput::CalibrationFile);
      } else if (!in.referenceSaved) {
        missing.push_back(ColorInput::Reference);
      }
      break;
    case ColorSource::Reflectivity:
      if (in.hasOwnFactors) break;
      if (!in.referenceSaved) missing.push_back(ColorInput::Reference);
      if (!in.whiteBoardLoaded) missing.push_back(ColorInput::WhiteBoard);
      break;
  }
  return missing;
}

std::wstring MissingColorInputsText(const std::vector<ColorInput>& missing) {
  if (missing.empty()) return {};
  std::wstring names;
  for (ColorInput input : missing) {
    // The separator goes between names only, never before the first.
    if (!names.empty()) names += LoadResString(IDS_COLOR_MISSING_SEPARATOR);
    names += LoadResString(NameId(input));
  }
  return platform::FormatW(LoadResString(IDS_COLOR_MISSING_INPUTS), names);
}
