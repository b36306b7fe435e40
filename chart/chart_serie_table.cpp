/*
 * Keeps named buffers of X and Y values of bounded capacity, copies them into the matching XY
 * series, and looks up Y values by X. SetPoints reaches each serie by name through a finder
 * callback. GetValueAtX bisects raw value arrays whose X runs in either direction.
 * GetSerieValueAtX bisects a serie's points and keeps the nearest point it has seen.
 */
#include "chart/chart_serie_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/chart_xy_serie.h"

void CChartSerieTable::Add(const std::wstring& name)
{
    ChartSerieBuffer buffer;
    buffer.name = name;
    buffer.X.reserve(kChartSerieBufferCapacity);
    buffer.Y.reserve(kChartSerieBufferCapacity);
    // No name check is made: duplicate names can exist, Find returns the first of them and Remove
    // erases all of them.
    m_vecBuffers.push_back(std::move(buffer));
}

bool CChartSerieTable::Remove(const std::wstring& name)
{
    const auto removed =
        std::erase_if(m_vecBuffers, [&name](const ChartSerieBuffer& buffer) { return buffer.name == name; });
    return removed > 0;
}

const ChartSerieBuffer* CChartSerieTable::Find(const std::wstring& name) const
{
    const auto found = std::find_if(m_vecBuffers.begin(), m_vecBuffers.end(),
                                    [&name](const ChartSerieBuffer& buffer) { return buffer.name == name; });
    return found == m_vecBuffers.end() ? nullptr : &*found;
}

bool CChartSerieTable::SetPoints(const std::wstring& name, std::span<const double> xValues,
                                 std::span<const double> yValues, const SerieFinder& findSerie)
{
    // Rejected before any buffer changes.
    if (xValues.size() > static_cast<std::size_t>(kChartSerieBufferCapacity) || xValues.size() != yValues.size()) {
        return false;
    }
    // Every buffer with the name gets the values. The call returns false at the first buffer whose
    // serie the finder cannot give, with that buffer already filled, and returns true when no
    // buffer has the name.
    for (ChartSerieBuffer& buffer : m_vecBuffers) {
        if (buffer.name != name) {
            continue;
        }
        buffer.X.assign(xValues.begin(), xValues.end());
        buffer.Y.assign(yValues.begin(), yValues.end());
        buffer.count = static_cast<int>(xValues.size());
        CChartXYSerie* serie = findSerie ? findSerie(name) : nullptr;
        if (serie == nullptr) {
            return false;
        }
        // Same lengths and within the capacity: the serie cannot refuse them.
        [[maybe_unused]] const bool isSet = serie->SetPoints(buffer.X, buffer.Y);
    }
    return true;
}

double CChartSerieTable::GetValueAtX(std::span<const double> yValues, double x, int count,
                                     std::span<const double> xValues)
{
    const std::size_t available = std::min(xValues.size(), yValues.size());
    if (count <= 0 || std::isnan(x)) {
        return 0.0;
    }
    // count is cut to the length of the shorter of the two arrays.
    const std::size_t n = std::min(static_cast<std::size_t>(count), available);
    if (n == 0) {
        return 0.0;
    }
    const std::size_t lastIndex = n - 1;
    // The direction comes from the first and last samples; for descending X, lo and hi start
    // swapped so that xValues[lo] <= xValues[hi] still holds.
    const bool isAscending = xValues[0] <= xValues[lastIndex];
    std::size_t lo = isAscending ? 0 : lastIndex;
    std::size_t hi = isAscending ? lastIndex : 0;
    if (x < xValues[lo] || x > xValues[hi]) {
        return 0.0; // no extrapolation
    }
    const auto apart = [](std::size_t a, std::size_t b) { return a > b ? a - b : b - a; };
    // Example: with X 0, 10, 20, 30 and x 14, mid 1 moves lo to 1 and mid 2 moves hi to 2; since
    // 14 - 10 < 20 - 14, Y[1] is returned.
    while (apart(lo, hi) > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (xValues[mid] == x) {
            return yValues[mid];
        }
        if (x < xValues[mid]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    // The nearest of the two bracketing samples; a tie goes to the larger X.
    return x - xValues[lo] < xValues[hi] - x ? yValues[lo] : yValues[hi];
}

double CChartSerieTable::GetSerieValueAtX(double x, const CChartSerieBase<SChartXYPoint>& serie)
{
    const CChartPointsArray& points = serie.GetPointsArray();
    const unsigned count = points.GetCount();
    if (count == 0 || std::isnan(x)) {
        return 0.0;
    }
    // The search starts from the middle point. Only a strictly nearer point replaces the best, so
    // the point seen earlier wins a tie. The bisection moves as if X ascends.
    unsigned best = count / 2;
    double bestDistance = std::fabs(points[best].X - x);
    const auto consider = [&](unsigned index) {
        const double distance = std::fabs(points[index].X - x);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    };
    unsigned lo = 0;
    unsigned hi = count;
    // Example: with X 0, 10, 20, 30 and x 12, the start is 20 at distance 8. Mid 2 ties and moves
    // hi to 2, then mid 1 gives distance 2 and moves lo to 1. The loop ends and Y[1] is returned.
    while (lo + 1 < hi) {
        const unsigned mid = (lo + hi) / 2;
        consider(mid);
        if (x > points[mid].X) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // The bisection never visits the first point; it is the nearest one for an x at or below it.
    consider(0);
    return points[best].Y;
}
