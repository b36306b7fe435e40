#include "chart/chart_repaint_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Pixels of a small plane, marked by rectangles.
class PixelPlane {
public:
    static constexpr int kSize = 400;

    // A rectangle reaching beyond the plane fails the test: its pixels would wrap into other rows.
    void Mark(const std::vector<ChartRect>& rects)
    {
        for (const ChartRect& rect : rects) {
            if (rect.IsEmpty())
                continue;
            ASSERT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= kSize && rect.bottom <= kSize)
                << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom;
        }
        for (const ChartRect& rect : rects)
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x)
                    m_marked[static_cast<std::size_t>(y * kSize + x)] = true;
    }
    bool Covers(const PixelPlane& other) const
    {
        for (std::size_t i = 0; i < m_marked.size(); ++i)
            if (other.m_marked[i] && !m_marked[i])
                return false;
        return true;
    }
    std::int64_t Count() const { return std::count(m_marked.begin(), m_marked.end(), true); }

private:
    std::vector<bool> m_marked = std::vector<bool>(kSize * kSize, false);
};

std::int64_t SumOfAreas(const std::vector<ChartRect>& rects)
{
    std::int64_t sum = 0;
    for (const ChartRect& rect : rects)
        sum += static_cast<std::int64_t>(rect.Width()) * rect.Height();
    return sum;
}

// The bands of 32 columns of a curve at height(x) across the plane (the last one narrower), each
// as high as the curve within it +-3 px.
template <typename Height>
std::vector<ChartRect> CurveBands(Height height)
{
    std::vector<ChartRect> bands;
    for (int left = 0; left < PixelPlane::kSize; left += 32) {
        const int right = std::min(left + 32, PixelPlane::kSize);
        int top = PixelPlane::kSize;
        int bottom = 0;
        for (int x = left; x < right; ++x) {
            top = std::min(top, height(x) - 3);
            bottom = std::max(bottom, height(x) + 3);
        }
        bands.push_back(ChartRect{left, std::max(0, top), right, std::min(PixelPlane::kSize, bottom)});
    }
    return bands;
}

}  // namespace

TEST(ChartRepaintAreas, AFlatNoisyCurveBeforeAndAfterIsOneRectangle)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-4, 4);
    std::vector<ChartRect> areas = CurveBands([&](int) { return 300 + noise(random); });
    const std::vector<ChartRect> after = CurveBands([&](int) { return 300 + noise(random); });
    areas.insert(areas.end(), after.begin(), after.end());
    const std::vector<ChartRect> merged = MergeRepaintAreas(areas);
    ASSERT_EQ(merged.size(), 1u);
    PixelPlane covered;
    covered.Mark(merged);
    PixelPlane wanted;
    wanted.Mark(areas);
    EXPECT_TRUE(covered.Covers(wanted));
}

TEST(ChartRepaintAreas, CoverEveryAreaWithFewerRectanglesAndLittleMore)
{
    struct Case {
        const char* name;
        std::vector<ChartRect> areas;
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-5, 5);
    const auto steep = CurveBands([&](int x) { return x * 9 / 10 + noise(random); });
    const auto steepAfter = CurveBands([&](int x) { return x * 9 / 10 + 20 + noise(random); });
    const auto peak = CurveBands([&](int x) { return 380 - 360 * std::max(0, 40 - std::abs(x - 200)) / 40; });
    std::vector<ChartRect> mixed = peak;
    mixed.push_back(ChartRect{300, 10, 390, 40});   // a legend entry
    mixed.push_back(ChartRect{195, 15, 205, 25});   // a peak marker
    mixed.push_back(ChartRect{50, 50, 50, 90});     // empty: dropped
    std::vector<ChartRect> moved = steep;
    moved.insert(moved.end(), steepAfter.begin(), steepAfter.end());
    const Case cases[] = {
        {"a steep curve", steep},
        {"a steep curve moving down", moved},
        {"a narrow peak, a legend entry and a marker", mixed},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ChartRect> merged = MergeRepaintAreas(c.areas);
        PixelPlane wanted;
        wanted.Mark(c.areas);
        PixelPlane covered;
        covered.Mark(merged);
        EXPECT_TRUE(covered.Covers(wanted));
        EXPECT_LE(merged.size(), c.areas.size());
        for (const ChartRect& rect : merged)
            EXPECT_FALSE(rect.IsEmpty());
        // Never much more than the areas themselves: a quarter more, or a band's square per rectangle.
        EXPECT_LE(SumOfAreas(merged), SumOfAreas(c.areas) * 5 / 4 + kRepaintMergeSlackPx * std::int64_t(merged.size()));
    }
    // A steep curve keeps several rectangles: one around all of it would repaint half the plane.
    EXPECT_GT(MergeRepaintAreas(steep).size(), 4u);
}
