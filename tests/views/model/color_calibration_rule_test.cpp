#include "views/model/color_calibration_rule.h"

#include <gtest/gtest.h>

TEST(ColorCalibrationRule, CalibratesOnceAndOnlyWithItsInputsPresent) {
  const auto with = [](ColorSource source, auto change) {
    ColorCalibrationInputs in;
    in.source = source;
    in.backgroundSaved = true;
    in.referenceSaved = true;
    in.whiteBoardLoaded = true;
    change(in);
    return ShouldCalibrateRelative(in);
  };
  const auto nothing = [](ColorCalibrationInputs&) {};
  EXPECT_TRUE(with(ColorSource::Reflectivity, nothing));
  EXPECT_TRUE(with(ColorSource::RelIrradiance, nothing));
  // The absolute source uses the absolute calibration; a made or a loaded calibration stays.
  EXPECT_FALSE(with(ColorSource::AbsIrradiance, nothing));
  EXPECT_FALSE(with(ColorSource::RelIrradiance, [](auto& in) { in.calibratedAlready = true; }));
  EXPECT_FALSE(with(ColorSource::Reflectivity, [](auto& in) { in.usesCalibrationFile = true; }));
  // Missing inputs: nothing yet.
  EXPECT_FALSE(with(ColorSource::RelIrradiance, [](auto& in) { in.referenceSaved = false; }));
  EXPECT_FALSE(with(ColorSource::RelIrradiance, [](auto& in) { in.backgroundSaved = false; }));
  EXPECT_FALSE(with(ColorSource::Reflectivity, [](auto& in) { in.whiteBoardLoaded = false; }));
  EXPECT_TRUE(with(ColorSource::RelIrradiance, [](auto& in) { in.whiteBoardLoaded = false; }));
}
