#pragma once

#include <map>
#include <memory>

#include "chart/chart_points_array.h"
#include "chart/chart_point_object.h"
#include "chart/chart_serie.h"
#include "chart/chart_series_mouse_listener.h"
#include "chart/chart_xy_point.h"

template <typename PointType>
class CChartSerieBase;

// The part of a serie that holds its points: the ordered points array, the index of the last
// point already drawn (from which DrawNewPoints continues), the point objects and the mouse
// listener, with the searches and extremes over the points. Only the (X, Y) form exists.
template <>
class CChartSerieBase<SChartXYPoint> : public CChartSerie {
public:
    explicit CChartSerieBase(IChartHost* parent);
    ~CChartSerieBase() override;

    // points
    const CChartPointsArray& GetPointsArray() const { return m_vPoints; }
    // The point at an index below GetPointsCount().
    const SChartXYPoint& GetPoint(unsigned index) const { return m_vPoints[index]; }
    unsigned GetLastDrawnIndex() const { return m_uLastDrawnPoint; }

    // point objects and listener
    void AddPointObject(unsigned pointIndex, std::unique_ptr<CChartPointObject> object);
    void SetMouseListener(IChartSeriesMouseListener* listener) { m_pMouseListener = listener; }

    // overrides
    unsigned GetPointsCount() const override;
    // The pixel of a point through the two axes; (0, 0) without axes or for an index past the end.
    ChartPoint GetPointScreenCoord(unsigned index) const override;
    [[nodiscard]] bool GetSerieYMinMax(double& minValue, double& maxValue) const override;
    [[nodiscard]] bool GetSerieXMinMax(double& minValue, double& maxValue) const override;
    [[nodiscard]] bool GetVisibleXMinMax(double& minValue, double& maxValue) const override;
    [[nodiscard]] bool GetVisibleYMinMax(double& minValue, double& maxValue) const override;
    // Unordered: all points. Ordered: the bisection results for the axis minimum and maximum
    // (horizontal axis for X order, vertical for Y order). False when empty or without the axis.
    [[nodiscard]] bool GetVisiblePoints(unsigned& first, unsigned& last) const override;
    void DrawPointObjects(CChartCanvas& canvas) const override;
    bool OnMouseEvent(ChartMouseEvent event, ChartPoint point) override;
    void SetPointsOrdering(PointsOrdering ordering) override;

protected:
    CChartPointsArray& GetPointsForChange() { return m_vPoints; }
    void SetLastDrawnIndex(unsigned index) { m_uLastDrawnPoint = index; }
    void ClearPoints() override;

private:
    // Extremes of one coordinate over first .. last - 1 (first alone when they meet).
    bool VisibleExtremes(PointsOrdering ordering, bool ofX, double& minValue, double& maxValue) const;

    CChartPointsArray m_vPoints;
    unsigned m_uLastDrawnPoint = 0;
    std::map<unsigned, std::unique_ptr<CChartPointObject>> m_mapPointObjects;
    IChartSeriesMouseListener* m_pMouseListener = nullptr;
};
