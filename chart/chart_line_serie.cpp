/*
 * Draws a line serie as a polyline, or when smoothed as a chain of cubic Bezier segments flattened
 * into a polyline, with an optional shadow moved by the shadow depth, and tests whether a pixel
 * lies on it. DrawAll redraws the drawn range (the visible points plus one neighbour at each
 * side); DrawNewPoints only appends the points after the last drawn index, and GetDrawnRange and
 * SetLastDrawnIndex tie the two together. m_vecPolyline and m_vecShadow are reused as buffers by
 * every drawing.
 */
#include "chart/chart_line_serie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "chart/chart_axis.h"
#include "chart/chart_host.h"

namespace {

// A point counts as on the curve within this many pixels of it (in x and in y), and as the
// point itself within kPointHitPx of a point.
constexpr double kCurveHitPx = 3.0;
constexpr int kPointHitPx = 5;

// Lines per cubic Bezier segment when the smoothed curve is flattened into a polyline.
constexpr int kBezierSubdivisions = 16;

struct BezierSegment {
    double x0, y0, c1x, c1y, c2x, c2y, x1, y1;
};

// Control points of a smooth curve through the knots, one cubic segment between neighbours: the
// first control points solve the tridiagonal system (diagonal 2, 4, ..., 4, 2, off-diagonals 1,
// right-hand sides k0 + 2 k1, 4 ki + 2 k(i+1), 3 k(n-1)); the second ones mirror the next
// segment's first control point, and the last one lies halfway to the end knot. Two knots give
// a straight segment.
std::vector<double> SolveFirstControlPoints(const std::vector<double>& knots)
{
    // n is the number of segments and of unknowns; ComputeBezierSegments calls this only with at
    // least three knots, so n is at least 2 and both end rows exist.
    const std::size_t n = knots.size() - 1;
    std::vector<double> diagonal(n, 4.0);
    std::vector<double> rhs(n);
    diagonal.front() = 2.0;
    rhs.front() = knots[0] + 2.0 * knots[1];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        rhs[i] = 4.0 * knots[i] + 2.0 * knots[i + 1];
    }
    if (n > 1) {
        diagonal.back() = 2.0;
        rhs.back() = 3.0 * knots[n - 1];
    }
    for (std::size_t i = 1; i < n; ++i) {
        const double factor = 1.0 / diagonal[i - 1];
        diagonal[i] -= factor;
        rhs[i] -= factor * rhs[i - 1];
    }
    std::vector<double> solution(n);
    solution[n - 1] = rhs[n - 1] / diagonal[n - 1];
    // Back substitution after the forward elimination above; i-- > 0 counts an unsigned index down
    // to 0 without wrapping. Knots 0, 3, 6 leave diagonals 2, 1.5 and right-hand sides 6, 6, so
    // the control points are 1 and 4.
    for (std::size_t i = n - 1; i-- > 0;) {
        solution[i] = (rhs[i] - solution[i + 1]) / diagonal[i];
    }
    return solution;
}

std::vector<BezierSegment> ComputeBezierSegments(const std::vector<double>& xs, const std::vector<double>& ys)
{
    const std::size_t n = xs.size() - 1;
    std::vector<BezierSegment> segments(n);
    // Two knots: control points at one third and two thirds of the way, a straight line; knots 0
    // and 9 give 3 and 6.
    if (n == 1) {
        const double c1x = (2.0 * xs[0] + xs[1]) / 3.0;
        const double c1y = (2.0 * ys[0] + ys[1]) / 3.0;
        segments[0] = {xs[0], ys[0], c1x, c1y, 2.0 * c1x - xs[0], 2.0 * c1y - ys[0], xs[1], ys[1]};
        return segments;
    }
    const std::vector<double> c1x = SolveFirstControlPoints(xs);
    const std::vector<double> c1y = SolveFirstControlPoints(ys);
    for (std::size_t i = 0; i < n; ++i) {
        BezierSegment& segment = segments[i];
        segment = {xs[i], ys[i], c1x[i], c1y[i], 0.0, 0.0, xs[i + 1], ys[i + 1]};
        if (i + 1 < n) {
            // The second control point mirrors the next segment's first one about their shared
            // knot, so both segments leave the knot with the same tangent; for knots 0, 3, 6
            // segment 0 gets 2 × 3 − 4 = 2.
            segment.c2x = 2.0 * xs[i + 1] - c1x[i + 1];
            segment.c2y = 2.0 * ys[i + 1] - c1y[i + 1];
        } else {
            // For knots 0, 3, 6 this is (6 + 4) / 2 = 5, so evenly spaced knots give control
            // points at thirds and a straight curve.
            segment.c2x = (xs[n] + c1x[n - 1]) / 2.0;
            segment.c2y = (ys[n] + c1y[n - 1]) / 2.0;
        }
    }
    return segments;
}

