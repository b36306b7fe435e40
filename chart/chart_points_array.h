#pragma once

#include <span>
#include <vector>

#include "chart/chart_xy_point.h"

// The points of one serie: a growable buffer kept sorted by X (the default), by Y or in
// insertion order, with the extremes of the stored values. The sort order lets a serie find
// the points inside the visible range by bisection. NaN keys sort after every number and a NaN
// value never becomes an extreme. Owned by its serie. User-interface thread only.
class CChartPointsArray {
public:
    // The capacity at construction and after Clear, and the amount AddPoint grows a full buffer by.
    static constexpr unsigned kGrowthStep = 1000;

    CChartPointsArray();

    // Adds one point in its place: appended when unordered or when its key is not below the
    // last one, otherwise inserted after every point of an equal or lower key (points with equal
    // keys stay in insertion order). Widens the extremes.
    void AddPoint(const SChartXYPoint& point);
    // Replaces all points, sorts them by the ordering's key (equal keys may change their order)
    // and recomputes the extremes. The buffer is kept when it is large enough.
    void SetPoints(std::span<const SChartXYPoint> points);
    // Empties the array and shrinks it to one growth step; the extremes keep their values until
    // the next point comes.
    void Clear();

    // Stores the ordering and sorts the points by its key (stable, for 1 and 2).
    void SetOrdering(PointsOrdering ordering);
    PointsOrdering GetOrdering() const { return m_ordering; }

    // queries
    unsigned GetCount() const { return m_nCount; }
    unsigned GetCapacity() const { return static_cast<unsigned>(m_vecPoints.size()); }
    const SChartXYPoint& operator[](unsigned index) const { return m_vecPoints[index]; }
    std::span<const SChartXYPoint> GetPoints() const { return {m_vecPoints.data(), m_nCount}; }
    double GetMinX() const { return m_dMinX; }
    double GetMaxX() const { return m_dMaxX; }
    double GetMinY() const { return m_dMinY; }
    double GetMaxY() const { return m_dMaxY; }

    // Bisection for `value` over the indices lo..hi (lo <= hi < count) on the ordering's key (X
    // when unordered): an index next to where the value falls, which is the edge of a visible
    // range once widened by one point on each side.
    unsigned FindNearIndex(double value, unsigned lo, unsigned hi) const;

private:
    double KeyOf(const SChartXYPoint& point) const;
    void SortByKey(bool isStable);
    void RecomputeExtremes();
    void WidenExtremes(const SChartXYPoint& point);

    double m_dMinX = 0.0;
    double m_dMaxX = 0.0;
    double m_dMinY = 0.0;
    double m_dMaxY = 0.0;
    bool m_bHasXExtremes = false;
    bool m_bHasYExtremes = false;
    std::vector<SChartXYPoint> m_vecPoints; // size() is the capacity; slots past the count are zero
    unsigned m_nCount = 0;
    PointsOrdering m_ordering = PointsOrdering::ByX;
};
