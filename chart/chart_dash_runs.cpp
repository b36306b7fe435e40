/*
 * Groups pixel rectangles into dashed-line runs. Empty rectangles are dropped first. A greedy scan
 * then looks at each rectangle in order and, using IsNextDash, tries to extend a chain from it
 * along a column and along a row. It keeps the longer chain and emits it as one ChartDashRun when
 * the chain reaches kMinDashRunLength. Otherwise only that single rectangle goes to `rest`, and
 * the scan moves on by one.
 */
#include "chart/chart_dash_runs.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// The run that box `b` may continue after box `a`, along a column or a row; false when the two
// are no such pair.
bool IsNextDash(const ChartRect& a, const ChartRect& b, bool vertical, int& step)
{
    if (vertical) {
        if (a.Width() != 1 || b.Width() != 1 || a.left != b.left || a.Height() != b.Height()) {
            return false;
        }
        step = b.top - a.top;
        // The step must exceed the dash length so that a gap lies between the dashes; touching or
        // overlapping boxes (a step of 2 for a height of 2) make no pair. A negative step means
        // the run goes up.
        return std::abs(step) > a.Height();
    }
    if (a.Height() != 1 || b.Height() != 1 || a.top != b.top || a.Width() != b.Width()) {
        return false;
    }
    step = b.left - a.left;
    return std::abs(step) > a.Width();
}

} // namespace

void FindDashRuns(std::span<const ChartRect> boxes, std::vector<ChartDashRun>& runs, std::vector<ChartRect>& rest)
{
    runs.clear();
    rest.clear();
    std::vector<ChartRect> kept;
    kept.reserve(boxes.size());
    for (const ChartRect& box : boxes) {
        if (!box.IsEmpty()) {
            kept.push_back(box);
        }
    }
    std::size_t i = 0;
    while (i < kept.size()) {
        std::size_t end = i + 1; // one past the run's last dash
        bool vertical = true;
        int step = 0;
        for (const bool direction : {true, false}) {
            int first = 0;
            if (i + 1 >= kept.size() || !IsNextDash(kept[i], kept[i + 1], direction, first)) {
                continue;
            }
            std::size_t j = i + 2;
            int next = 0;
            // The chain grows only while every pair has the same step as the first pair, so the
            // pitch stays constant.
            while (j < kept.size() && IsNextDash(kept[j - 1], kept[j], direction, next) && next == first) {
                ++j;
            }
            // The comparison is strict, so when both directions give chains of equal length, the
            // column direction, which is tried first, wins.
            if (j > end) {
                end = j;
                vertical = direction;
                step = first;
            }
        }
        // A rectangle that starts no run goes to `rest` alone, and the very next rectangle may
        // still start a run.
        if (end - i < static_cast<std::size_t>(kMinDashRunLength)) {
            rest.push_back(kept[i]);
            ++i;
            continue;
        }
        const ChartRect& a = kept[i];
        const ChartRect& b = kept[end - 1];
        ChartDashRun run;
        run.isVertical = vertical;
        // Example: column x=5, tops 0, 4 and 8, height 2 gives area {5,0,6,10}, dashPx 2 and
        // pitchPx 4; min and max cover a run with a negative step too.
        run.area = ChartRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                             std::max(a.bottom, b.bottom)};
        run.dashPx = vertical ? a.Height() : a.Width();
        run.pitchPx = std::abs(step);
        runs.push_back(run);
        i = end;
    }
}
