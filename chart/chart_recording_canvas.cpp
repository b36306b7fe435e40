/*
 * Records canvas calls instead of drawing them, then measures or replays what was recorded. Record
 * copies the current pen, brush, font, text colour and effective clip into each op. The clip stack
 * keeps every entry already intersected with the one below, so its top is the clip in force.
 * ChartCanvasOpsAreas turns recorded ops into the rectangles they may change, and
 * ReplayChartCanvasOps draws them onto another canvas in the same order and state. Text is
 * measured through an optional metrics canvas, or with fixed per-character metrics when there is
 * none.
 */
#include "chart/chart_recording_canvas.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The font size, in tenths of a point, at which the fixed character width and line height hold.
constexpr int kReferenceSizeTenthsPt = 100;
// Glyphs may reach past their text's extent (overhangs, smoothing): texts count this much wider
// on every side, or a quarter of their height when that is more.
constexpr int kTextMarginPx = 2;
// The margin is height / 4 when that exceeds kTextMarginPx: 2 px for text 6 high, 5 px for text 20
// high.
constexpr int kTextMarginPerHeight = 4;

// Needs at least one point because it reads front(). Right and bottom are the largest coordinates
// themselves.
ChartRect PointsBounds(std::span<const ChartPoint> points)
{
    ChartRect bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const ChartPoint& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return bounds;
}

// A rectangle around a pen's stroke along `shape` (whose right and bottom are pixels it may hit).
ChartRect AroundStroke(const ChartRect& shape, const ChartPen& pen)
{
    // Half the pen width plus one, with widths below 1 taken as 1: width 3 reaches 2 px, width 0
    // reaches 1 px.
    const int reach = std::max(1, pen.widthPx) / 2 + 1;
    return ChartRect{shape.left - reach, shape.top - reach, shape.right + reach, shape.bottom + reach};
}

ChartRect AroundText(const ChartRect& text)
{
    // A negative inset widens the text box by the margin on every side.
    return InsetRect(text, -std::max(kTextMarginPx, text.Height() / kTextMarginPerHeight));
}

// The bands of kChartAreaBandPx columns (counted from x = 0) that a polyline crosses inside
// `clip`, each from the highest to the lowest pixel the line may hit within it: every segment
// counts with its whole height in each band it crosses.
void AddPolylineBands(std::span<const ChartPoint> points, const ChartPen& pen, const ChartRect& clip,
                      std::vector<ChartRect>& areas)
{
    if (clip.IsEmpty()) {
        return;
    }
    const int reach = std::max(1, pen.widthPx) / 2 + 1;
    // Floor division, so negative columns fall into negative bands: x = 31 gives 0, 32 gives 1, -1
    // and -32 give -1, and -33 gives -2.
    const auto bandOf = [](int x) { return x >= 0 ? x / kChartAreaBandPx : (x + 1) / kChartAreaBandPx - 1; };
    const int firstBand = bandOf(clip.left);
    // One slot per band from clip.left to clip.right - 1; a clip from 10 to 100 gives bands 0 to
    // 3, so four slots.
    std::vector<ChartRect> bands(static_cast<std::size_t>(bandOf(clip.right - 1) - firstBand + 1));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ChartPoint& from = points[i];
        // The last point pairs with itself, so it still counts its own dot, and so does a polyline
        // of a single point.
        const ChartPoint& to = points[i + 1 < points.size() ? i + 1 : i];
        const ChartRect stroke = IntersectRects(
            ChartRect{std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach, std::max(from.x, to.x) + reach,
                      std::max(from.y, to.y) + reach},
            clip);
        if (stroke.IsEmpty()) {
            continue;
        }
        // A segment from (40,50) to (70,80) with a 1 px pen inside a clip of 0..200 gives a stroke
        // of {39,49,71,81}. It adds rows 49 to 81 to bands 1 and 2, columns 32..64 and 64..96.
        for (int band = bandOf(stroke.left); band <= bandOf(stroke.right - 1); ++band) {
            ChartRect& area = bands[static_cast<std::size_t>(band - firstBand)];
            const ChartRect column{std::max(clip.left, band * kChartAreaBandPx), stroke.top,
                                   std::min(clip.right, (band + 1) * kChartAreaBandPx), stroke.bottom};
            area = UniteRects(area, column);
        }
    }
    // Bands no segment reached stay empty and are left out.
    for (const ChartRect& band : bands) {
        if (!band.IsEmpty()) {
            areas.push_back(band);
        }
    }
}

