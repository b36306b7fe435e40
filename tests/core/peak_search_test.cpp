#include "core/peak_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// FWHM = 2 * sqrt(2 * ln 2) * sigma.
const double FWHM_PER_SIGMA = 2.0 * std::sqrt(2.0 * std::log(2.0));

struct Gaussian {
  double centre;  // in x units
  double fwhm;    // in x units
  double height;
};

struct Spectrum {
  std::vector<double> x;
  std::vector<double> y;
  std::vector<Gaussian> peaks;  // the model the samples were taken from, if any
  double step = 1.0;

  int Last() const { return static_cast<int>(y.size()) - 1; }

  double Model(double at) const {
    double sum = 0.0;
    for (const Gaussian& g : peaks) {
      const double sigma = g.fwhm / FWHM_PER_SIGMA;
      sum += g.height * std::exp(-(at - g.centre) * (at - g.centre) / (2.0 * sigma * sigma));
    }
    return sum;
  }
};

// n samples at x = x0 + step * i (step may be negative) of a sum of Gaussians.
Spectrum Gaussians(int n, double x0, double step, std::vector<Gaussian> peaks) {
  Spectrum s;
  s.peaks = std::move(peaks);
  s.step = step;
  for (int i = 0; i < n; ++i) {
    s.x.push_back(x0 + step * i);
    s.y.push_back(s.Model(s.x.back()));
  }
  return s;
}

// Samples at x = 400 + i with the given values.
Spectrum Samples(std::vector<double> y) {
  Spectrum s;
  for (std::size_t i = 0; i < y.size(); ++i) s.x.push_back(400.0 + static_cast<double>(i));
  s.y = std::move(y);
  return s;
}

// Where the model curve first falls to level going from centre toward lower indices (side -1) or
// higher indices (side +1): the true half-height point that the sampled search approximates.
double ModelCrossing(const Spectrum& s, double centre, double level, int side) {
  const double direction = side * (s.step > 0 ? 1.0 : -1.0);
  double inside = centre;
  double outside = centre;
  while (s.Model(outside) > level) {
    inside = outside;
    outside += direction * std::fabs(s.step) * 0.25;
  }
  for (int k = 0; k < 100; ++k) {
    const double middle = (inside + outside) * 0.5;
    (s.Model(middle) > level ? inside : outside) = middle;
  }
  return (inside + outside) * 0.5;
}

// The base level the views pass: the range minimum, raised to 0 when negative.
double ViewBase(const Spectrum& s, int from, int to) {
  int index = 0;
  double minimum = 0.0;
  EXPECT_TRUE(FindMinimum(s.y, from, to, index, minimum));
  return minimum < 0.0 ? 0.0 : minimum;
}

std::vector<PeakInfo> Peaks(const Spectrum& s, const PeakSearchParams& params = {}) {
  std::vector<PeakInfo> peaks;
  EXPECT_EQ(FindPeaks(s.x, s.y, 0, s.Last(), ViewBase(s, 0, s.Last()), params, peaks), 1);
  return peaks;
}

// A peak's width fields: the edges at the model's half-height points and the width between them,
// or all three 0.
void ExpectWidth(const Spectrum& s, const PeakInfo& p, bool hasWidth, double tolerance) {
  if (!hasWidth) {
    EXPECT_EQ(p.m_dFwhm, 0.0);
    EXPECT_EQ(p.m_dLeftWave, 0.0);
    EXPECT_EQ(p.m_dRightWave, 0.0);
    return;
  }
  const double left = ModelCrossing(s, p.m_dPeakWave, p.m_dLevel, -1);
  const double right = ModelCrossing(s, p.m_dPeakWave, p.m_dLevel, +1);
  EXPECT_NEAR(p.m_dLeftWave, left, tolerance);
  EXPECT_NEAR(p.m_dRightWave, right, tolerance);
  EXPECT_NEAR(p.m_dFwhm, std::fabs(right - left), 2.0 * tolerance);
  EXPECT_DOUBLE_EQ(p.m_dFwhm, std::fabs(p.m_dRightWave - p.m_dLeftWave));
}

