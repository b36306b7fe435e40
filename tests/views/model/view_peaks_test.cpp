#include "views/model/view_peaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/model/x_axis_unit.h"

namespace {

// Two Gaussian peaks over a flat floor of 100: 1000 high at 450 nm and 400 high at 550 nm, both
// 6 nm wide at half height, on a 1 nm grid from 400 to 600 nm.
struct TwoPeaks {
  std::vector<double> x;
  std::vector<double> y;
  TwoPeaks() {
    const double sigma = 6.0 / 2.3548200450309493;
    for (int i = 0; i <= 200; ++i) {
      const double nm = 400.0 + i;
      x.push_back(nm);
      y.push_back(100.0 + 1000.0 * std::exp(-0.5 * std::pow((nm - 450) / sigma, 2)) +
                  400.0 * std::exp(-0.5 * std::pow((nm - 550) / sigma, 2)));
    }
  }
};

ViewPeakSearch Search(const TwoPeaks& curve, ChartPeakDisplay display, PeakIndexRange range = {0, 200}) {
  ViewPeakSearch search;
  search.x = curve.x;
  search.y = curve.y;
  search.points = static_cast<int>(curve.y.size());
  search.range = range;
  search.display = display;
  return search;
}

PeakInfo Peak(int pixel, double wave, double fwhm) {
  PeakInfo peak;
  peak.m_nPixel = pixel;
  peak.m_dLevel = 50.0;
  peak.m_dPeakWave = wave;
  peak.m_dFwhm = fwhm;
  peak.m_dLeftWave = wave - fwhm / 2;
  peak.m_dRightWave = wave + fwhm / 2;
  return peak;
}

}  // namespace

TEST(ViewPeaks, TheDisplayFollowsTheControlPanelsFlags) {
  AcquisitionSettings settings;
  settings.bShowPeak = 1;
  settings.bShowCwl = 1;
  EXPECT_EQ(PeakDisplayFrom(settings), (ChartPeakDisplay{true, false, true}));
  EXPECT_FALSE(PeakDisplayFrom(AcquisitionSettings{}).IsAnyShown());
}

TEST(ViewPeaks, TheCopyGrowsTheChartsListEndsItAndClampsPixels) {
  // The chart's list held four peaks from an earlier search; two are found now.
  std::vector<ChartPeakInfo> chart(4);
  for (ChartPeakInfo& entry : chart) {
    entry.m_nPixel = 7;
    entry.m_dCenterWave = 123.0;
  }
  const std::vector<PeakInfo> found = {Peak(30, 430.0, 2.0), Peak(250, 650.0, 4.0)};

  CopyPeaksToChart(found, {false, true, false}, 201, chart);
  ASSERT_EQ(chart.size(), 4u);  // the list never shrinks
  EXPECT_EQ(chart[0].m_nPixel, 30);
  EXPECT_EQ(chart[0].m_dPeakWave, 430.0);
  EXPECT_EQ(chart[0].m_dFwhm, 2.0);
  EXPECT_EQ(chart[0].m_dLeftWave, 429.0);
  EXPECT_EQ(chart[0].m_dRightWave, 431.0);
  EXPECT_EQ(chart[0].m_dLevel, 50.0);
  EXPECT_EQ(chart[0].m_dCenterWave, 123.0);  // no CWL shown: the old centre stays
  EXPECT_EQ(chart[1].m_nPixel, 200);         // clamped into the curve
  EXPECT_EQ(chart[2].m_nPixel, 0);           // the end of the list for the chart
  EXPECT_EQ(chart[3].m_nPixel, 0);

  // Without FWHM the width reads -1; with CWL the centre lies between the crossings.
  CopyPeaksToChart(found, {false, false, true}, 201, chart);
  EXPECT_EQ(chart[0].m_dFwhm, kHiddenFwhm);
  EXPECT_EQ(chart[0].m_dCenterWave, 430.0);

  // More found than listed: the list grows, new entries start from zero.
  std::vector<ChartPeakInfo> empty;
  CopyPeaksToChart(found, {true, false, false}, 201, empty);
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1].m_dCenterWave, 0.0);
}

TEST(ViewPeaks, AllFlagsOffEmptiesTheChartsList) {
  const TwoPeaks curve;
  std::vector<PeakInfo> found = {Peak(3, 1, 1)};
  std::vector<ChartPeakInfo> chart(3);
  chart[0].m_nPixel = 5;
  SearchViewPeaks(Search(curve, {}), found, chart);
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(chart.empty());
}

TEST(ViewPeaks, FwhmFindsBothPeaksAndAZoomKeepsOnlyTheVisibleOne) {
  const TwoPeaks curve;
  std::vector<PeakInfo> found;
  std::vector<ChartPeakInfo> chart;
  SearchViewPeaks(Search(curve, {false, true, false}), found, chart);
  ASSERT_EQ(found.size(), 2u);
  ASSERT_GE(chart.size(), 2u);
  EXPECT_EQ(chart[0].m_nPixel, 50);
  EXPECT_EQ(chart[0].m_dPeakWave, 450.0);
  EXPECT_NEAR(chart[0].m_dFwhm, 6.0, 0.2);
  EXPECT_EQ(chart[1].m_dPeakWave, 550.0);
  // The base is the floor: half height lies halfway between the floor and the top.
  EXPECT_NEAR(chart[1].m_dLevel, 100.0 + 200.0, 1.0);

  // Only the second peak's half of the curve visible: the next search lists it alone.
  SearchViewPeaks(Search(curve, {false, true, false}, {120, 200}), found, chart);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(chart[0].m_dPeakWave, 550.0);
  EXPECT_EQ(chart[1].m_nPixel, 0);
}

