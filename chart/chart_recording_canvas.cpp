#include "chart/chart_recording_canvas.h"

#include <algorithm>

namespace {

constexpr int kReferenceSizeTenthsPt = 100;

} // namespace

CChartRecordingCanvas::CChartRecordingCanvas(int charWidthPx, int lineHeightPx)
    : m_charWidthPx(charWidthPx), m_lineHeightPx(lineHeightPx)
{
}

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
    const int size = GetFont().sizeTenthsPt > 0 ? GetFont().sizeTenthsPt : kReferenceSizeTenthsPt;
    const long long chars = static_cast<long long>(text.size());
    return ChartSize{static_cast<int>(chars * m_charWidthPx * size / kReferenceSizeTenthsPt),
                     m_lineHeightPx * size / kReferenceSizeTenthsPt};
}

ChartCanvasOp* CChartRecordingCanvas::Record(ChartCanvasOpKind kind)
{
    ChartCanvasOp& op = m_ops.emplace_back();
    op.kind = kind;
    op.pen = GetPen();
    op.brush = GetBrush();
    op.font = GetFont();
    op.textColor = GetTextColor();
    if (!m_clips.empty()) {
        op.clip = m_clips.back();
    }
    return &op;
}

void CChartRecordingCanvas::DrawText(const std::wstring& text, ChartPoint topLeft)
{
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::Text)) {
        op->text = text;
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
    m_clips.push_back(m_clips.empty() ? rect : IntersectRects(m_clips.back(), rect));
    if (ChartCanvasOp* op = Record(ChartCanvasOpKind::PushClip)) {
        op->rect = rect;
    }
}

void CChartRecordingCanvas::PopClip()
{
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
    Record(ChartCanvasOpKind::PopClip);
}
