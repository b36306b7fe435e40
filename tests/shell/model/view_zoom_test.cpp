#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shell/model/view_zoom.h"
#include "views/model/x_axis_unit.h"

namespace {

constexpr double kTol = 1e-9;

// A grid from `first` to `last` nm in `count` evenly spaced points.
std::vector<double> Grid(double first, double last, int count) {
  std::vector<double> grid;
  for (int i = 0; i < count; ++i) grid.push_back(first + (last - first) * i / (count - 1));
  return grid;
}

std::vector<double> Wavenumbers(const std::vector<double>& nm) {
  std::vector<double> shown;
  for (const double w : nm) shown.push_back(1.0e7 / w);
  return shown;
}

std::vector<double> Pixels(size_t count) {
  std::vector<double> shown;
  for (size_t i = 0; i < count; ++i) shown.push_back(static_cast<double>(i + 1));
  return shown;
}

void ExpectRange(const std::optional<ChartRange>& range, double lo, double hi, double tol = kTol) {
  ASSERT_TRUE(range.has_value());
  EXPECT_NEAR(range->minValue, lo, tol);
  EXPECT_NEAR(range->maxValue, hi, tol);
}

}  // namespace

TEST(ViewZoom, ZoomXClosesInOnTheCursorOrTheMiddle) {
  ExpectRange(ZoomXRange({400, 800}, 500), 410, 770);
  ExpectRange(ZoomXRange({400, 800}, 400), 440, 760);  // the cursor on the edge is not inside
  ExpectRange(ZoomXRange({400, 800}, 900), 440, 760);
  EXPECT_FALSE(ZoomXRange({400, 404}, 402));
  EXPECT_FALSE(ZoomXRange({400, 405}, 402));
  EXPECT_FALSE(ZoomXRange({800, 400}, 500));
  ExpectRange(ZoomXRange({400, 405.5}, 401), 400.1, 405.05);
  // In µm the least width is 5 nm: a whole curve of 0.2 .. 1.1 µm zooms, 4 nm does not.
  ExpectRange(ZoomXRange({0.2, 1.1}, 0.5, ZoomXMinWidth(ToInt(XAxisUnit::Um))), 0.23, 1.04);
  EXPECT_FALSE(ZoomXRange({0.5, 0.504}, 0.502, ZoomXMinWidth(ToInt(XAxisUnit::Um))));
  EXPECT_EQ(ZoomXMinWidth(ToInt(XAxisUnit::Nm)), 5.0);
  EXPECT_EQ(ZoomXMinWidth(ToInt(XAxisUnit::Wavenumber)), 5.0);
}

TEST(ViewZoom, ZoomYRaisesTheBottomToTheLowestVisibleValueInTheUnitShown) {
  const std::vector<double> nm = Grid(300, 900, 7);  // 300, 400, ..., 900
  const std::vector<double> values = {500, 40, 30, 80, 20, 10, 90};
  // In nm: the points strictly inside 350..750 are 400, 500, 600 and 700 (values 40, 30, 80, 20);
  // the first value (500) starts the search.
  ExpectRange(ZoomYRange({350, 750}, {0, 1000}, nm, values), 20, 1000 - 0.2 * 980);

  // The same curve shown as wavenumbers: the X range is compared with the shown X.
  const std::vector<double> shown = Wavenumbers(nm);
  // 1e7/650 .. 1e7/450 holds the points at 500 and 600 nm (values 30 and 80).
  ExpectRange(ZoomYRange({1.0e7 / 650, 1.0e7 / 450}, {0, 1000}, shown, values), 30, 1000 - 0.2 * 970);
  // In nm that range would hold no point, leaving the first value.
  ExpectRange(ZoomYRange({1.0e7 / 650, 1.0e7 / 450}, {0, 1000}, nm, values), 500, 1000 - 0.2 * 500);
}

TEST(ViewZoom, ZoomYNeverTurnsTheAxisUpsideDown) {
  const std::vector<double> nm = Grid(300, 900, 7);
  const std::vector<double> high = {2000, 2500, 3000, 2200, 2100, 2050, 2400};
  EXPECT_FALSE(ZoomYRange({350, 750}, {0, 1000}, nm, high));
  EXPECT_FALSE(ZoomYRange({350, 750}, {0, 2000}, nm, high));
  // Without points the bottom goes to 0.
  ExpectRange(ZoomYRange({350, 750}, {-50, 1000}, {}, {}), 0, 800);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ExpectRange(ZoomYRange({350, 750}, {0, 1000}, nm, std::vector<double>{nan, 40, nan, 80, 20, 10, 90}), 0, 800);
}

TEST(ViewZoom, BestXClipsTheCurveTo100To1500Nm) {
  const std::vector<double> inside = Grid(180, 1100, 2048);
  ExpectRange(BestXRange(inside, inside), 180, 1100);
  const std::vector<double> wide = Grid(50, 2000, 3001);
  ExpectRange(BestXRange(wide, wide), 100, 1500);
  // A descending grid gives the same range, never a minimum above the maximum.
  const std::vector<double> descending(inside.rbegin(), inside.rend());
  ExpectRange(BestXRange(descending, descending), 180, 1100);
  // A curve wholly outside the bounds keeps its own range.
  const std::vector<double> infrared = Grid(1600, 2500, 512);
  ExpectRange(BestXRange(infrared, infrared), 1600, 2500);
  EXPECT_FALSE(BestXRange({}, {}));
}

TEST(ViewZoom, BestXConvertsTheBoundsToTheUnitShown) {
  const std::vector<double> wide = Grid(50, 2000, 3901);  // 0.5 nm steps: 100 and 1500 are points
  ExpectRange(BestXRange(wide, Wavenumbers(wide)), 1.0e7 / 1500, 1.0e7 / 100, 1e-6);
  // Pixel numbers: 100 nm is point 100 (pixel 101), 1500 nm point 2900 (pixel 2901).
  ExpectRange(BestXRange(wide, Pixels(wide.size())), 101, 2901);
  // Between two points the shown X is interpolated.
  const std::vector<double> coarse = {90, 110, 130};
  ExpectRange(BestXRange(coarse, Pixels(3)), 1.5, 3);
  // In um.
  std::vector<double> um;
  for (const double w : wide) um.push_back(w / 1000.0);
  ExpectRange(BestXRange(wide, um), 0.1, 1.5);
}

TEST(ViewZoom, BestYWidensTheVisibleExtremesByATenth) {
  ExpectRange(BestYRange(100, 1100), 0, 1200);
  ExpectRange(BestYRange(-10, 10), -12, 12);
  EXPECT_FALSE(BestYRange(0, 0));
  EXPECT_FALSE(BestYRange(5, 5));
  EXPECT_FALSE(BestYRange(std::numeric_limits<double>::quiet_NaN(), 1));
  // Values near the ends of the doubles: the margins without overflow, ending at the largest.
  ExpectRange(BestYRange(-1e308, 1e308), -1.2e308, 1.2e308, 1e295);
  ExpectRange(BestYRange(0, 1e308), -1e307, 1.1e308, 1e295);
  constexpr double kLargest = std::numeric_limits<double>::max();
  ExpectRange(BestYRange(-1.7e308, 1.7e308), -kLargest, kLargest, 0.0);
  EXPECT_FALSE(BestYRange(-std::numeric_limits<double>::infinity(), 1));
}
