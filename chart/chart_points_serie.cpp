/*
 * Draws a serie as one marker per data point and finds the point under a pixel. DrawAll draws the
 * visible range, and DrawNewPoints starts from the last drawn index that both of them store, so
 * appended points are added without redrawing the rest. Every marker goes through DrawMarker,
 * which sizes it with GetMarkerRect and passes it to DrawShape, drawing an offset shadow first
 * when one is set. The legend sample uses DrawShape too, centred at marker size when the legend
 * box is large enough.
 */
#include "chart/chart_points_serie.h"

#include <array>
#include <cstdlib>

#include "chart/chart_canvas.h"

namespace {

// Half-width of the square hit box, in pixels, around each point's screen position.
constexpr int kPointHitPx = 5;
constexpr int kMarkerBorderWidthPx = 1;

} // namespace

CChartPointsSerie::CChartPointsSerie(IChartHost* parent) : CChartXYSerie(parent)
{
}

CChartPointsSerie::~CChartPointsSerie() = default;

void CChartPointsSerie::SetPointSize(int widthPx, int heightPx)
{
    m_nPointWidth = widthPx;
    m_nPointHeight = heightPx;
}

// Integer halving leaves an odd size one pixel short: a width of 5 at x = 10 spans 8 to 12.
ChartRect CChartPointsSerie::GetMarkerRect(ChartPoint center) const
{
    return ChartRect{center.x - m_nPointWidth / 2, center.y - m_nPointHeight / 2, center.x + m_nPointWidth / 2,
                     center.y + m_nPointHeight / 2};
}

void CChartPointsSerie::DrawShape(CChartCanvas& canvas, const ChartRect& rect) const
{
    switch (m_shape) {
    case PointShape::Ellipse:
        canvas.DrawEllipse(rect);
        break;
    case PointShape::Rectangle:
        canvas.DrawRectangle(rect);
        break;
    // Bottom corners at the rectangle's bottom-left and bottom-right, apex on top at the middle of
    // its width.
    case PointShape::Triangle: {
        const std::array<ChartPoint, 3> corners{ChartPoint{rect.left, rect.bottom}, ChartPoint{rect.right, rect.bottom},
                                                ChartPoint{rect.left + std::abs(rect.left - rect.right) / 2, rect.top}};
        canvas.DrawPolygon(corners);
        break;
    }
    }
}

void CChartPointsSerie::DrawMarker(CChartCanvas& canvas, ChartPoint center) const
{
    const ChartRect rect = GetMarkerRect(center);
    // The shadow is drawn before the marker, so the marker covers it except for the part offset by
    // the depth.
    if (HasShadow()) {
        const int depth = GetShadowDepth();
        canvas.SetBrush(ChartBrush{GetShadowColor(), ChartBrushStyle::Solid});
        canvas.SetPen(ChartPen{GetShadowColor(), kMarkerBorderWidthPx, ChartPenStyle::Solid});
        DrawShape(canvas, ChartRect{rect.left + depth, rect.top + depth, rect.right + depth, rect.bottom + depth});
    }
    canvas.SetBrush(ChartBrush{GetColor(), ChartBrushStyle::Solid});
    canvas.SetPen(ChartPen{m_crBorderColor, kMarkerBorderWidthPx, ChartPenStyle::Solid});
    DrawShape(canvas, rect);
}

void CChartPointsSerie::DrawAll(CChartCanvas& canvas)
{
    unsigned first = 0;
    unsigned last = 0;
    if (!IsVisible() || !GetVisiblePoints(first, last)) {
        return;
    }
    // The guards restore the pen, brush and clip on return, so markers never spill outside the
    // plot.
    CChartCanvasStateGuard state(canvas);
    CChartClipGuard clip(canvas, GetPlottingRect());
    for (unsigned i = first; i <= last; ++i) {
        DrawMarker(canvas, GetPointScreenCoord(i));
    }
    // Stored as one past the last drawn point, so DrawNewPoints starts at the first point not yet
    // drawn.
    SetLastDrawnIndex(last + 1);
}

void CChartPointsSerie::DrawNewPoints(CChartCanvas& canvas)
{
    const unsigned count = GetPointsCount();
    if (!IsVisible() || count == 0) {
        return;
    }
    CChartCanvasStateGuard state(canvas);
    CChartClipGuard clip(canvas, GetPlottingRect());
    // Starts where the previous DrawAll or DrawNewPoints stopped.
    for (unsigned i = GetLastDrawnIndex(); i < count; ++i) {
        DrawMarker(canvas, GetPointScreenCoord(i));
    }
    SetLastDrawnIndex(count);
}

void CChartPointsSerie::DrawLegend(CChartCanvas& canvas, const ChartRect& rect) const
{
    if (GetName().empty()) {
        return;
    }
    CChartCanvasStateGuard state(canvas);
    canvas.SetBrush(ChartBrush{GetColor(), ChartBrushStyle::Solid});
    ChartRect shape = rect;
    // Only a box larger than the marker in both directions gets a centred marker-sized shape;
    // otherwise the shape fills the box. A 20 by 10 box with a 5 by 5 marker gives left + 7 and
    // top + 2.
    if (rect.Width() > m_nPointWidth && rect.Height() > m_nPointHeight) {
        shape.left = rect.left + (rect.Width() - m_nPointWidth) / 2;
        shape.top = rect.top + (rect.Height() - m_nPointHeight) / 2;
        shape.right = shape.left + m_nPointWidth;
        shape.bottom = shape.top + m_nPointHeight;
    }
    DrawShape(canvas, shape);
}

bool CChartPointsSerie::IsPointOnSerie(ChartPoint point, int& index) const
{
    // Stays -1 whenever false is returned.
    index = -1;
    unsigned first = 0;
    unsigned last = 0;
    if (!IsVisible() || !GetVisiblePoints(first, last)) {
        return false;
    }
    for (unsigned i = first; i < last; ++i) {
        const ChartPoint pixel = GetPointScreenCoord(i);
        // A square test: both distances must be within kPointHitPx, and the lowest matching index
        // wins.
        if (std::abs(point.x - pixel.x) <= kPointHitPx && std::abs(point.y - pixel.y) <= kPointHitPx) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
