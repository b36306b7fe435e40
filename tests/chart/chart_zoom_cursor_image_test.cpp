/*
 * Checks the pixel mask of the zoom cursor, a magnifying glass with a plus or a minus sign whose
 * hot spot lies at the centre of the sign. Single pixels confirm the bar, the upright of the plus
 * only, the lens rim, the handle and the transparent corners. A full scan of the image then
 * requires every ink pixel to be surrounded only by non-transparent pixels, so the ink always sits
 * inside an outline.
 */
#include "chart/chart_zoom_cursor_image.h"

#include <gtest/gtest.h>

namespace {

using Sign = CChartZoomCursorImage::Sign;
constexpr int kSize = CChartZoomCursorImage::kSizePx;

} // namespace

TEST(ChartZoomCursorImage, GlassWithSignAroundTheHotSpot)
{
    const CChartZoomCursorImage plus(Sign::Plus);
    const CChartZoomCursorImage minus(Sign::Minus);
    const ChartPoint hot = CChartZoomCursorImage::kHotSpot;
    // The hot spot is at x 16 and y 9 in a square of kSizePx pixels.
    EXPECT_EQ(hot, (ChartPoint{16, 9}));
    // Both signs have the bar through the hot spot; only the plus has the upright.
    EXPECT_EQ(plus.GetPixel(hot.x, hot.y), ChartCursorPixel::Ink);
    EXPECT_EQ(minus.GetPixel(hot.x, hot.y), ChartCursorPixel::Ink);
    EXPECT_EQ(plus.GetPixel(hot.x - 3, hot.y), ChartCursorPixel::Ink);
    EXPECT_EQ(plus.GetPixel(hot.x, hot.y - 3), ChartCursorPixel::Ink);
    EXPECT_NE(minus.GetPixel(hot.x, hot.y - 3), ChartCursorPixel::Ink);
    // The lens rim left of the centre, and the handle towards the bottom right.
    EXPECT_EQ(plus.GetPixel(hot.x - 7, hot.y), ChartCursorPixel::Ink);
    // Ten pixels right of and below the hot spot, at (26, 19), lies on the handle.
    EXPECT_EQ(plus.GetPixel(hot.x + 10, hot.y + 10), ChartCursorPixel::Ink);
    EXPECT_EQ(plus.GetPixel(0, 0), ChartCursorPixel::Transparent);
    EXPECT_EQ(plus.GetPixel(0, kSize - 1), ChartCursorPixel::Transparent);
    EXPECT_EQ(plus.GetPixel(kSize - 1, 0), ChartCursorPixel::Transparent);
}

TEST(ChartZoomCursorImage, InkNeverTouchesSeeThroughPixels)
{
    for (const Sign sign : {Sign::Plus, Sign::Minus}) {
        const CChartZoomCursorImage image(sign);
        int inkCount = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Only ink pixels are examined, and each one checks all eight neighbours as well
                // as itself.
                if (image.GetPixel(x, y) != ChartCursorPixel::Ink) {
                    continue;
                }
                ++inkCount;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        EXPECT_NE(image.GetPixel(x + dx, y + dy), ChartCursorPixel::Transparent)
                            << "ink at " << x << "," << y;
                    }
                }
            }
        }
        // A lower bound on ink keeps a nearly blank image from passing the neighbour check
        // trivially.
        EXPECT_GT(inkCount, 60);
    }
}
