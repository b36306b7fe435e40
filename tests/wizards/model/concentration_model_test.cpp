/*
 * Tests the concentration model as plain functions, with no window involved. Numbers are formatted
 * and typed entries parsed. Curves are fitted with residuals and a plotted sample, points are
 * deleted by index, and one value is taken from a spectrum by the configured method. Wavelengths
 * are snapped to a background grid, and settings and curve files are round-tripped through INI
 * files in a temporary directory.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "core/concentration_settings.h"
#include "platform/base/profile.h"
#include "tests/support/temp_dir.h"
#include "wizards/model/concentration_config.h"
#include "wizards/model/concentration_curve.h"
#include "wizards/model/concentration_file.h"
#include "wizards/model/concentration_grid.h"
#include "wizards/model/concentration_number.h"

namespace {

// The fixed form keeps at least one decimal and at most five, drops trailing zeros, and shows
// -0.0000001 as 0.0 with no sign. The scientific form writes small values with a short exponent
// (0.0005 as 5.0e-4) but leaves 0.5 and 2.0 in fixed form.
TEST(ConcentrationNumber, FormatsFixedAndShortExponentForms) {
  struct Case {
    double value;
    bool scientific;
    const wchar_t* expected;
  } const cases[] = {
      {12.0, false, L"12.0"},       {0.25, false, L"0.25"},     {-0.05, false, L"-0.05"},
      {0.0, false, L"0.0"},         {0.0005, false, L"0.0005"}, {-0.0000001, false, L"0.0"},
      {1234.5678901, false, L"1234.56789"}, {0.0005, true, L"5.0e-4"},   {-0.00012, true, L"-1.2e-4"},
      {0.0, true, L"0.0"},          {1.5e-12, true, L"1.5e-12"}, {-0.0, true, L"0.0"},
      {0.5, true, L"0.5"},          {2.0, true, L"2.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatConcNumber(c.value, c.scientific), c.expected) << c.value;
}

// Only a whole entry parses: surrounding spaces are allowed, while a comma decimal, a unit, a bare
// exponent, nan, inf, an empty text, and any magnitude above 1e150 all give no value.
TEST(ConcentrationCurve, ATypedEntryIsOneWholeNumberTheFitWorksWith) {
  struct Case {
    const wchar_t* text;
    std::optional<double> value;
  } const cases[] = {
      {L"1.5", 1.5},      {L" 2 ", 2.0},     {L"-.5", -0.5},   {L"3e-4", 3e-4},  {L"1e150", 1e150},
      {L"1,5", std::nullopt}, {L"abc", std::nullopt}, {L"2e", std::nullopt},  {L"1.5 mg", std::nullopt},
      {L"nan", std::nullopt}, {L"inf", std::nullopt}, {L"1e151", std::nullopt}, {L"-1e308", std::nullopt},
      {L"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseConcEntry(c.text), c.value) << c.text;
}

// Checking the data: 0.5 + 2·0.1 + 3·0.01 = 0.73, and at A = 2 the value is 0.5 + 4 + 12 = 16.5.
TEST(ConcentrationCurve, FitsExactDataWithResidualsAndCurve) {
  // Concentration = 0.5 + 2 A + 3 A^2 and the straight line 4 A + 1, each exact.
  const std::vector<ConcPoint> quadratic{{0.1, 0.73}, {0.5, 2.25}, {1.0, 5.5}, {2.0, 16.5}};
  const ConcCurveFit curve = FitConcCurve(quadratic, kConcFitCurve, false);
  ASSERT_TRUE(curve.m_bDone);
  EXPECT_NEAR(curve.m_c[0], 0.5, 1e-9);
  EXPECT_NEAR(curve.m_c[1], 2.0, 1e-9);
  EXPECT_NEAR(curve.m_c[2], 3.0, 1e-9);
  EXPECT_NEAR(curve.m_dGoodness, 1.0, 1e-9);
  ASSERT_EQ(curve.m_adResiduals.size(), 4u);
  for (double r : curve.m_adResiduals) EXPECT_NEAR(r, 0.0, 1e-9);
  // The curve is sampled at 500 x values from 0 in steps of 1.2 times the largest absorbance over
  // 500: 2.4/500 = 0.0048, so the last x is 499·0.0048 = 2.3952.
  ASSERT_EQ(curve.m_adCurveX.size(), 500u);
  EXPECT_DOUBLE_EQ(curve.m_adCurveX.front(), 0.0);
  EXPECT_NEAR(curve.m_adCurveX.back(), 499 * 2.0 * 1.2 / 500, 1e-12);
  EXPECT_NEAR(curve.m_adCurveY.back(), 0.5 + 2 * curve.m_adCurveX.back() + 3 * std::pow(curve.m_adCurveX.back(), 2), 1e-9);
  // The x range 0 to 2.0 is padded by 0.2 on each side, and the top of y sits a tenth of 16.5
  // above the largest concentration.
  EXPECT_NEAR(curve.m_dXLo, -0.2, 1e-12) << "the range includes 0";
  EXPECT_NEAR(curve.m_dXHi, 2.2, 1e-12);
  EXPECT_NEAR(curve.m_dYHi, 16.5 + 1.65, 1e-12);

  // Through (0.5, 3) and (1, 5) the slope is 2/0.5 = 4 and the intercept 3 − 2 = 1. The unused
  // square term stays 0.
  const std::vector<ConcPoint> two{{0.5, 3.0}, {1.0, 5.0}};
  const ConcCurveFit line = FitConcCurve(two, kConcFitLinear, false);
  ASSERT_TRUE(line.m_bDone);
  EXPECT_NEAR(line.m_c[0], 1.0, 1e-12);
  EXPECT_NEAR(line.m_c[1], 4.0, 1e-12);
  EXPECT_EQ(line.m_c[2], 0.0);
  EXPECT_NEAR(line.m_dGoodness, 1.0, 1e-12);
  EXPECT_EQ(FitConcCurve(two, 7, false).m_bDone, true) << "an unknown method is the straight line";
}

// The origin rule adds (0, 0) as a fit point, so two table points reach the three a curve needs,
// yet residuals are given only for table points.
TEST(ConcentrationCurve, TooFewPointsAndTheOriginRule) {
  const std::vector<ConcPoint> two{{0.5, 3.0}, {1.0, 5.0}};
  EXPECT_FALSE(FitConcCurve(two, kConcFitCurve, false).m_bDone) << "the curve needs 3 points";
  const ConcCurveFit withOrigin = FitConcCurve(two, kConcFitCurve, true);
  EXPECT_TRUE(withOrigin.m_bDone);
  EXPECT_EQ(withOrigin.m_nFitPoints, 3);
  EXPECT_EQ(withOrigin.m_adResiduals.size(), 2u) << "the origin is no point of the table";

  // A single point with the origin fixes the slope at 2.0/0.4 = 5.
  const ConcCurveFit one = FitConcCurve({{0.4, 2.0}}, kConcFitLinear, true);
  ASSERT_TRUE(one.m_bDone);
  EXPECT_NEAR(one.m_c[1], 5.0, 1e-12);
  EXPECT_TRUE(one.m_adResiduals.empty()) << "no residuals below 2 points";
  EXPECT_EQ(ConcPointsNeeded(5), 2);

  // All at one absorbance: the line is undetermined, so there is no fit to hand on.
  const ConcCurveFit flat = FitConcCurve({{0.3, 1.0}, {0.3, 2.0}}, kConcFitLinear, false);
  EXPECT_FALSE(flat.m_bDone);
  EXPECT_EQ(flat.m_c, (std::array<double, 3>{}));
}

// Indexes name positions in the list before deletion. Indexes out of range are ignored, a repeated
// index counts once, and the return is the number removed. For example {2, 0, 2, 0} removes the
// points with absorbance 1 and 3 and returns 2.
TEST(ConcentrationCurve, DeletesTheNamedPointsOnceAndNothingElse) {
  struct Case {
    std::vector<int> indexes;
    int deleted;
    std::vector<double> left;  // absorbances that remain
  } const cases[] = {
      {{1, 2}, 2, {1, 4}},        {{0}, 1, {2, 3, 4}},     {{}, 0, {1, 2, 3, 4}},
      {{3, 4, 5, 7}, 1, {1, 2, 3}}, {{4, 8}, 0, {1, 2, 3, 4}}, {{-1}, 0, {1, 2, 3, 4}},
      {{2, 0, 2, 0}, 2, {2, 4}},  {{0, 1, 2, 3}, 4, {}},
  };
  for (const Case& c : cases) {
    std::vector<ConcPoint> points{{1, 10}, {2, 20}, {3, 30}, {4, 40}};
    EXPECT_EQ(DeleteConcPoints(points, c.indexes), c.deleted) << testing::PrintToString(c.indexes);
    std::vector<double> left;
    for (const ConcPoint& p : points) left.push_back(p.dAbsorbance);
    EXPECT_EQ(left, c.left) << testing::PrintToString(c.indexes);
  }
}

// Method 0 takes the absorbance nearest the wavelength, the first winning a tie. Method 1 averages
// the band 500.5 to 501.0 inclusive: (0.2 + 0.3)/2 = 0.25. Method 2 integrates and is only checked
// to be positive.
TEST(ConcentrationCurve, DealValueByMethod) {
  const double x[] = {500.0, 500.5, 501.0, 501.5};
  const double a[] = {0.1, 0.2, 0.3, 0.4};
  ConcentrationSettings settings;
  settings.m_nDealMethod = 0;
  settings.m_dDealWave = 500.75;  // equally near 500.5 and 501.0: the first wins
  EXPECT_DOUBLE_EQ(ConcDealValue(x, a, 4, settings).value(), 0.2);
  settings.m_dDealWave = 5000.0;
  // 5000 nm is 4498.5 nm from the nearest grid point, 501.5.
  EXPECT_FALSE(ConcDealValue(x, a, 4, settings)) << "nothing within 1000 nm";
  settings.m_nDealMethod = 1;
  settings.m_dAvgLo = 500.5;
  settings.m_dAvgHi = 501.0;
  EXPECT_NEAR(ConcDealValue(x, a, 4, settings).value(), 0.25, 1e-12);
  settings.m_dAvgLo = 600.0;
  settings.m_dAvgHi = 700.0;
  EXPECT_FALSE(ConcDealValue(x, a, 4, settings)) << "an empty band gives no value";
  settings.m_nDealMethod = 2;
  settings.m_nIntMethod = 2;
  settings.m_dIntLo = 500.0;
  settings.m_dIntHi = 501.5;
  EXPECT_GT(ConcDealValue(x, a, 4, settings).value(), 0.0);
}

// A spin first goes to the nearest grid point and then to its neighbour: from 500.4 the nearest
// point is 500.5, so up gives 501.0 and down gives 500.0. SnapToGrid picks 500.5 for 500.7 because
// 0.2 is less than 0.3.
TEST(ConcentrationGrid, SnapsAndStepsOnTheBackgroundGrid) {
  const std::vector<double> grid{500.0, 500.5, 501.0};
  EXPECT_DOUBLE_EQ(SpinGridWavelength(grid, 500.4, true), 501.0);
  EXPECT_DOUBLE_EQ(SpinGridWavelength(grid, 500.4, false), 500.0);
  EXPECT_DOUBLE_EQ(SpinGridWavelength(grid, 500.0, false), 1.0) << "the lower neighbour 0 is raised to 1";
  EXPECT_DOUBLE_EQ(SpinGridWavelength(grid, 501.0, true), 501.0) << "the last point has no upper neighbour";
  EXPECT_DOUBLE_EQ(SnapToGrid(grid, 500.7), 500.5);
  EXPECT_DOUBLE_EQ(SnapToGrid({}, 500.7), 500.7) << "without a background the typed value stays";
  EXPECT_DOUBLE_EQ(SpinGridWavelength({}, 0.2, true), 1.0);
}

class ConcentrationFiles : public testing::Test {
 protected:
  TempDir m_dir;
};

TEST_F(ConcentrationFiles, SettingsRoundTripWithIntervalRules) {
  const auto ini = m_dir / "config.ini";
  ConcentrationSettings settings;
  ConcBeerLambertValues beer = LoadBeerLambert(ini, settings);
  // Without a file, the compound reads as the text 0 and the sampling interval as 200.
  EXPECT_EQ(beer.m_strCompound, L"0") << "missing keys read as 0";
  EXPECT_EQ(beer.m_nSamplingInterval, 200);
  EXPECT_EQ(ReadConMethod(ini), 0);

  // A sampling interval of 0 is stored as 1 in the file. The settings keep 200, their own lower
  // bound.
  beer = {12.5, 1.0, 546.07, L"Cu\r\nSO4", L"mol/L", 0};
  ASSERT_TRUE(SaveBeerLambert(ini, beer, settings));
  EXPECT_EQ(platform::GetPrivateProfileString(L"Concentration", L"Sampling_interval", L"", 128, ini), L"1");
  // Mole is written with six decimals and the wavelength with three.
  EXPECT_EQ(platform::GetPrivateProfileString(L"Concentration", L"mole", L"", 128, ini), L"12.500000");
  EXPECT_EQ(platform::GetPrivateProfileString(L"Concentration", L"wavelength", L"", 128, ini), L"546.070");
  // Each character of the \r\n pair becomes a space, hence two spaces in the compound.
  EXPECT_EQ(settings.m_strCompound, L"Cu  SO4") << "a line break cannot split the INI line";
  EXPECT_EQ(settings.m_nSamplingInterval, 200) << "the view never samples faster than 200 ms";
  ConcentrationSettings again;
  beer = LoadBeerLambert(ini, again);
  EXPECT_EQ(beer.m_nSamplingInterval, 1);
  EXPECT_DOUBLE_EQ(again.m_dWave, 546.07);
  EXPECT_EQ(again.m_strUnit, L"mol/L");

  // Only some fields are checked: deal method 2, a low average bound of 510, a high integration
  // bound of 650.5, integration method 1, and an interval of 1500, which lies above the settings'
  // floor and so reaches them unchanged.
  const ConcRangeValues range{2, 500.0, 510.0, 520.0, 600.25, 650.5, 1, 1500};
  ASSERT_TRUE(SaveConcRange(ini, range, settings));
  ConcentrationSettings third;
  const ConcRangeValues read = LoadConcRange(ini, third);
  EXPECT_EQ(read.m_nDealMethod, 2);
  EXPECT_DOUBLE_EQ(read.m_dIntHi, 650.5);
  EXPECT_EQ(third.m_nIntMethod, 1);
  EXPECT_EQ(third.m_nSamplingInterval, 1500);
  EXPECT_DOUBLE_EQ(third.m_dAvgLo, 510.0);

  // A fit choice holds the method and whether the fit passes through zero.
  ASSERT_TRUE(SaveConcFitChoice(ini, {1, true}));
  EXPECT_EQ(LoadConcFitChoice(ini).m_nFitMethod, 1);
  EXPECT_TRUE(LoadConcFitChoice(ini).m_bZeroIntercept);
  ASSERT_TRUE(WriteConMethod(ini, 2));
  EXPECT_EQ(ReadConMethod(ini), 2);
}

TEST_F(ConcentrationFiles, CurveFileRoundTripKeepsCountAndExtensionRules) {
  // A name without an extension gets .con, my.con.bak is kept as it is, and a dot in a folder name
  // does not count.
  EXPECT_EQ(ConcFileSavePath("/lab/curve"), std::filesystem::path("/lab/curve.con"));
  EXPECT_EQ(ConcFileSavePath("/lab/my.con.bak"), std::filesystem::path("/lab/my.con.bak"));
  EXPECT_EQ(ConcFileSavePath("/lab.con/curve"), std::filesystem::path("/lab.con/curve.con"))
      << "only the file name counts";

  const auto path = m_dir / "curve.con";
  ConcCurveFile five{L"CuSO4", L"mol/L", L"first\nrun", {{0.1, 1}, {0.2, 2}, {-0.0005, 3}, {0.4, 4}, {0.5, 5}}};
  ASSERT_TRUE(SaveConcCurveFile(path, five));
  ConcCurveFile three{L"CuSO4", L"mmol/L", L"second", {{0.12, 0.5}, {0.25, 1.0}, {0.00002, 2.0}}};
  // Saving three points over five leaves the sections Point 4 and Point 5 in the file. Only the
  // new Points value keeps them out of the load.
  ASSERT_TRUE(SaveConcCurveFile(path, three));
  EXPECT_EQ(platform::GetPrivateProfileString(L"Point 5", L"Concentration", L"", 128, path), L"5.0")
      << "older sections stay";
  // 0.00002 is written as 2.0e-5.
  EXPECT_EQ(platform::GetPrivateProfileString(L"Point 3", L"Absorbance", L"", 128, path), L"2.0e-5");
  const auto loaded = LoadConcCurveFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->m_points, three.m_points);
  EXPECT_EQ(loaded->m_strUnit, L"mmol/L");

  // A count past the sections present loads what is there; a missing file loads nothing.
  ASSERT_TRUE(platform::WritePrivateProfileString(L"File", L"Points", L"900000000", path));
  ASSERT_TRUE(LoadConcCurveFile(path));
  // With the count raised, the five sections present load: three new points and the two left over.
  EXPECT_EQ(LoadConcCurveFile(path)->m_points.size(), 5u);
  EXPECT_FALSE(LoadConcCurveFile(m_dir / "none.con"));
  ASSERT_TRUE(SaveConcCurveFile(path, five));
  // The line break in the note is written as a space.
  EXPECT_EQ(platform::GetPrivateProfileString(L"File", L"Note", L"", 128, path), L"first run");
  // The parent folder does not exist, so the write fails and the save returns false.
  EXPECT_FALSE(SaveConcCurveFile(m_dir / "missing" / "x.con", five)) << "a failed write is reported";
}

}  // namespace