ChartRect OpBounds(const ChartCanvasOp& op, CChartCanvas& metrics)
{
    switch (op.kind) {
    case ChartCanvasOpKind::Text: {
        const ChartSize extent = metrics.MeasureText(op.font, op.text);
        const ChartPoint at = op.points.front();
        // The text box runs from the top-left origin by the measured extent before the margin is
        // added.
        return AroundText(ChartRect{at.x, at.y, at.x + extent.cx, at.y + extent.cy});
    }
    case ChartCanvasOpKind::RotatedText: {
        // Reading upwards from the origin, the glyph tops to the left.
        const ChartSize extent = metrics.MeasureText(op.font, op.text);
        const ChartPoint at = op.points.front();
        // With origin (10,100) and an extent of {40,12}, the box is {10,60,22,100}.
        return AroundText(ChartRect{at.x, at.y - extent.cx, at.x + extent.cy, at.y});
    }
    case ChartCanvasOpKind::TextBox:
    case ChartCanvasOpKind::FillRect:
    case ChartCanvasOpKind::GradientFill:
    case ChartCanvasOpKind::Edge:
        // These carry their own rectangle, with no pen margin added.
        return op.rect;
    case ChartCanvasOpKind::Line:
    case ChartCanvasOpKind::Polyline:
    case ChartCanvasOpKind::Polygon:
        return op.points.empty() ? ChartRect{} : AroundStroke(PointsBounds(op.points), op.pen);
    case ChartCanvasOpKind::LineSegments: {
        ChartRect bounds;
        for (const ChartLineSegment& segment : op.segments) {
            const std::array<ChartPoint, 2> ends{segment.from, segment.to};
            // Each segment is bounded and widened on its own, then all are united.
            bounds = UniteRects(bounds, AroundStroke(PointsBounds(ends), op.pen));
        }
        return bounds;
    }
    case ChartCanvasOpKind::Ellipse:
    case ChartCanvasOpKind::Rectangle:
        return AroundStroke(op.rect, op.pen);
    case ChartCanvasOpKind::PushClip:
    case ChartCanvasOpKind::PopClip:
        // Clip changes draw nothing, so they produce an empty rectangle.
        break;
    }
    return ChartRect{};
}

} // namespace

CChartRecordingCanvas::CChartRecordingCanvas(int charWidthPx, int lineHeightPx)
    : m_charWidthPx(charWidthPx), m_lineHeightPx(lineHeightPx)
{
}

void CChartRecordingCanvas::Restart(CChartCanvas* metrics)
{
    // Both the calls and the clip stack are cleared, unlike ClearOps, which keeps the clip stack.
    m_ops.clear();
    m_clips.clear();
    m_pMetrics = metrics;
    // Later records copy these values, so no state from an earlier recording leaks into the new
    // one.
    SetPen(ChartPen{});
    SetBrush(ChartBrush{});
    SetFont(ChartFont{});
    SetTextColor(kChartBlack);
}

// The pointers point into m_ops and stay valid only until the next record, clear, take or restart.
std::vector<const ChartCanvasOp*> CChartRecordingCanvas::GetOps(ChartCanvasOpKind kind) const
{
    std::vector<const ChartCanvasOp*> result;
    for (const ChartCanvasOp& op : m_ops) {
        if (op.kind == kind) {
            result.push_back(&op);
        }
    }
    return result;
}

