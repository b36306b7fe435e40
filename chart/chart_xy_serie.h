#pragma once

#include <span>
#include <vector>

#include "chart/chart_serie_base.h"

// A serie of (X, Y) points: adds points one by one (drawn at once onto the chart's off-screen
// canvas) or replaces them all. The line and the points serie derive from it.
// User-interface thread only.
class CChartXYSerie : public CChartSerieBase<SChartXYPoint> {
public:
    explicit CChartXYSerie(IChartHost* parent);
    ~CChartXYSerie() override;

    // Adds one point in order, refreshes the automatic axes, draws the new points onto the
    // chart's off-screen canvas and asks for a repaint.
    void AddPoint(double x, double y);
    // Replaces every point by (x[i], y[i]); neither redraws nor touches the axes. Refused (false,
    // nothing changes) when the two arrays differ in length or hold more points than a count holds.
    [[nodiscard]] bool SetPoints(std::span<const double> xValues, std::span<const double> yValues);

private:
    std::vector<SChartXYPoint> m_vecRecords; // reused by SetPoints
};