int RoundToPixel(double value)
{
    return ClampPixelOffset(std::round(value));
}

void FlattenBezier(const std::vector<BezierSegment>& segments, int shiftPx, std::vector<ChartPoint>& out)
{
    out.clear();
    if (segments.empty()) {
        return;
    }
    // The start knot goes in once; each segment then adds 16 points ending on its end knot, so n
    // segments give 16n + 1 points, all moved by shiftPx in x and y for the shadow.
    out.push_back({RoundToPixel(segments.front().x0) + shiftPx, RoundToPixel(segments.front().y0) + shiftPx});
    for (const BezierSegment& s : segments) {
        for (int k = 1; k <= kBezierSubdivisions; ++k) {
            // Cubic Bernstein weights at t = k / 16; they sum to 1, and at t = 1 only d is left,
            // giving the end knot.
            const double t = static_cast<double>(k) / kBezierSubdivisions;
            const double u = 1.0 - t;
            const double a = u * u * u;
            const double b = 3.0 * u * u * t;
            const double c = 3.0 * u * t * t;
            const double d = t * t * t;
            out.push_back({RoundToPixel(a * s.x0 + b * s.c1x + c * s.c2x + d * s.x1) + shiftPx,
                           RoundToPixel(a * s.y0 + b * s.c1y + c * s.c2y + d * s.y1) + shiftPx});
        }
    }
}

} // namespace

CChartLineSerie::CChartLineSerie(IChartHost* parent) : CChartXYSerie(parent)
{
}

CChartLineSerie::~CChartLineSerie() = default;

bool CChartLineSerie::SetWidth(int widthPx)
{
    if (widthPx < 0) {
        return false;
    }
    m_nPenWidth = widthPx;
    return true;
}

ChartPen CChartLineSerie::MakePen(ChartColor color) const
{
    return ChartPen{color, m_nPenWidth, m_penStyle};
}

bool CChartLineSerie::GetDrawnRange(unsigned& first, unsigned& last) const
{
    if (!IsVisible() || !GetVisiblePoints(first, last)) {
        return false;
    }
    const unsigned count = GetPointsCount();
    // One point is added at each side so the lines to the neighbours outside the visible points
    // reach the plot edge, where the clip cuts them; visible points 10 to 20 of 100 give 9 to 21,
    // and a lone point gives first == last and false.
    if (first > 0) {
        --first;
    }
    if (last < count - 1) {
        ++last;
    }
    return first != last;
}

void CChartLineSerie::BuildPolyline(unsigned first, unsigned last)
{
    m_vecPolyline.clear();
    const CChartAxis* horizontal = GetHorizontalAxis();
    const CChartAxis* vertical = GetVerticalAxis();
    if (horizontal == nullptr || vertical == nullptr) {
        return;
    }
    m_vecPolyline.reserve(last - first + 1);
    const CChartPointsArray& points = GetPointsArray();
    const std::optional<ChartAxisScreenMap> xMap = horizontal->GetScreenMap();
    const std::optional<ChartAxisScreenMap> yMap = vertical->GetScreenMap();
    if (xMap && yMap) {
        // Both axes continuous (as nearly always): the mapping inlined into the loop.
        AppendPolyline(points, first, last, *xMap, *yMap);
        return;
    }
    AppendPolyline(points, first, last, [horizontal](double x) { return horizontal->ValueToScreen(x); },
                   [vertical](double y) { return vertical->ValueToScreen(y); });
}

