#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_font.h"
#include "chart/chart_geometry.h"

// Line styles, numbered as the stored pen-style values are (0 solid ... 5 no line).
enum class ChartPenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

// Width 0 is the thinnest line the device can draw: one device pixel, also on a printer.
constexpr int kThinnestPenWidth = 0;

struct ChartPen {
    ChartColor color = kChartBlack;
    int widthPx = kThinnestPenWidth;
    ChartPenStyle style = ChartPenStyle::Solid; // honoured at every width

    friend bool operator==(const ChartPen&, const ChartPen&) = default;
};

enum class ChartBrushStyle { Solid, Hollow };

struct ChartBrush {
    ChartColor color = kChartWhite;
    ChartBrushStyle style = ChartBrushStyle::Solid;

    friend bool operator==(const ChartBrush&, const ChartBrush&) = default;
};

enum class ChartGradientDirection { LeftToRight, TopToBottom };

// The 3D window edges: raised (outer and inner raised), sunken, etched, bump.
enum class ChartEdgeStyle { Raised, Sunken, Etched, Bump };

// The drawing surface of the chart. All chart code draws through it: the window hands it a
// canvas over its off-screen bitmap, printing one over the printer page, tests a recording one.
//
// The current pen, brush, font and text colour are kept here and passed to the platform through
// the Apply hooks, so drawing code can save and restore them like a device context's selection.
// A fresh canvas has a black thinnest solid pen, a white solid brush, the default font and black
// text; an adapter starts its device in that state. Text is always drawn on a transparent
// background. Coordinates are device pixels; clip rectangles nest (each one is intersected with
// the clip in force). User-interface thread only.
class CChartCanvas {
public:
    CChartCanvas() = default;
    CChartCanvas(const CChartCanvas&) = delete;
    CChartCanvas& operator=(const CChartCanvas&) = delete;
    virtual ~CChartCanvas() = default;

    // current drawing state
    void SetPen(const ChartPen& pen);
    void SetBrush(const ChartBrush& brush);
    void SetFont(const ChartFont& font);
    void SetTextColor(ChartColor color);
    const ChartPen& GetPen() const { return m_pen; }
    const ChartBrush& GetBrush() const { return m_brush; }
    const ChartFont& GetFont() const { return m_font; }
    ChartColor GetTextColor() const { return m_textColor; }

    // Pushes the pen, brush, font and text colour; RestoreState puts the last pushed set back.
    void SaveState();
    void RestoreState();

    // text, measured and drawn in the current font
    virtual ChartSize GetTextExtent(const std::wstring& text) = 0;            // one line, unrotated
    // One line measured in `font`, whatever the current font; the current font stays.
    virtual ChartSize MeasureText(const ChartFont& font, const std::wstring& text);
    virtual void DrawText(const std::wstring& text, ChartPoint topLeft) = 0;
    // Text turned 90 degrees, reading upwards from `origin`, which is the top-left corner of the
    // unrotated text (the glyph tops face left, the text ends extent.cx pixels above origin).
    virtual void DrawRotatedText(const std::wstring& text, ChartPoint origin) = 0;
    // Multi-line text (lines end with "\r\n" or "\n"), left-aligned from the rectangle's top,
    // broken at word boundaries when wordWrap is set, clipped to the rectangle.
    virtual void DrawTextBox(const std::wstring& text, const ChartRect& rect, bool wordWrap) = 0;

    // lines with the current pen
    virtual void DrawLine(ChartPoint from, ChartPoint to) = 0;
    virtual void DrawLineSegments(std::span<const ChartLineSegment> segments) = 0;
    virtual void DrawPolyline(std::span<const ChartPoint> points) = 0;

    // shapes outlined with the current pen and filled with the current brush
    virtual void DrawPolygon(std::span<const ChartPoint> points) = 0;
    virtual void DrawEllipse(const ChartRect& rect) = 0;
    virtual void DrawRectangle(const ChartRect& rect) = 0;

    // fills that use neither pen nor brush
    virtual void FillRect(const ChartRect& rect, ChartColor color) = 0;
    virtual void GradientFill(const ChartRect& rect, ChartColor from, ChartColor to,
                              ChartGradientDirection direction) = 0;
    virtual void DrawEdge(const ChartRect& rect, ChartEdgeStyle style) = 0;

    // clipping
    virtual void PushClip(const ChartRect& rect) = 0;
    virtual void PopClip() = 0;

protected:
    // The adapter makes the value current on its device.
    virtual void ApplyPen(const ChartPen& pen) = 0;
    virtual void ApplyBrush(const ChartBrush& brush) = 0;
    virtual void ApplyFont(const ChartFont& font) = 0;
    virtual void ApplyTextColor(ChartColor color) = 0;

private:
    struct State {
        ChartPen pen;
        ChartBrush brush;
        ChartFont font;
        ChartColor textColor = kChartBlack;
    };

    ChartPen m_pen;
    ChartBrush m_brush;
    ChartFont m_font;
    ChartColor m_textColor = kChartBlack;
    std::vector<State> m_savedStates;
};

// Saves the canvas state on construction and restores it on destruction, so a drawing step
// leaves pen, brush, font and text colour as it found them.
class CChartCanvasStateGuard {
public:
    explicit CChartCanvasStateGuard(CChartCanvas& canvas) : m_canvas(canvas) { m_canvas.SaveState(); }
    ~CChartCanvasStateGuard() { m_canvas.RestoreState(); }
    CChartCanvasStateGuard(const CChartCanvasStateGuard&) = delete;
    CChartCanvasStateGuard& operator=(const CChartCanvasStateGuard&) = delete;

private:
    CChartCanvas& m_canvas;
};

// Pushes a clip rectangle for the lifetime of the guard.
class CChartClipGuard {
public:
    CChartClipGuard(CChartCanvas& canvas, const ChartRect& rect) : m_canvas(canvas) { m_canvas.PushClip(rect); }
    ~CChartClipGuard() { m_canvas.PopClip(); }
    CChartClipGuard(const CChartClipGuard&) = delete;
    CChartClipGuard& operator=(const CChartClipGuard&) = delete;

private:
    CChartCanvas& m_canvas;
};