TEST(ViewPeaks, CwlAloneGivesTheHighestVisiblePeakWithItsCentre) {
  const TwoPeaks curve;
  std::vector<PeakInfo> found;
  std::vector<ChartPeakInfo> chart;
  SearchViewPeaks(Search(curve, {false, false, true}), found, chart);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(chart[0].m_dPeakWave, 450.0);
  EXPECT_NEAR(chart[0].m_dCenterWave, 450.0, 0.05);
  EXPECT_EQ(chart[0].m_dFwhm, kHiddenFwhm);
}

TEST(ViewPeaks, ARangeOutsideTheArraysIsClampedAndNoCurveListsNothing) {
  const TwoPeaks curve;
  std::vector<PeakInfo> found;
  std::vector<ChartPeakInfo> chart;
  SearchViewPeaks(Search(curve, {false, true, false}, {-500, 99999}), found, chart);
  EXPECT_EQ(found.size(), 2u);

  ViewPeakSearch none = Search(curve, {false, true, false});
  none.points = 0;
  SearchViewPeaks(none, found, chart);
  EXPECT_TRUE(found.empty());
  ASSERT_FALSE(chart.empty());
  EXPECT_EQ(chart[0].m_nPixel, 0);

  // More points claimed than the arrays hold: nothing is read past them.
  ViewPeakSearch tooMany = Search(curve, {false, true, false});
  tooMany.points = 5000;
  SearchViewPeaks(tooMany, found, chart);
  EXPECT_TRUE(found.empty());
}

TEST(ViewPeaks, PeaksSearchedInNmStandOnTheCurveInTheUnitShown) {
  // The search runs on wavelengths; the chart takes the peaks in the axis's unit, where the
  // markers are placed at the serie's points and the bars between the converted crossings.
  const TwoPeaks curve;
  struct Case {
    XAxisUnit unit;
    double peak;  // the 450 nm peak in the unit
    double fwhm;  // its 6 nm width in the unit, near 450 nm
  };
  const Case cases[] = {
      {XAxisUnit::Nm, 450.0, 6.0},
      {XAxisUnit::Um, 0.450, 0.006},
      {XAxisUnit::Pixel, 51.0, 6.0},  // 1-based, one pixel per nm
      {XAxisUnit::Wavenumber, 1e7 / 450.0, 1e7 / 447.0 - 1e7 / 453.0},
      {XAxisUnit::FrequencyGHz, 299792458.0 / 450.0, 299792458.0 / 447.0 - 299792458.0 / 453.0},
      {XAxisUnit::RamanShift, 1e7 / 400.0 - 1e7 / 450.0, 1e7 / 447.0 - 1e7 / 453.0},
  };
  for (const Case& c : cases) {
    ViewPeakSearch search = Search(curve, {false, true, true});
    search.display.m_bShowCWL = false;
    search.chartUnit = ToInt(c.unit);
    search.incidentNm = 400.0;
    std::vector<PeakInfo> found;
    std::vector<ChartPeakInfo> chart;
    SearchViewPeaks(search, found, chart);
    ASSERT_EQ(found.size(), 2u) << ToInt(c.unit);
    // The view's own list keeps the wavelengths.
    EXPECT_EQ(found[0].m_dPeakWave, 450.0);
    EXPECT_NEAR(chart[0].m_dPeakWave, c.peak, 1e-9) << ToInt(c.unit);
    // The search measures the 6 nm width within 0.2 nm.
    EXPECT_NEAR(chart[0].m_dFwhm, c.fwhm, c.fwhm * 0.2 / 6.0) << ToInt(c.unit);
    EXPECT_NEAR(chart[0].m_dFwhm, std::fabs(chart[0].m_dRightWave - chart[0].m_dLeftWave), 1e-9);
    // The crossings lie on either side of the peak in the unit.
    EXPECT_LT((chart[0].m_dLeftWave - c.peak) * (chart[0].m_dRightWave - c.peak), 0.0) << ToInt(c.unit);
  }
}

TEST(ViewPeaks, APeakWithoutAWidthKeepsItsZerosInEveryUnit) {
  PeakInfo narrow;
  narrow.m_nPixel = 4;
  narrow.m_dPeakWave = 500.0;
  const std::vector<double> grid = {496.0, 497.0, 498.0, 499.0, 500.0, 501.0};
  for (int unit = 0; unit < kXAxisUnitCount; ++unit) {
    const std::vector<PeakInfo> peaks = PeaksInUnit(std::vector<PeakInfo>{narrow}, unit, grid, 400.0);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].m_dFwhm, 0.0) << unit;
    EXPECT_EQ(peaks[0].m_dLeftWave, 0.0) << unit;
    EXPECT_EQ(peaks[0].m_dRightWave, 0.0) << unit;
  }
  EXPECT_EQ(PeaksInUnit(std::vector<PeakInfo>{narrow}, ToInt(XAxisUnit::Pixel), grid, 0.0)[0].m_dPeakWave, 5.0);
  // A unit outside the set leaves the peak in nm.
  EXPECT_EQ(PeaksInUnit(std::vector<PeakInfo>{narrow}, 9, grid, 0.0)[0].m_dPeakWave, 500.0);
}
