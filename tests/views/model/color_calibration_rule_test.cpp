/*
 * Tests the rule behind the colour view's calibration: NextCalibrationStep picks what to do next
 * for a colour source, MissingColorInputs lists what that source still lacks, and
 * MissingColorInputsText turns the list into a line. Each case starts from Present, with
 * background, reference and white board all there, and changes only the fields it is about.
 * Reflectivity needs all three and calibrates with the board. Relative irradiance needs background
 * and reference, or reads a chosen calibration file instead. The absolute source never makes a
 * calibration of its own.
 */
#include "views/model/color_calibration_rule.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Step = ColorCalibrationStep;
using In = ColorCalibrationInputs;

// Every input present, nothing made yet.
In Present(ColorSource source, const std::function<void(In&)>& change = {}) {
  In in;
  in.source = source;
  in.backgroundSaved = true;
  in.referenceSaved = true;
  in.whiteBoardLoaded = true;
  // An empty change leaves every input present.
  if (change) change(in);
  return in;
}

}  // namespace

TEST(ColorCalibrationRule, EachSourceMakesItsCalibrationOnceWithWhatItNeeds) {
  struct Case {
    const char* what;
    In in;
    Step step;
  };
  // Across these cases, hasOwnFactors stops every source from calibrating again, and a chosen file
  // replaces the reference only for relative irradiance.
  const Case cases[] = {
      {"reflectivity", Present(ColorSource::Reflectivity), Step::CalibrateWithWhiteBoard},
      // A file choice belongs to the relative-irradiance source: reflectivity still uses the board.
      {"reflectivity, a file chosen", Present(ColorSource::Reflectivity, [](In& in) { in.loadsCalFile = true; }),
       Step::CalibrateWithWhiteBoard},
      {"reflectivity without the board",
       Present(ColorSource::Reflectivity, [](In& in) { in.whiteBoardLoaded = false; }), Step::None},
      {"reflectivity without a reference",
       Present(ColorSource::Reflectivity, [](In& in) { in.referenceSaved = false; }), Step::None},
      {"relative irradiance", Present(ColorSource::RelIrradiance), Step::Calibrate},
      {"relative irradiance needs no board",
       Present(ColorSource::RelIrradiance, [](In& in) { in.whiteBoardLoaded = false; }), Step::Calibrate},
      {"relative irradiance without a background",
       Present(ColorSource::RelIrradiance, [](In& in) { in.backgroundSaved = false; }), Step::None},
      {"relative irradiance from its file, no reference needed",
       Present(ColorSource::RelIrradiance,
               [](In& in) {
                 // With a file chosen, the missing reference does not matter: the step is to read
                 // the file.
                 in.loadsCalFile = true;
                 in.referenceSaved = false;
               }),
       Step::ReadCalFile},
      {"a file that failed is not read again",
       Present(ColorSource::RelIrradiance,
               [](In& in) {
                 // After a failed read there is neither a second read nor a fallback to the
                 // background and reference, although both are present.
                 in.loadsCalFile = true;
                 in.calFileFailed = true;
               }),
       Step::None},
      {"made once", Present(ColorSource::Reflectivity, [](In& in) { in.hasOwnFactors = true; }), Step::None},
      {"read once",
       Present(ColorSource::RelIrradiance,
               [](In& in) {
                 in.loadsCalFile = true;
                 in.hasOwnFactors = true;
               }),
       Step::None},
      {"the absolute source makes none", Present(ColorSource::AbsIrradiance), Step::None},
  };
  // The case name is streamed so that a failure shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(NextCalibrationStep(c.in), c.step) << c.what;
}

TEST(ColorCalibrationRule, MissingInputsAreNamedInOrder) {
  using I = ColorInput;
  // Clears all three saved or loaded inputs, so that each source's full list of needs shows.
  const auto none = [](In& in) {
    in.backgroundSaved = false;
    in.referenceSaved = false;
    in.whiteBoardLoaded = false;
  };
  struct Case {
    const char* what;
    In in;
    std::vector<ColorInput> missing;
  };
  // Each list keeps the order background, reference, white board, calibration file.
  const Case cases[] = {
      {"reflectivity, nothing", Present(ColorSource::Reflectivity, none), {I::Background, I::Reference, I::WhiteBoard}},
      {"reflectivity, no board",
       Present(ColorSource::Reflectivity, [](In& in) { in.whiteBoardLoaded = false; }),
       {I::WhiteBoard}},
      {"reflectivity ignores a file choice",
       Present(ColorSource::Reflectivity,
               [](In& in) {
                 // The reference is the only thing missing here; the file choice adds nothing for
                 // reflectivity.
                 in.loadsCalFile = true;
                 in.referenceSaved = false;
               }),
       {I::Reference}},
      {"reflectivity, calibrated", Present(ColorSource::Reflectivity, [](In& in) { in.hasOwnFactors = true; }), {}},
      {"relative irradiance, nothing", Present(ColorSource::RelIrradiance, none), {I::Background, I::Reference}},
      {"relative irradiance, no reference",
       Present(ColorSource::RelIrradiance, [](In& in) { in.referenceSaved = false; }),
       {I::Reference}},
      {"a file still to read",
       Present(ColorSource::RelIrradiance,
               [](In& in) {
                 // While the file is still to be read, the missing reference is not listed.
                 in.loadsCalFile = true;
                 in.referenceSaved = false;
               }),
       {}},
      {"a file that could not be read",
       Present(ColorSource::RelIrradiance,
               [](In& in) {
                 // Once the read has failed, the file itself is named.
                 in.loadsCalFile = true;
                 in.calFileFailed = true;
               }),
       {I::CalibrationFile}},
      {"absolute, nothing", Present(ColorSource::AbsIrradiance, none), {I::Background, I::CalibrationFile}},
      {"absolute, calibrated by its set-up",
       Present(ColorSource::AbsIrradiance,
               [](In& in) {
                 // With its own factors, the absolute source lists nothing, although the reference
                 // is absent.
                 in.referenceSaved = false;
                 in.hasOwnFactors = true;
               }),
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MissingColorInputs(c.in), c.missing) << c.what;
}

TEST(ColorCalibrationRule, TheLineNamesEveryMissingInput) {
  // An empty list gives an empty line.
  EXPECT_EQ(MissingColorInputsText({}), L"");
  EXPECT_EQ(MissingColorInputsText({ColorInput::WhiteBoard}), L"No color can be measured, missing: white board.");
  // Names are joined by a comma and a space in list order, and the line ends with a period.
  EXPECT_EQ(MissingColorInputsText({ColorInput::Background, ColorInput::Reference, ColorInput::CalibrationFile}),
            L"No color can be measured, missing: background, reference, calibration file.");
}
