#include "views/model/chromaticity_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A diagram of 735 x 834 pixels at (50, 100): one pixel per 0.001 of x and of y.
constexpr ViewRect kRect{50, 100, 735, 834};

bool InsideLocus(double x, double y) {
  const CDiagramRegion region = LocusRegion(kRect);
  return region.Contains(*ChromaticityToPixel(x, y, kRect));
}

}  // namespace

TEST(ChromaticityDiagram, ChromaticitiesMapIntoTheRectangleTruncated) {
  EXPECT_EQ(ChromaticityToPixel(0.0, 0.834, kRect), (DiagramPoint{50, 100}));
  EXPECT_EQ(ChromaticityToPixel(0.7345, 0.0005, kRect), (DiagramPoint{784, 933}));
  EXPECT_EQ(ChromaticityToPixel(0.3127, 0.3295, kRect), (DiagramPoint{362, 604}));
  // Nothing to draw for a chromaticity that is not a number.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(ChromaticityToPixel(nan, 0.3, kRect));
  EXPECT_FALSE(ChromaticityToPixel(0.3, std::numeric_limits<double>::infinity(), kRect));
  EXPECT_FALSE(IsMarkableChromaticity(nan, 0.3));
  EXPECT_FALSE(IsMarkableChromaticity(0.85, 0.3));
  EXPECT_FALSE(IsMarkableChromaticity(0.3, -0.01));
  EXPECT_TRUE(IsMarkableChromaticity(0.8, 0.9));
}

TEST(ChromaticityDiagram, TheLocusAndThePurpleLineBoundTheRegion) {
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {0.3127, 0.3290, true},  // D65
      {0.4476, 0.4074, true},  // illuminant A
      {0.1, 0.7, true},        // deep green, inside the locus's left flank
      {0.45, 0.2, true},       // purple, just above the purple line
      {0.5, 0.1, false},       // below the purple line
      {0.7, 0.7, false},       // beyond the locus at the upper right
      {0.02, 0.2, false},      // left of the blue-green flank
      {0.75, 0.25, false},     // past the red end
  };
  for (const Case& c : cases) EXPECT_EQ(InsideLocus(c.x, c.y), c.inside) << c.x << ", " << c.y;
  EXPECT_EQ(LocusRegion(kRect).Corners().size(), static_cast<size_t>(cie::kLocusCount));
  EXPECT_FALSE(CDiagramRegion().Contains({0, 0}));
}

TEST(ChromaticityDiagram, TheEndPointsSegmentIsClampedToTheTable) {
  struct Case {
    double nm;
    int segment;
  };
  for (const Case c :
       {Case{380.0, 0}, Case{200.0, 0}, Case{500.7, 120}, Case{779.5, 399}, Case{780.0, 399}, Case{1000.0, 399}})
    EXPECT_EQ(LocusSegmentIndex(c.nm), std::optional<int>(c.segment)) << c.nm;
  EXPECT_FALSE(LocusSegmentIndex(std::numeric_limits<double>::quiet_NaN()));
}

TEST(ChromaticityDiagram, TheLineFromTheWhitePointMeetsTheLocusAtTheDominantWavelength) {
  const cie::Chromaticity white{0.3127, 0.3290};
  const cie::Chromaticity green = cie::kSpectralLocus[140];  // 520 nm
  const cie::Chromaticity halfway{(white.x + green.x) / 2, (white.y + green.y) / 2};
  const std::optional<cie::Chromaticity> end = LocusEndPoint(white, halfway, 520.0);
  ASSERT_TRUE(end);
  EXPECT_NEAR(end->x, green.x, 1e-9);
  EXPECT_NEAR(end->y, green.y, 1e-9);
  // The red end: the last segment serves 780 nm.
  const cie::Chromaticity red = cie::kSpectralLocus[cie::kLocusCount - 1];
  const std::optional<cie::Chromaticity> last =
      LocusEndPoint(white, {(white.x + red.x) / 2, (white.y + red.y) / 2}, 780.0);
  ASSERT_TRUE(last);
  EXPECT_NEAR(last->x, red.x, 1e-3);
  // A point on the white point itself gives no line.
  EXPECT_FALSE(LocusEndPoint(white, white, 520.0));
}

TEST(ChromaticityDiagram, TheFillShowsEachRegionsOwnHue) {
  // The familiar picture: green at the top, blue at the lower left, red at the right, near white
  // at D65.
  const DiagramColor green = ApproximateSrgb(0.2, 0.7);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, green.g);
  EXPECT_LT(green.b, green.g);
  const DiagramColor blue = ApproximateSrgb(0.16, 0.03);
  EXPECT_GT(blue.b, 200);
  EXPECT_LT(blue.g, 100);
  const DiagramColor red = ApproximateSrgb(0.68, 0.31);
  EXPECT_EQ(red.r, 255);
  EXPECT_LT(red.g, 100);
  const DiagramColor white = ApproximateSrgb(0.3127, 0.3290);
  EXPECT_GT(std::min({white.r, white.g, white.b}), 240);
  EXPECT_EQ(ApproximateSrgb(0.3, 0.0), DiagramColor{});
}