// Edges and width agree: all three 0 when the width is not valid.
void ExpectConsistentEdges(const PeakInfo& p) {
  if (p.m_dFwhm == 0.0) {
    EXPECT_EQ(p.m_dLeftWave, 0.0);
    EXPECT_EQ(p.m_dRightWave, 0.0);
  } else {
    EXPECT_DOUBLE_EQ(p.m_dFwhm, std::fabs(p.m_dRightWave - p.m_dLeftWave));
  }
}

TEST(PeakSearch, FindsPeaksAndWidthsOfSyntheticSpectra) {
  struct ExpectedPeak {
    double peakWave;
    bool hasWidth;
    double fwhm;  // of the isolated Gaussian, when it has one; 0 for overlapping peaks
  };
  struct Case {
    const char* name;
    Spectrum spectrum;
    std::vector<ExpectedPeak> expected;
    double edgeTolerance;  // of the linear interpolation between samples
  };
  const Case cases[] = {
      {"single Gaussian, nm", Gaussians(801, 400.0, 0.5, {{600.0, 10.0, 1000.0}}), {{600.0, true, 10.0}}, 0.005},
      {"two close peaks with a dip below half height",
       Gaussians(801, 400.0, 0.5, {{595.0, 5.0, 1000.0}, {605.0, 5.0, 600.0}}),
       {{595.0, true, 0.0}, {605.0, true, 0.0}},
       0.005},
      // The dip stays above both half levels, so neither peak has a crossing on its inner side.
      {"two merged peaks", Gaussians(801, 400.0, 0.5, {{597.0, 5.0, 1000.0}, {603.0, 5.0, 900.0}}),
       {{597.0, false, 0.0}, {603.0, false, 0.0}},
       0.0},
      {"x in micrometres", Gaussians(801, 0.4, 0.0005, {{0.6, 0.01, 1000.0}}), {{0.6, true, 0.01}}, 5e-6},
      {"descending wavenumber axis", Gaussians(801, 25000.0, -5.0, {{23000.0, 100.0, 1000.0}}),
       {{23000.0, true, 100.0}},
       0.05},
      // The right half-height point lies beyond the last sample.
      {"peak cut at the range edge", Gaussians(801, 400.0, 0.5, {{797.0, 10.0, 1000.0}}), {{797.0, false, 0.0}}, 0.0},
      {"two peaks well apart", Gaussians(801, 400.0, 0.5, {{500.0, 8.0, 1000.0}, {700.0, 8.0, 300.0}}),
       {{500.0, true, 8.0}, {700.0, true, 8.0}},
       0.005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Spectrum& s = c.spectrum;
    const double base = ViewBase(s, 0, s.Last());
    const std::vector<PeakInfo> peaks = Peaks(s);
    ASSERT_EQ(peaks.size(), c.expected.size());
    for (std::size_t i = 0; i < peaks.size(); ++i) {
      SCOPED_TRACE(i);
      const PeakInfo& p = peaks[i];
      const ExpectedPeak& e = c.expected[i];
      EXPECT_EQ(p.m_dPeakWave, s.x[static_cast<std::size_t>(p.m_nPixel)]);
      EXPECT_NEAR(p.m_dPeakWave, e.peakWave, 1e-9);
      EXPECT_NEAR(p.m_dLevel, base + (s.Model(e.peakWave) - base) * 0.5, 1e-9);
      EXPECT_EQ(p.m_dCenterWave, 0.0);
      ExpectWidth(s, p, e.hasWidth, c.edgeTolerance);
      if (e.fwhm != 0.0) {
        EXPECT_NEAR(p.m_dFwhm, e.fwhm, 2.0 * c.edgeTolerance);
      }
    }
  }
}

TEST(PeakSearch, LeftEdgeOfADescendingAxisHasTheLargerX) {
  const Spectrum s = Gaussians(801, 25000.0, -5.0, {{23000.0, 100.0, 1000.0}});
  const std::vector<PeakInfo> peaks = Peaks(s);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_NEAR(peaks[0].m_dLeftWave, 23050.0, 0.05);
  EXPECT_NEAR(peaks[0].m_dRightWave, 22950.0, 0.05);
}

TEST(PeakSearch, SearchGoesOnPastAOneSampleGap) {
  // Two high peaks with a single sample between their runs at the first threshold, and a low peak
  // further right that only the third pass (threshold 200) reaches.
  std::vector<double> y(300, 0.0);
  y[99] = 900.0, y[100] = 1000.0, y[101] = 900.0;
  y[102] = 450.0, y[103] = 450.0, y[104] = 450.0;
  y[105] = 880.0, y[106] = 980.0, y[107] = 880.0;
  y[199] = 250.0, y[200] = 300.0, y[201] = 250.0;
  const Spectrum s = Samples(y);
  const std::vector<PeakInfo> peaks = Peaks(s);
  ASSERT_EQ(peaks.size(), 3u);
  struct Expected {
    int pixel;
    double level, left, right;
  };
  const Expected expected[] = {
      {100, 500.0, 498.0 + 500.0 / 900.0, 502.0 - 50.0 / 450.0},
      {106, 490.0, 504.0 + 40.0 / 430.0, 508.0 - 490.0 / 880.0},
      {200, 150.0, 598.0 + 150.0 / 250.0, 602.0 - 150.0 / 250.0},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(peaks[i].m_nPixel, expected[i].pixel);
    EXPECT_DOUBLE_EQ(peaks[i].m_dLevel, expected[i].level);
    EXPECT_NEAR(peaks[i].m_dLeftWave, expected[i].left, 1e-9);
    EXPECT_NEAR(peaks[i].m_dRightWave, expected[i].right, 1e-9);
    EXPECT_NEAR(peaks[i].m_dFwhm, expected[i].right - expected[i].left, 1e-9);
  }
}

TEST(PeakSearch, KeepsTheTenHighestOfTwelvePeaksHighestFirst) {
  std::vector<Gaussian> twelve;
  // Heights in a shuffled order so that sorting is seen.
  const double heights[] = {700.0, 1000.0, 460.0, 880.0, 340.0, 940.0, 520.0, 820.0, 400.0, 760.0, 580.0, 640.0};
  for (int k = 0; k < 12; ++k) twelve.push_back({450.0 + 25.0 * k, 4.0, heights[k]});
  const Spectrum s = Gaussians(801, 400.0, 0.5, twelve);
  const std::vector<PeakInfo> peaks = Peaks(s);
  ASSERT_EQ(peaks.size(), static_cast<std::size_t>(MAX_PEAKS));
  const double expectedTops[] = {1000.0, 940.0, 880.0, 820.0, 760.0, 700.0, 640.0, 580.0, 520.0, 460.0};
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(s.y[static_cast<std::size_t>(peaks[i].m_nPixel)], expectedTops[i], 1e-6);
    EXPECT_NEAR(peaks[i].m_dFwhm, 4.0, 0.01);
  }
}

