#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>

#include "chart/chart_canvas.h"
#include "chart/chart_dash_runs.h"

class wxDC;
class wxString;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// What the canvas draws for: the screen (pixels: lines without anti-aliasing, thin solid lines
// filled as pixel runs) or a printer or file (vector output: every line stroked as a line).
enum class ChartWxCanvasMode { Screen, Vector };

// The chart canvas over a wx device context: the window's off-screen wxMemoryDC, a paint DC for
// the overlay, or a printer DC. Pens, brushes and fonts are made from the chart's descriptions
// (fonts asked for by face and size, falling back to the default sans face; built fonts are
// kept for the canvas' life, and so are the extents of the texts measured). Width 0 draws the thinnest line, one device pixel.
//
// On the screen, lines are drawn without anti-aliasing, so dense polylines stay crisp (text stays
// smooth), and one-pixel solid curves whose x never decreases and axis-parallel one-pixel
// segments (the grid's dashes) are filled as pixel runs, which costs far less than stroking
// them (a dashed line as one repeating mask, or on a memory bitmap straight into its pixels); the
// pixels are those of the stroked line.
//
// The DC must outlive the canvas; the canvas is the only one drawing on it while it lives.
// User-interface thread only.
class CChartWxCanvas final : public CChartCanvas {
public:
    explicit CChartWxCanvas(wxDC& dc, ChartWxCanvasMode mode = ChartWxCanvasMode::Screen);
    ~CChartWxCanvas() override;

    // Copies the rectangles of `source`'s device to the same place on this one (straight between
    // the pixels when both draw on image surfaces of one format, as memory bitmaps do).
    void CopyPixelsFrom(CChartWxCanvas& source, std::span<const ChartRect> rects);
    // Applies the drawing state to the DC again (after the DC's device changed, for example a
    // bitmap selected anew), with anti-aliasing off.
    void ResyncDevice();
    wxDC& GetDC() { return m_dc; }
    // Paints this canvas's pixels within `area` onto `target` in one operation, when both draw
    // through cairo and this one on an image surface (a memory bitmap); false when they do not.
    bool PaintPixelsOnto(wxDC& target, const ChartRect& area) const;
    // The same onto a cairo context of a window, within the context's clip.
    bool PaintPixelsOnto(cairo_t* target) const;

    // overrides
    ChartSize GetTextExtent(const std::wstring& text) override;
    // From the measured texts when the text was measured in that font before.
    ChartSize MeasureText(const ChartFont& font, const std::wstring& text) override;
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
    void ApplyPen(const ChartPen& pen) override;
    void ApplyBrush(const ChartBrush& brush) override;
    void ApplyFont(const ChartFont& font) override;
    void ApplyTextColor(ChartColor color) override;

private:
    using FontKey = std::tuple<std::wstring, int, bool, bool, bool>;
    // The extents of the texts measured in one font.
    using TextExtents = std::unordered_map<std::wstring, ChartSize>;
    // The measured texts are forgotten when there are more than this many (zooming makes new
    // tick labels).
    static constexpr std::size_t kMaxCachedExtents = 4096;

    static FontKey KeyOf(const ChartFont& font);
    // The texts measured in a font; the last font asked for is found without a look-up.
    TextExtents& ExtentsIn(const ChartFont& font);
    const wxFont& FontFor(const ChartFont& font);
    const std::vector<wxPoint>& ToWxPoints(std::span<const ChartPoint> points);
    // Text in the DC's font and text colour, turned by the angle (counter-clockwise).
    void DrawDeviceText(const wxString& text, ChartPoint at, double angleDegrees);
    // The clip goes to the DC only before the DC draws (pixels written straight need none).
    void SyncClip();
    void ApplyClip();
    void TurnAntialiasingOff();
    // Whether the current pen draws a one-pixel solid line that may be filled as pixel runs.
    bool CanFillThinLines() const;
    // The area drawing may reach: the clip in force, else the whole device.
    ChartRect GetDrawableRect() const;
    // Fills pixel rectangles in one colour with one fill.
    void FillBoxes(const std::vector<ChartRect>& boxes, ChartColor color);
    // The same written straight into the pixels when the DC draws on an image surface with
    // nothing between (a memory bitmap); false when it does not.
    bool FillBoxesInPixels(const std::vector<ChartRect>& boxes, ChartColor color);
    // Fills one run of equal dashes through a repeating mask (the source colour is set).
    static void FillDashRun(cairo_t* cairo, const ChartDashRun& run);
    cairo_t* GetCairo() const;
    // The image surface the DC draws on, when device pixels are its pixels (no transformation,
    // offset or scale) and a pixel is 32 bits; null otherwise.
    cairo_surface_t* GetPixelSurface() const;

    wxDC& m_dc;
    ChartWxCanvasMode m_mode;
    wxFont m_defaultFont;
    std::map<FontKey, wxFont> m_fonts;
    // Text extents by font and text: measuring text is the costliest part of laying out the
    // axes, and the same labels come back at every redraw.
    std::map<FontKey, TextExtents> m_extents;
    std::size_t m_nExtents = 0;                  // texts measured in all fonts
    ChartFont m_lastExtentFont;
    TextExtents* m_pLastExtents = nullptr;       // those of m_lastExtentFont
    std::vector<wxPoint> m_points;     // reused from call to call
    std::vector<ChartRect> m_clips;    // each already intersected with the one below
    bool m_bClipChanged = false;       // m_clips differs from the DC's clip
    std::vector<ChartRect> m_boxes;    // reused from call to call
    std::vector<ChartDashRun> m_dashRuns;  // reused by FillBoxes
    std::vector<ChartRect> m_boxesLeft;    // reused by FillBoxes
};
