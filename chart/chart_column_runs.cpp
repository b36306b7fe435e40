/*
 * Turns a polyline whose x never changes direction into one-pixel-wide vertical rectangles, one
 * per covered column, clipped to a window. Each segment is walked column by column. RunCollector
 * merges the rows that consecutive covers give for the same column into one run. A polyline that
 * turns back in x gets nullopt.
 */
#include "chart/chart_column_runs.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance for rows that the line's edge touches exactly.
constexpr double kEdgeTolerance = 1e-9;

// Collects the runs column by column; columns arrive in non-decreasing order.
class RunCollector {
public:
    RunCollector(const ChartRect& window, std::vector<ChartRect>& runs) : m_window(window), m_runs(runs) {}

    // Rows are inclusive here, and the stored rectangle holds bottom + 1. Because columns never
    // decrease, a new x means the previous column is finished.
    void Cover(int x, int top, int bottom)
    {
        top = std::max(top, m_window.top);
        bottom = std::min(bottom, m_window.bottom - 1);
        if (bottom < top) {
            return;
        }
        if (m_hasRun && x == m_x) {
            m_top = std::min(m_top, top);
            m_bottom = std::max(m_bottom, bottom);
            return;
        }
        Flush();
        m_hasRun = true;
        m_x = x;
        m_top = top;
        m_bottom = bottom;
    }

    void Flush()
    {
        if (m_hasRun) {
            m_runs.push_back(ChartRect{m_x, m_top, m_x + 1, m_bottom + 1});
            m_hasRun = false;
        }
    }

private:
    const ChartRect& m_window;
    std::vector<ChartRect>& m_runs;
    bool m_hasRun = false;
    int m_x = 0;
    int m_top = 0;
    int m_bottom = 0;
};

void CoverSegment(ChartPoint from, ChartPoint to, const ChartRect& window, RunCollector& collector)
{
    const int yMin = std::min(from.y, to.y);
    const int yMax = std::max(from.y, to.y);
    if (from.x == to.x) {
        if (from.x >= window.left && from.x < window.right) {
            collector.Cover(from.x, yMin, yMax);
        }
        return;
    }
    // A one-pixel-thick line at slope s spans sqrt(1 + s*s) rows in a column. For example, s = 2
    // gives a half-thickness of about 1.118, so a centre at 4.0 covers rows 3 to 5, limited to the
    // segment's y range.
    const double slope = static_cast<double>(to.y - from.y) / (to.x - from.x);
    const double halfThickness = 0.5 * std::sqrt(1.0 + slope * slope);
    const int first = std::max(from.x, window.left);
    // Here from.x < to.x, since the points rise and equal x is handled above; columns outside the
    // window are skipped.
    const int last = std::min(to.x, window.right - 1);
    for (int x = first; x <= last; ++x) {
        const double centre = from.y + slope * (x - from.x);
        const double lo = std::max(centre - halfThickness, static_cast<double>(yMin));
        const double hi = std::min(centre + halfThickness, static_cast<double>(yMax));
        int top = static_cast<int>(CeilPx(lo - kEdgeTolerance));
        int bottom = static_cast<int>(FloorPx(hi + kEdgeTolerance));
        // The band can fall between two rows when it is thin or cut by the segment's y range; the
        // row nearest the centre is then taken, so each column keeps a pixel.
        if (bottom < top) {
            top = bottom = static_cast<int>(std::lround(centre));
        }
        collector.Cover(x, top, bottom);
    }
}

} // namespace

std::optional<std::vector<ChartRect>> BuildColumnRuns(std::span<const ChartPoint> points, const ChartRect& window)
{
    bool isRising = true;
    bool isFalling = true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        isRising = isRising && points[i - 1].x <= points[i].x;
        isFalling = isFalling && points[i - 1].x >= points[i].x;
    }
    if (!isRising && !isFalling) {
        return std::nullopt;
    }
    // A line covers the same pixels whichever way it is drawn.
    std::vector<ChartPoint> reversed;
    if (!isRising) {
        reversed.assign(points.rbegin(), points.rend());
        points = reversed;
    }
    std::vector<ChartRect> runs;
    if (points.empty() || window.IsEmpty()) {
        return runs;
    }
    RunCollector collector(window, runs);
    // A lone point has no segment, so it is covered on its own; outside the window it gives no
    // run.
    if (points.size() == 1 && window.Contains(points[0])) {
        collector.Cover(points[0].x, points[0].y, points[0].y);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        CoverSegment(points[i - 1], points[i], window, collector);
    }
    collector.Flush();
    return runs;
}