TEST(PeakSearch, ProminenceAndHeightThresholds) {
  // A high peak over a zero baseline, then a plateau at 90 carrying a bump: the bump is measured
  // against the plateau, the higher of its two side minima.
  auto withBump = [](double bumpTop) {
    Spectrum s = Gaussians(801, 400.0, 0.5, {{450.0, 8.0, 1000.0}});
    for (std::size_t i = 400; i < s.y.size(); ++i) s.y[i] = 90.0;
    s.y[599] = s.y[601] = (90.0 + bumpTop) / 2.0;
    s.y[600] = bumpTop;
    return s;
  };
  struct Case {
    const char* name;
    Spectrum spectrum;
    PeakSearchParams params;
    std::size_t expectedCount;
  };
  const Case cases[] = {
      {"bump 40 above the plateau is dropped", withBump(130.0), {}, 1},
      {"bump 60 above the plateau stays", withBump(150.0), {}, 2},
      {"a lower prominence keeps the small bump", withBump(130.0), TRANSMISSIVITY_PEAK_PARAMS, 2},
      // The bump rises 60 above the base of 90, less than a minimum height of 61.
      {"minimum height above the base", withBump(150.0), {50.0, 61.0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PeakInfo> peaks;
    ASSERT_EQ(FindPeaks(c.spectrum.x, c.spectrum.y, 0, c.spectrum.Last(), 90.0, c.params, peaks), 1);
    ASSERT_EQ(peaks.size(), c.expectedCount);
    EXPECT_EQ(peaks[0].m_nPixel, 100);
    if (c.expectedCount == 2) {
      EXPECT_EQ(peaks[1].m_nPixel, 600);
    }
  }
}

TEST(PeakSearch, RunsTouchingTheRangeEndsAreNotPeaks) {
  // A peak cut by the start of the range and one cut by its end; only the middle one is found.
  const Spectrum s = Gaussians(801, 400.0, 0.5, {{400.5, 10.0, 1000.0}, {600.0, 10.0, 800.0}, {799.5, 10.0, 900.0}});
  const std::vector<PeakInfo> peaks = Peaks(s);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].m_dPeakWave, 600.0);

  std::vector<int> crossings;
  FindThresholdCrossings(std::vector<double>{5, 5, 0, 0, 5, 0, 5, 5}, 0, 7, 1.0, crossings);
  EXPECT_EQ(crossings, (std::vector<int>{3, 5}));
}