std::size_t CChartRecordingCanvas::CountOps(ChartCanvasOpKind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(m_ops.begin(), m_ops.end(), [kind](const ChartCanvasOp& op) { return op.kind == kind; }));
}

std::vector<std::wstring> CChartRecordingCanvas::GetTexts() const
{
    std::vector<std::wstring> texts;
    for (const ChartCanvasOp& op : m_ops) {
        if (op.kind == ChartCanvasOpKind::Text || op.kind == ChartCanvasOpKind::RotatedText) {
            texts.push_back(op.text);
        }
    }
    return texts;
}

ChartSize CChartRecordingCanvas::GetTextExtent(const std::wstring& text)
{
    if (m_pMetrics != nullptr) {
        return m_pMetrics->MeasureText(GetFont(), text);
    }
    // A size of 0 counts as the reference size. Five characters at 7 px in a 20 pt font give 5 * 7
    // * 200 / 100 = 70 px wide and 14 * 200 / 100 = 28 px high; 12 pt gives a height of 16,
    // truncated.
    const int size = GetFont().sizeTenthsPt > 0 ? GetFont().sizeTenthsPt : kReferenceSizeTenthsPt;
    // The width product is taken in long long so long texts don't overflow int before the
    // division.
    const long long chars = static_cast<long long>(text.size());
    return ChartSize{static_cast<int>(chars * m_charWidthPx * size / kReferenceSizeTenthsPt),
                     m_lineHeightPx * size / kReferenceSizeTenthsPt};
}

ChartCanvasOp* CChartRecordingCanvas::Record(ChartCanvasOpKind kind)
{
    // The returned pointer refers into m_ops and lasts only until the next emplace_back.
    ChartCanvasOp& op = m_ops.emplace_back();
    op.kind = kind;
    op.pen = GetPen();
    op.brush = GetBrush();
    op.font = GetFont();
    op.textColor = GetTextColor();
    // With no pushed clip the op keeps an empty optional, which ChartCanvasOpsAreas reads as
    // unclipped.
    if (!m_clips.empty()) {
        op.clip = m_clips.back();
    }
    return &op;
}

void CChartRecordingCanvas::DrawText(const std::wstring& text, ChartPoint topLeft)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Text)) {
        op->text = text;
        // A single point; OpBounds and the replay read it with front().
        op->points = {topLeft};
    }
}

void CChartRecordingCanvas::DrawRotatedText(const std::wstring& text, ChartPoint origin)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::RotatedText)) {
        op->text = text;
        op->points = {origin};
    }
}

void CChartRecordingCanvas::DrawTextBox(const std::wstring& text, const ChartRect& rect, bool wordWrap)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::TextBox)) {
        op->text = text;
        op->rect = rect;
        op->wordWrap = wordWrap;
    }
}

void CChartRecordingCanvas::DrawLine(ChartPoint from, ChartPoint to)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Line)) {
        // Exactly two points, which the replay reads as [0] and [1].
        op->points = {from, to};
    }
}

void CChartRecordingCanvas::DrawLineSegments(std::span<const ChartLineSegment> segments)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::LineSegments)) {
        op->segments.assign(segments.begin(), segments.end());
    }
}

void CChartRecordingCanvas::DrawPolyline(std::span<const ChartPoint> points)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Polyline)) {
        op->points.assign(points.begin(), points.end());
    }
}

void CChartRecordingCanvas::DrawPolygon(std::span<const ChartPoint> points)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Polygon)) {
        op->points.assign(points.begin(), points.end());
    }
}

void CChartRecordingCanvas::DrawEllipse(const ChartRect& rect)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Ellipse)) {
        op->rect = rect;
    }
}

void CChartRecordingCanvas::DrawRectangle(const ChartRect& rect)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Rectangle)) {
        op->rect = rect;
    }
}

void CChartRecordingCanvas::FillRect(const ChartRect& rect, ChartColor color)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::FillRect)) {
        op->rect = rect;
        op->fillColor = color;
    }
}