template <typename XMap, typename YMap>
void CChartLineSerie::AppendPolyline(const CChartPointsArray& points, unsigned first, unsigned last, const XMap& xMap,
                                     const YMap& yMap)
{
    for (unsigned i = first; i <= last; ++i) {
        const SChartXYPoint& point = points[i];
        // A NaN has no place on the axis; the curve joins its neighbours instead.
        if (std::isnan(point.X) || std::isnan(point.Y)) {
            continue;
        }
        const ChartPoint pixel{xMap(point.X), yMap(point.Y)};
        // Dense data maps many consecutive points to one pixel; repeating it adds nothing to the
        // line.
        if (!m_vecPolyline.empty() && m_vecPolyline.back() == pixel) {
            continue;
        }
        m_vecPolyline.push_back(pixel);
    }
}

void CChartLineSerie::DrawAll(CChartCanvas& canvas)
{
    unsigned first = 0;
    unsigned last = 0;
    if (!GetDrawnRange(first, last)) {
        return;
    }
    CChartCanvasStateGuard state(canvas);
    CChartClipGuard clip(canvas, GetPlottingRect());
    // The smoothed curve is drawn from all points, not only from first to last, and the clip trims
    // it to the plot; this path sets no last drawn index and draws no peak annotations.
    if (m_bSmooth) {
        DrawSmooth(canvas);
        return;
    }
    BuildPolyline(first, last);
    if (m_vecPolyline.size() >= 2) {
        if (HasShadow()) {
            const int depth = GetShadowDepth();
            // The shadow is the polyline moved by the shadow depth right and down, drawn before
            // the curve so the curve lies on top.
            m_vecShadow.assign(m_vecPolyline.begin(), m_vecPolyline.end());
            for (ChartPoint& point : m_vecShadow) {
                point.x += depth;
                point.y += depth;
            }
            canvas.SetPen(MakePen(GetShadowColor()));
            canvas.DrawPolyline(m_vecShadow);
        }
        canvas.SetPen(MakePen(GetColor()));
        canvas.DrawPolyline(m_vecPolyline);
    }
    // The extended last index is where DrawNewPoints starts its next piece, even when fewer than
    // two pixels were drawn.
    SetLastDrawnIndex(last);
    if (HasPeakMarker() && GetParent() != nullptr) {
        GetParent()->DrawPeakAnnotations(canvas, *this);
    }
}