TEST(PeakSearch, FlatRangeGivesNoPeaks) {
  const Spectrum s = Samples(std::vector<double>(100, 42.0));
  std::vector<PeakInfo> peaks{PeakInfo{}};
  EXPECT_EQ(FindPeaks(s.x, s.y, 0, s.Last(), 42.0, {}, peaks), 1);
  EXPECT_TRUE(peaks.empty());
}

TEST(PeakSearch, SearchesOnlyTheGivenRangeAndClampsItToTheArrays) {
  const Spectrum s = Gaussians(801, 400.0, 0.5, {{500.0, 8.0, 1000.0}, {700.0, 8.0, 300.0}});
  std::vector<PeakInfo> peaks;
  // [500, 800] holds only the small peak.
  ASSERT_EQ(FindPeaks(s.x, s.y, 500, 800, 0.0, {}, peaks), 1);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].m_dPeakWave, 700.0);
  // Indices beyond the arrays (a visible range wider than the grid) search what lies inside.
  ASSERT_EQ(FindPeaks(s.x, s.y, -50, 5000, 0.0, {}, peaks), 1);
  ASSERT_EQ(peaks.size(), 2u);
  EXPECT_EQ(peaks[0].m_dPeakWave, 500.0);
  ASSERT_EQ(FindMainPeak(s.x, s.y, -50, 5000, 0.0, {}, peaks), 1);
  EXPECT_EQ(peaks[0].m_dPeakWave, 500.0);
}

TEST(PeakSearch, UnusableArraysGiveZeroAndAnEmptyList) {
  const std::vector<double> empty;
  const std::vector<double> three{1.0, 5.0, 1.0};
  const std::vector<double> two{1.0, 2.0};
  std::vector<PeakInfo> peaks{PeakInfo{}};
  EXPECT_EQ(FindPeaks(empty, empty, 0, 0, 0.0, {}, peaks), 0);
  EXPECT_TRUE(peaks.empty());
  peaks.resize(1);
  EXPECT_EQ(FindPeaks(two, three, 0, 2, 0.0, {}, peaks), 0);
  EXPECT_TRUE(peaks.empty());
  EXPECT_EQ(FindMainPeak(two, three, 0, 2, 0.0, {}, peaks), 0);
  EXPECT_EQ(FindMainPeak(empty, empty, 0, 0, 0.0, {}, peaks), 0);
  EXPECT_TRUE(peaks.empty());
}

