/*
 * Points added one at a time are stored, widen the automatic axes and are drawn at once onto the
 * host's off-screen canvas. SetPoints instead fills a reused buffer and hands it over in one call,
 * leaving drawing and axes to the caller.
 */
#include "chart/chart_xy_serie.h"

#include <limits>

#include "chart/chart_host.h"

CChartXYSerie::CChartXYSerie(IChartHost* parent) : CChartSerieBase<SChartXYPoint>(parent)
{
}

CChartXYSerie::~CChartXYSerie() = default;

void CChartXYSerie::AddPoint(double x, double y)
{
    // Stored first so that the axis refresh and the drawing both include the new point.
    GetPointsForChange().AddPoint(SChartXYPoint{x, y, 0});
    RefreshAutoAxes();
    IChartHost* parent = GetParent();
    if (parent == nullptr) {
        return;
    }
    // Without an off-screen canvas only the repaint is requested.
    if (CChartCanvas* canvas = parent->GetMemoryCanvas()) {
        DrawNewPoints(*canvas);
    }
    parent->InvalidateCtrl();
}

bool CChartXYSerie::SetPoints(std::span<const double> xValues, std::span<const double> yValues)
{
    if (xValues.size() != yValues.size() || xValues.size() > std::numeric_limits<unsigned>::max()) {
        return false;
    }
    // resize keeps the capacity from earlier calls, so equal or smaller hand-overs allocate
    // nothing.
    m_vecRecords.resize(xValues.size());
    for (std::size_t i = 0; i < xValues.size(); ++i) {
        m_vecRecords[i] = SChartXYPoint{xValues[i], yValues[i], 0};
    }
    GetPointsForChange().SetPoints(m_vecRecords);
    return true;
}
