#include "chart/chart_repaint_areas.h"

#include <algorithm>
#include <cstdint>

namespace {

std::int64_t AreaOf(const ChartRect& rect)
{
    return static_cast<std::int64_t>(rect.Width()) * rect.Height();
}

// A merged rectangle and the pixels of the areas it stands for (overlaps between them counted
// once where they are known: two areas merged together).
struct MergedArea {
    ChartRect rect;
    std::int64_t covered = 0;
};

bool IsWorthMerging(const MergedArea& merged, const ChartRect& next, const ChartRect& united)
{
    const std::int64_t covered = merged.covered + AreaOf(next) - AreaOf(IntersectRects(merged.rect, next));
    const std::int64_t waste = AreaOf(united) - covered;
    return waste <= kRepaintMergeSlackPx || 4 * waste <= covered;
}

}  // namespace

std::vector<ChartRect> MergeRepaintAreas(std::vector<ChartRect> areas)
{
    std::erase_if(areas, [](const ChartRect& rect) { return rect.IsEmpty(); });
    // From left to right, so that neighbours (the same band before and after first) meet in turn.
    std::sort(areas.begin(), areas.end(), [](const ChartRect& a, const ChartRect& b) {
        return a.left != b.left ? a.left < b.left : a.top < b.top;
    });
    std::vector<MergedArea> merged;
    for (const ChartRect& area : areas) {
        if (!merged.empty()) {
            MergedArea& last = merged.back();
            const ChartRect united = UniteRects(last.rect, area);
            if (IsWorthMerging(last, area, united)) {
                last.covered += AreaOf(area) - AreaOf(IntersectRects(last.rect, area));
                last.rect = united;
                continue;
            }
        }
        merged.push_back(MergedArea{area, AreaOf(area)});
    }
    std::vector<ChartRect> rects;
    rects.reserve(merged.size());
    for (const MergedArea& area : merged) {
        rects.push_back(area.rect);
    }
    return rects;
}