TEST(PeakSearch, SamplesThatAreNotANumberMakeNoPeaks) {
  Spectrum s = Gaussians(801, 400.0, 0.5, {{500.0, 8.0, 1000.0}, {700.0, 8.0, 300.0}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const std::size_t i : {50u, 195u, 300u, 598u, 650u}) s.y[i] = nan;
  std::vector<PeakInfo> peaks;
  ASSERT_EQ(FindPeaks(s.x, s.y, 0, s.Last(), 0.0, {}, peaks), 1);
  ASSERT_EQ(peaks.size(), 2u);
  EXPECT_EQ(peaks[0].m_dPeakWave, 500.0);
  EXPECT_EQ(peaks[1].m_dPeakWave, 700.0);
  for (const PeakInfo& p : peaks) {
    EXPECT_TRUE(std::isfinite(p.m_dLevel));
    EXPECT_TRUE(std::isfinite(p.m_dFwhm));
  }
}

TEST(MainPeak, MeasuresTheHighestPeakWithItsCentre) {
  struct Case {
    const char* name;
    Spectrum spectrum;
    double peakWave;
    double fwhm;    // 0: no valid width
    double centre;  // 0: no valid width
    double tolerance;
  };
  const Case cases[] = {
      {"single Gaussian, nm", Gaussians(801, 400.0, 0.5, {{600.0, 10.0, 1000.0}}), 600.0, 10.0, 600.0, 0.01},
      {"x in micrometres", Gaussians(801, 0.4, 0.0005, {{0.6, 0.01, 1000.0}}), 0.6, 0.01, 0.6, 1e-5},
      {"Raman shift around zero", Gaussians(801, -100.0, 0.25, {{0.0, 6.0, 1000.0}}), 0.0, 6.0, 0.0, 0.01},
      {"descending wavenumber axis", Gaussians(801, 25000.0, -5.0, {{23000.0, 100.0, 1000.0}}), 23000.0, 100.0,
       23000.0, 0.1},
      {"peak cut at the range edge", Gaussians(801, 400.0, 0.5, {{797.0, 10.0, 1000.0}}), 797.0, 0.0, 0.0, 0.0},
      {"peak cut at the range start", Gaussians(801, 400.0, 0.5, {{402.0, 10.0, 1000.0}}), 402.0, 0.0, 0.0, 0.0},
      // A second peak above half the main one: the outermost crossings span both. The right edge
      // is where the 800 peak falls to 500, 10 / 2 * sqrt(log2(1.6)) beyond its centre.
      {"outermost crossings", Gaussians(801, 400.0, 0.5, {{500.0, 10.0, 1000.0}, {700.0, 10.0, 800.0}}), 500.0,
       704.1173 - 495.0, (704.1173 + 495.0) / 2, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Spectrum& s = c.spectrum;
    std::vector<PeakInfo> peaks;
    ASSERT_EQ(FindMainPeak(s.x, s.y, 0, s.Last(), ViewBase(s, 0, s.Last()), {}, peaks), 1);
    ASSERT_EQ(peaks.size(), 1u);
    const PeakInfo& p = peaks[0];
    EXPECT_EQ(p.m_dPeakWave, s.x[static_cast<std::size_t>(p.m_nPixel)]);
    EXPECT_NEAR(p.m_dPeakWave, c.peakWave, 1e-9);
    EXPECT_NEAR(p.m_dLevel, 500.0, 1e-6);
    EXPECT_NEAR(p.m_dFwhm, c.fwhm, c.tolerance);
    EXPECT_NEAR(p.m_dCenterWave, c.centre, c.tolerance);
    ExpectConsistentEdges(p);
  }
}

TEST(MainPeak, ExactSamplesAtTheHalfLevelAndTheHeightTest) {
  // The half level 5 falls exactly on samples 1 and 5.
  const Spectrum s = Samples({0.0, 5.0, 8.0, 10.0, 8.0, 5.0, 0.0});
  std::vector<PeakInfo> peaks;
  ASSERT_EQ(FindMainPeak(s.x, s.y, 0, 7, 0.0, {}, peaks), 1);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].m_nPixel, 3);
  EXPECT_DOUBLE_EQ(peaks[0].m_dLeftWave, 401.0);
  EXPECT_DOUBLE_EQ(peaks[0].m_dRightWave, 405.0);
  EXPECT_DOUBLE_EQ(peaks[0].m_dFwhm, 4.0);
  EXPECT_DOUBLE_EQ(peaks[0].m_dCenterWave, 403.0);

  // 10 above a base of 0 is below a minimum height of 11.
  EXPECT_EQ(FindMainPeak(s.x, s.y, 0, 7, 0.0, {50.0, 11.0}, peaks), 0);
  EXPECT_TRUE(peaks.empty());
}

