/*
 * Implements the point-holding layer of a serie over one CChartPointsArray. Whole-serie extremes
 * come from the array's own minimum and maximum. Visible extremes first get the visible index
 * range from GetVisiblePoints, which needs the array's ordering and the matching axis, and then
 * scan that range. Mouse events reach the listener only after the notify flag for the event kind
 * and the hit test IsPointOnSerie both pass. ClearPoints empties the points and point objects and
 * rewinds the last-drawn index.
 */
#include "chart/chart_serie_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/chart_axis.h"

CChartSerieBase<SChartXYPoint>::CChartSerieBase(IChartHost* parent) : CChartSerie(parent)
{
}

CChartSerieBase<SChartXYPoint>::~CChartSerieBase() = default;

void CChartSerieBase<SChartXYPoint>::AddPointObject(unsigned pointIndex, std::unique_ptr<CChartPointObject> object)
{
    // A null object is ignored; a second object for the same point index replaces the first one,
    // which is destroyed.
    if (object != nullptr) {
        m_mapPointObjects[pointIndex] = std::move(object);
    }
}

unsigned CChartSerieBase<SChartXYPoint>::GetPointsCount() const
{
    return m_vPoints.GetCount();
}

ChartPoint CChartSerieBase<SChartXYPoint>::GetPointScreenCoord(unsigned index) const
{
    const CChartAxis* horizontal = GetHorizontalAxis();
    const CChartAxis* vertical = GetVerticalAxis();
    if (horizontal == nullptr || vertical == nullptr || index >= m_vPoints.GetCount()) {
        return ChartPoint{};
    }
    const SChartXYPoint& point = m_vPoints[index];
    return ChartPoint{horizontal->ValueToScreen(point.X), vertical->ValueToScreen(point.Y)};
}

bool CChartSerieBase<SChartXYPoint>::GetSerieYMinMax(double& minValue, double& maxValue) const
{
    // These extremes cover every point, not only the points within the axes.
    if (!IsVisible() || m_vPoints.GetCount() == 0) {
        return false;
    }
    minValue = m_vPoints.GetMinY();
    maxValue = m_vPoints.GetMaxY();
    return true;
}

bool CChartSerieBase<SChartXYPoint>::GetSerieXMinMax(double& minValue, double& maxValue) const
{
    if (!IsVisible() || m_vPoints.GetCount() == 0) {
        return false;
    }
    minValue = m_vPoints.GetMinX();
    maxValue = m_vPoints.GetMaxX();
    return true;
}

bool CChartSerieBase<SChartXYPoint>::GetVisibleXMinMax(double& minValue, double& maxValue) const
{
    return VisibleExtremes(PointsOrdering::ByY, true, minValue, maxValue);
}

bool CChartSerieBase<SChartXYPoint>::GetVisibleYMinMax(double& minValue, double& maxValue) const
{
    return VisibleExtremes(PointsOrdering::ByX, false, minValue, maxValue);
}

bool CChartSerieBase<SChartXYPoint>::VisibleExtremes(PointsOrdering ordering, bool ofX, double& minValue,
                                                     double& maxValue) const
{
    // Only a serie ordered by the other coordinate has a visible range to scan: X extremes need Y
    // order, and Y extremes need X order.
    if (m_vPoints.GetOrdering() != ordering || !IsVisible()) {
        return false;
    }
    unsigned first = 0;
    unsigned last = 0;
    if (!GetVisiblePoints(first, last)) {
        return false;
    }
    // The scan runs over first .. last - 1; when last is not past first (for example both are 5)
    // it still reads first alone.
    const unsigned end = std::max(last, first + 1);
    bool hasValue = false;
    double lo = 0.0;
    double hi = 0.0;
    for (unsigned i = first; i < end; ++i) {
        const double value = ofX ? m_vPoints[i].X : m_vPoints[i].Y;
        // NaN values are skipped; a range holding only NaN gives false and leaves the outputs
        // untouched.
        if (std::isnan(value)) {
            continue;
        }
        lo = hasValue ? std::min(lo, value) : value;
        hi = hasValue ? std::max(hi, value) : value;
        hasValue = true;
    }
    if (!hasValue) {
        return false;
    }
    minValue = lo;
    maxValue = hi;
    return true;
}

bool CChartSerieBase<SChartXYPoint>::GetVisiblePoints(unsigned& first, unsigned& last) const
{
    const unsigned count = m_vPoints.GetCount();
    if (count == 0) {
        return false;
    }
    const CChartAxis* axis = nullptr;
    switch (m_vPoints.GetOrdering()) {
    case PointsOrdering::None:
        first = 0;
        last = count - 1;
        return true;
    case PointsOrdering::ByX:
        axis = GetHorizontalAxis();
        break;
    case PointsOrdering::ByY:
        axis = GetVerticalAxis();
        break;
    }
    if (axis == nullptr) {
        return false;
    }
    first = m_vPoints.FindNearIndex(axis->GetMinValue(), 0, count - 1);
    // The second search covers only first .. count - 1.
    last = m_vPoints.FindNearIndex(axis->GetMaxValue(), first, count - 1);
    return true;
}

void CChartSerieBase<SChartXYPoint>::DrawPointObjects(CChartCanvas& canvas) const
{
    for (const auto& [index, object] : m_mapPointObjects) {
        object->Draw(canvas, index);
    }
}

bool CChartSerieBase<SChartXYPoint>::OnMouseEvent(ChartMouseEvent event, ChartPoint point)
{
    if (m_pMouseListener == nullptr) {
        return false;
    }
    // Move events follow the move flag; every other event kind follows the click flag.
    const bool isNotified = event == ChartMouseEvent::Move ? IsNotifiedOnMove() : IsNotifiedOnClick();
    if (!isNotified) {
        return false;
    }
    int index = -1;
    if (!IsPointOnSerie(point, index)) {
        return false;
    }
    m_pMouseListener->OnMouseEventSeries(event, point, *this, index);
    return true;
}

void CChartSerieBase<SChartXYPoint>::SetPointsOrdering(PointsOrdering ordering)
{
    m_vPoints.SetOrdering(ordering);
}

void CChartSerieBase<SChartXYPoint>::ClearPoints()
{
    m_vPoints.Clear();
    m_mapPointObjects.clear();
    // Rewinding to 0 makes the next DrawNewPoints start again from the first point.
    m_uLastDrawnPoint = 0;
}