void CChartLineSerie::DrawSmooth(CChartCanvas& canvas)
{
    const unsigned count = GetPointsCount();
    const CChartAxis* horizontal = GetHorizontalAxis();
    const CChartAxis* vertical = GetVerticalAxis();
    // The curve runs through the first to the second-to-last point and needs two segments' worth.
    if (count < 3 || horizontal == nullptr || vertical == nullptr) {
        return;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(count - 1);
    ys.reserve(count - 1);
    for (unsigned i = 0; i + 1 < count; ++i) {
        const ChartPoint pixel = GetPointScreenCoord(i);
        xs.push_back(pixel.x);
        ys.push_back(pixel.y);
    }
    // With three points only two knots remain, giving one straight segment from the first point to
    // the second.
    const std::vector<BezierSegment> segments = ComputeBezierSegments(xs, ys);
    if (HasShadow()) {
        FlattenBezier(segments, GetShadowDepth(), m_vecShadow);
        canvas.SetPen(MakePen(GetShadowColor()));
        canvas.DrawPolyline(m_vecShadow);
    }
    FlattenBezier(segments, 0, m_vecPolyline);
    canvas.SetPen(MakePen(GetColor()));
    canvas.DrawPolyline(m_vecPolyline);
}

void CChartLineSerie::DrawNewPoints(CChartCanvas& canvas)
{
    if (!IsVisible()) {
        return;
    }
    // A smoothed curve's control points depend on every knot, so a new point reshapes it, and the
    // appended piece below draws no shadow; these series are redrawn through DrawAll instead.
    if (HasShadow() || m_bSmooth) {
        DrawAll(canvas);
        return;
    }
    const unsigned count = GetPointsCount();
    const CChartAxis* horizontal = GetHorizontalAxis();
    const CChartAxis* vertical = GetVerticalAxis();
    if (count == 0 || horizontal == nullptr || vertical == nullptr) {
        return;
    }
    // The piece starts at the last drawn point so it joins the line already there; with 49 last
    // drawn and 53 points, points 49 to 52 give three segments.
    const unsigned first = std::min(GetLastDrawnIndex(), count - 1);
    m_vecPolyline.clear();
    for (unsigned i = first; i < count; ++i) {
        const SChartXYPoint& point = GetPoint(i);
        m_vecPolyline.push_back({horizontal->ValueToScreen(point.X), vertical->ValueToScreen(point.Y)});
    }
    if (m_vecPolyline.size() >= 2) {
        CChartCanvasStateGuard state(canvas);
        const ChartRect clipRect = GetParent() != nullptr ? GetParent()->GetPlottingRect() : GetPlottingRect();
        CChartClipGuard clip(canvas, clipRect);
        canvas.SetPen(MakePen(GetColor()));
        canvas.DrawPolyline(m_vecPolyline);
    }
    SetLastDrawnIndex(count - 1);
}

void CChartLineSerie::DrawLegend(CChartCanvas& canvas, const ChartRect& rect) const
{
    if (GetName().empty()) {
        return;
    }
    CChartCanvasStateGuard state(canvas);
    // The legend line is twice the serie's pen width; in a rectangle with top 100 and height 17 it
    // runs at y 108.
    canvas.SetPen(ChartPen{GetColor(), 2 * m_nPenWidth, ChartPenStyle::Solid});
    const int y = rect.top + rect.Height() / 2;
    canvas.DrawLine(ChartPoint{rect.left, y}, ChartPoint{rect.right, y});
}

bool CChartLineSerie::IsPointOnSerie(ChartPoint point, int& index) const
{
    index = -1;
    unsigned first = 0;
    unsigned last = 0;
    // The segments tested are the ones drawn (a single drawn point makes none).
    if (!GetDrawnRange(first, last)) {
        return false;
    }
    ChartPoint a = GetPointScreenCoord(first);
    for (unsigned i = first; i < last; ++i) {
        const ChartPoint b = GetPointScreenCoord(i + 1);
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double lengthSquared = dx * dx + dy * dy;
        if (lengthSquared > 0.0) {
            // t places the foot of the perpendicular on the segment, and its x and y distances
            // must each be within 3 pixels; with a (0, 0), b (10, 0) and the pointer at (4, 2), t
            // is 0.4 and the foot (4, 0).
            const double t = ((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared;
            if (t >= 0.0 && t <= 1.0 && std::fabs(point.x - (a.x + t * dx)) <= kCurveHitPx &&
                std::fabs(point.y - (a.y + t * dy)) <= kCurveHitPx) {
                // Near both ends, b is tested last and wins; in the example above only a is within
                // 5 pixels, so index is i.
                if (std::abs(point.x - a.x) <= kPointHitPx && std::abs(point.y - a.y) <= kPointHitPx) {
                    index = static_cast<int>(i);
                }
                if (std::abs(point.x - b.x) <= kPointHitPx && std::abs(point.y - b.y) <= kPointHitPx) {
                    index = static_cast<int>(i + 1);
                }
                // The first segment in drawing order that holds the point decides; zero-length
                // segments are skipped but still advance a.
                return true;
            }
        }
        a = b;
    }
    return false;
}
