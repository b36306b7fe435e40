#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_canvas.h"

enum class ChartCanvasOpKind {
    Text,
    RotatedText,
    TextBox,
    Line,
    LineSegments,
    Polyline,
    Polygon,
    Ellipse,
    Rectangle,
    FillRect,
    GradientFill,
    Edge,
    PushClip,
    PopClip,
};

// One recorded drawing call with the state it was drawn in.
struct ChartCanvasOp {
    ChartCanvasOpKind kind = ChartCanvasOpKind::Line;
    ChartPen pen;
    ChartBrush brush;
    ChartFont font;
    ChartColor textColor = kChartBlack;
    std::optional<ChartRect> clip;       // the clip in force (the intersection of the pushed ones)
    std::vector<ChartPoint> points;      // line end points, polyline and polygon vertices, text origin
    std::vector<ChartLineSegment> segments;
    ChartRect rect;                      // shapes, fills, edges, text boxes, pushed clips
    std::wstring text;
    ChartColor fillColor = kChartBlack;  // FillRect colour, gradient start colour
    ChartColor fillColor2 = kChartBlack; // gradient end colour
    ChartGradientDirection gradientDirection = ChartGradientDirection::LeftToRight;
    ChartEdgeStyle edgeStyle = ChartEdgeStyle::Raised;
    bool wordWrap = false;

    friend bool operator==(const ChartCanvasOp&, const ChartCanvasOp&) = default;
};

// Rectangles holding everything the recorded calls can change, each call within the clip it was
// recorded in: lines and shapes with the width of their pen, texts by their extents measured with
// `metrics` and a margin for glyphs that reach past them. A clipped polyline (a curve) counts by
// bands of kChartAreaBandPx columns, each as high as the curve within it, so a curve across the
// plot is far less than its bounding box. None when the calls draw nothing; they may overlap.
inline constexpr int kChartAreaBandPx = 32;
std::vector<ChartRect> ChartCanvasOpsAreas(std::span<const ChartCanvasOp> ops, CChartCanvas& metrics);

// Draws recorded calls onto another canvas, each in the state it was recorded in, so the target
// shows what drawing straight onto it would have shown. The target's clip stack is empty before.
void ReplayChartCanvasOps(std::span<const ChartCanvasOp> ops, CChartCanvas& target);

// A canvas that draws nothing and records every call. It measures text with fixed metrics, so
// layout and drawing can be checked without a display: every character of a line is charWidthPx
// wide and a line lineHeightPx high for a 10 pt font; other sizes scale both linearly (integer
// pixels), and the default font (size 0) counts as 10 pt. Or it measures through another canvas,
// so that what it records can be replayed there (the chart window records its static layer so).
class CChartRecordingCanvas final : public CChartCanvas {
public:
    static constexpr int kDefaultCharWidthPx = 7;
    static constexpr int kDefaultLineHeightPx = 14;

    explicit CChartRecordingCanvas(int charWidthPx = kDefaultCharWidthPx,
                                   int lineHeightPx = kDefaultLineHeightPx);

    // Starts afresh: no recorded calls, no clip, the state of a fresh canvas, and text measured
    // through `metrics` (which must outlive the recording), or with the fixed metrics when null.
    void Restart(CChartCanvas* metrics);

    // recorded calls
    const std::vector<ChartCanvasOp>& GetOps() const { return m_ops; }
    std::vector<const ChartCanvasOp*> GetOps(ChartCanvasOpKind kind) const;
    std::size_t CountOps(ChartCanvasOpKind kind) const;
    // Recorded texts (plain and rotated) in drawing order.
    std::vector<std::wstring> GetTexts() const;
    // Forgets the recorded calls; the drawing state and the clip stack stay.
    void ClearOps() { m_ops.clear(); }
    // Hands the recorded calls over and forgets them.
    std::vector<ChartCanvasOp> TakeOps() { return std::exchange(m_ops, {}); }
    std::size_t GetClipDepth() const { return m_clips.size(); }

    // overrides
    ChartSize GetTextExtent(const std::wstring& text) override;
    void DrawText(const std::wstring& text, ChartPoint topLeft) override;
    void DrawRotatedText(const std::wstring& text, ChartPoint origin) override;
    void DrawTextBox(const std::wstring& text, const ChartRect& rect, bool wordWrap) override;
    void DrawLine(ChartPoint from, ChartPoint to) override;
    void DrawLineSegments(std::span<const ChartLineSegment> segments) override;
    void DrawPolyline(std::span<const ChartPoint> points) override;
    void DrawPolygon(std::span<const ChartPoint> points) override;
    void DrawEllipse(const ChartRect& rect) override;
    void DrawRectangle(const ChartRect& rect) override;
    void FillRect(const ChartRect& rect, ChartColor color) override;
    void GradientFill(const ChartRect& rect, ChartColor from, ChartColor to,
                      ChartGradientDirection direction) override;
    void DrawEdge(const ChartRect& rect, ChartEdgeStyle style) override;
    void PushClip(const ChartRect& rect) override;
    void PopClip() override;

protected:
    void ApplyPen(const ChartPen&) override {}
    void ApplyBrush(const ChartBrush&) override {}
    void ApplyFont(const ChartFont&) override {}
    void ApplyTextColor(ChartColor) override {}

private:
    // A new record holding the current state.
    ChartCanvasOp* Record(ChartCanvasOpKind kind);

    int m_charWidthPx;
    int m_lineHeightPx;
    CChartCanvas* m_pMetrics = nullptr;
    std::vector<ChartCanvasOp> m_ops;
    std::vector<ChartRect> m_clips; // each entry is already intersected with the one below
};