void CChartRecordingCanvas::GradientFill(const ChartRect& rect, ChartColor from, ChartColor to,
                                         ChartGradientDirection direction)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::GradientFill)) {
        op->rect = rect;
        op->fillColor = from;
        op->fillColor2 = to;
        op->gradientDirection = direction;
    }
}

void CChartRecordingCanvas::DrawEdge(const ChartRect& rect, ChartEdgeStyle style)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Edge)) {
        op->rect = rect;
        op->edgeStyle = style;
    }
}

void CChartRecordingCanvas::PushClip(const ChartRect& rect)
{
    // Pushed before Record, so this op already carries the narrowed clip.
    m_clips.push_back(m_clips.empty() ? rect : IntersectRects(m_clips.back(), rect));
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::PushClip)) {
        op->rect = rect;
    }
}

void CChartRecordingCanvas::PopClip()
{
    // Popping an empty stack is ignored, but the call is still recorded so the replay sees the
    // same call sequence.
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
    Record(ChartCanvasOpKind::PopClip);
}

std::vector<ChartRect> ChartCanvasOpsAreas(std::span<const ChartCanvasOp> ops, CChartCanvas& metrics)
{
    std::vector<ChartRect> areas;
    for (const ChartCanvasOp& op : ops) {
        // Only a clipped, non-empty polyline is measured in bands; an unclipped one counts by its
        // whole bounding box through OpBounds.
        if (op.kind == ChartCanvasOpKind::Polyline && op.clip && !op.points.empty()) {
            AddPolylineBands(op.points, op.pen, *op.clip, areas);
            continue;
        }
        ChartRect drawn = OpBounds(op, metrics);
        if (op.clip) {
            // What lies outside the op's recorded clip is never changed, so it is cut away.
            drawn = IntersectRects(drawn, *op.clip);
        }
        if (!drawn.IsEmpty()) {
            areas.push_back(drawn);
        }
    }
    return areas;
}

void ReplayChartCanvasOps(std::span<const ChartCanvasOp> ops, CChartCanvas& target)
{
    for (const ChartCanvasOp& op : ops) {
        // The state is set before every op, so each call runs in its recorded state whatever the
        // target held before.
        target.SetPen(op.pen);
        target.SetBrush(op.brush);
        target.SetFont(op.font);
        target.SetTextColor(op.textColor);
        switch (op.kind) {
        case ChartCanvasOpKind::Text:
            target.DrawText(op.text, op.points.front());
            break;
        case ChartCanvasOpKind::RotatedText:
            target.DrawRotatedText(op.text, op.points.front());
            break;
        case ChartCanvasOpKind::TextBox:
            target.DrawTextBox(op.text, op.rect, op.wordWrap);
            break;
        case ChartCanvasOpKind::Line:
            target.DrawLine(op.points[0], op.points[1]);
            break;
        case ChartCanvasOpKind::LineSegments:
            target.DrawLineSegments(op.segments);
            break;
        case ChartCanvasOpKind::Polyline:
            target.DrawPolyline(op.points);
            break;
        case ChartCanvasOpKind::Polygon:
            target.DrawPolygon(op.points);
            break;
        case ChartCanvasOpKind::Ellipse:
            target.DrawEllipse(op.rect);
            break;
        case ChartCanvasOpKind::Rectangle:
            target.DrawRectangle(op.rect);
            break;
        case ChartCanvasOpKind::FillRect:
            target.FillRect(op.rect, op.fillColor);
            break;
        case ChartCanvasOpKind::GradientFill:
            target.GradientFill(op.rect, op.fillColor, op.fillColor2, op.gradientDirection);
            break;
        case ChartCanvasOpKind::Edge:
            target.DrawEdge(op.rect, op.edgeStyle);
            break;
        case ChartCanvasOpKind::PushClip:
            target.PushClip(op.rect);
            break;
        case ChartCanvasOpKind::PopClip:
            target.PopClip();
            break;
        }
    }
}