TEST(PeakSearchHelpers, MinimumMaximumAndNearestIndex) {
  const std::vector<double> y{3.0, 1.0, 4.0, 1.0, 5.0, 9.0, 2.0, 9.0};
  int index = -1;
  double value = 0.0;
  ASSERT_TRUE(FindMinimum(y, 0, 7, index, value));
  EXPECT_EQ(index, 1);  // the first of equal values
  ASSERT_TRUE(FindMaximum(y, 0, 8, index, value));
  EXPECT_EQ(index, 5);
  ASSERT_TRUE(FindMaximum(y, 0, 5, index, value));  // to excluded
  EXPECT_EQ(index, 4);
  ASSERT_TRUE(FindMinimum(y, 4, 6, index, value));  // to included
  EXPECT_EQ(index, 6);
  ASSERT_TRUE(FindMinimum(y, 5, 5, index, value));
  EXPECT_EQ(index, 5);
  ASSERT_TRUE(FindMaximum(y, 5, 5, index, value));
  EXPECT_EQ(index, 5);
  ASSERT_TRUE(FindMinimum(y, 6, 2, index, value));  // from > to
  EXPECT_EQ(index, 6);
  EXPECT_EQ(value, 2.0);
  const std::vector<double> empty;
  EXPECT_FALSE(FindMinimum(empty, 0, 0, index, value));
  EXPECT_FALSE(FindMaximum(empty, 0, 0, index, value));

  EXPECT_EQ(FindNearestIndex(std::vector<double>{499.0, 501.0}, 500.0), 0);
  EXPECT_EQ(FindNearestIndex(std::vector<double>{400.0, 500.0, 600.0}, 540.0), 1);
  EXPECT_EQ(FindNearestIndex(empty, 500.0), 0);
}

TEST(PeakSearchHelpers, NeighbourPeaks) {
  std::vector<PeakInfo> peaks(4);
  peaks[0].m_nPixel = 300;
  peaks[1].m_nPixel = 100;
  peaks[2].m_nPixel = 500;
  peaks[3].m_nPixel = 200;
  EXPECT_EQ(FindNeighbourPeak(peaks, 0, PeakSide::Left), 3);
  EXPECT_EQ(FindNeighbourPeak(peaks, 0, PeakSide::Right), 2);
  EXPECT_EQ(FindNeighbourPeak(peaks, 1, PeakSide::Left), -1);
  EXPECT_EQ(FindNeighbourPeak(peaks, 2, PeakSide::Right), -1);
  EXPECT_EQ(FindNeighbourPeak(peaks, 4, PeakSide::Left), -1);
  EXPECT_EQ(FindNeighbourPeak(peaks, -1, PeakSide::Right), -1);
}

}  // namespace
