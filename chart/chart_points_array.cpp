/*
 * Keeps a serie's points in a buffer that grows in fixed steps, ordered by a key (X, Y or
 * insertion order), and tracks the extremes of the non-NaN values. AddPoint inserts one point in
 * key order and widens the extremes; SetPoints replaces everything, sorts once and rescans;
 * SetOrdering re-sorts stably. The NaN-last KeyLess order is shared by insertion, sorting and
 * FindNearIndex's bisection, so all three agree on where a key belongs.
 */
#include "chart/chart_points_array.h"

#include <algorithm>
#include <cmath>

namespace {

// Ascending, with NaN after every number (a strict weak order, which sorting needs).
bool KeyLess(double a, double b)
{
    // A NaN is never less than anything, while a number is less than a NaN, so NaNs compare equal
    // to each other and sort after every number.
    if (std::isnan(a)) {
        return false;
    }
    return std::isnan(b) || a < b;
}

void Widen(double value, bool& hasExtremes, double& minValue, double& maxValue)
{
    if (std::isnan(value)) {
        return;
    }
    // The first non-NaN value sets both extremes.
    if (!hasExtremes) {
        minValue = maxValue = value;
        hasExtremes = true;
        return;
    }
    minValue = std::min(minValue, value);
    maxValue = std::max(maxValue, value);
}

} // namespace

CChartPointsArray::CChartPointsArray() : m_vecPoints(kGrowthStep)
{
}

double CChartPointsArray::KeyOf(const SChartXYPoint& point) const
{
    return m_ordering == PointsOrdering::ByY ? point.Y : point.X;
}

void CChartPointsArray::AddPoint(const SChartXYPoint& point)
{
    if (m_nCount == m_vecPoints.size()) {
        m_vecPoints.resize(m_vecPoints.size() + kGrowthStep);
    }
    // Dropping the flags on the first point discards extremes left from before Clear.
    if (m_nCount == 0) {
        m_bHasXExtremes = false;
        m_bHasYExtremes = false;
    }
    WidenExtremes(point);

    const auto begin = m_vecPoints.begin();
    const auto end = begin + m_nCount;
    const double key = KeyOf(point);
    // A NaN key is never less than the last key, so it is appended, which keeps NaNs at the end.
    if (m_ordering == PointsOrdering::None || m_nCount == 0 || !KeyLess(key, KeyOf(*(end - 1)))) {
        *end = point;
    } else {
        // upper_bound goes after equal keys: adding key 3 to keys 1, 3, 3, 5 places it at index 3
        // and shifts the 5 to index 4.
        const auto place = std::upper_bound(begin, end, key, [this](double value, const SChartXYPoint& stored) {
            return KeyLess(value, KeyOf(stored));
        });
        // The slot at end exists because the buffer was grown above when full.
        std::move_backward(place, end, end + 1);
        *place = point;
    }
    ++m_nCount;
}

void CChartPointsArray::SetPoints(std::span<const SChartXYPoint> points)
{
    const unsigned count = static_cast<unsigned>(points.size());
    // The old contents can be dropped here because the copy overwrites the first count slots.
    if (m_vecPoints.size() < count) {
        m_vecPoints.assign(count, SChartXYPoint{});
    }
    std::copy(points.begin(), points.end(), m_vecPoints.begin());
    // Zeroing the slots past the count keeps the buffer's invariant when the new set is smaller.
    std::fill(m_vecPoints.begin() + count, m_vecPoints.end(), SChartXYPoint{});
    m_nCount = count;
    if (m_ordering != PointsOrdering::None) {
        SortByKey(false);
    }
    // An empty span leaves both extreme flags false.
    RecomputeExtremes();
}

void CChartPointsArray::Clear()
{
    // The extreme flags stay set here; the next AddPoint clears them.
    m_vecPoints.assign(kGrowthStep, SChartXYPoint{});
    m_vecPoints.shrink_to_fit();
    m_nCount = 0;
}

void CChartPointsArray::SetOrdering(PointsOrdering ordering)
{
    m_ordering = ordering;
    // Switching to None keeps the current order.
    if (m_ordering != PointsOrdering::None) {
        SortByKey(true);
    }
}

void CChartPointsArray::SortByKey(bool isStable)
{
    const auto begin = m_vecPoints.begin();
    const auto end = begin + m_nCount;
    const auto less = [this](const SChartXYPoint& a, const SChartXYPoint& b) { return KeyLess(KeyOf(a), KeyOf(b)); };
    // Spectra arrive sorted, ascending or (in wavenumber units) descending; both cost one pass.
    if (std::is_sorted(begin, end, less)) {
        return;
    }
    // Reversing descending input flips the order of equal keys, so it is only taken when stability
    // is not required.
    if (!isStable) {
        const auto greater = [&less](const SChartXYPoint& a, const SChartXYPoint& b) { return less(b, a); };
        if (std::is_sorted(begin, end, greater)) {
            std::reverse(begin, end);
        } else {
            std::sort(begin, end, less);
        }
        return;
    }
    std::stable_sort(begin, end, less);
}

void CChartPointsArray::RecomputeExtremes()
{
    m_bHasXExtremes = false;
    m_bHasYExtremes = false;
    for (unsigned i = 0; i < m_nCount; ++i) {
        WidenExtremes(m_vecPoints[i]);
    }
}

void CChartPointsArray::WidenExtremes(const SChartXYPoint& point)
{
    Widen(point.X, m_bHasXExtremes, m_dMinX, m_dMaxX);
    Widen(point.Y, m_bHasYExtremes, m_dMinY, m_dMaxY);
}

unsigned CChartPointsArray::FindNearIndex(double value, unsigned lo, unsigned hi) const
{
    while (true) {
        // For keys 0, 10, 20, 30 over 0..3, value 15 returns 2, value 35 returns 3 and value -5
        // returns 0.
        const unsigned mid = lo + (hi - lo) / 2;
        if (KeyLess(value, KeyOf(m_vecPoints[mid]))) {
            if (lo >= mid) {
                return lo;
            }
            // mid > lo here, so mid - 1 cannot wrap below zero.
            hi = mid - 1;
        } else {
            if (mid >= hi) {
                return hi;
            }
            lo = mid + 1;
        }
    }
}
