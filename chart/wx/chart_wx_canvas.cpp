/*
 * Draws the chart on a wxDC. The base canvas keeps the pen, brush, font and text colour, and the
 * Apply methods mirror them onto the DC; ResyncDevice pushes them all again. Clips form a stack of
 * intersected rectangles and reach the DC lazily, through SyncClip, before each drawing call. In
 * Screen mode, thin solid lines become pixel rectangles, written straight into a plain cairo image
 * surface when there is one, otherwise filled as cairo paths or DC rectangles. Fonts and text
 * extents are cached per font. The same pixel access copies a layer into a bitmap or a bitmap onto
 * a window.
 */
#include "chart/wx/chart_wx_canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include <cairo.h>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/math.h>
#include <wx/pen.h>

#include "chart/chart_column_runs.h"
#include "chart/chart_dash_runs.h"
#include "chart/chart_text_lines.h"
#include "chart/wx/chart_wx_colour.h"
#include "platform/wx/wx_text.h"

namespace {

// The classic 3D edge colours: highlight, light, shadow and dark shadow.
const ChartColor kEdgeHighlight = ChartRgb(255, 255, 255);
const ChartColor kEdgeLight = ChartRgb(227, 227, 227);
const ChartColor kEdgeShadow = ChartRgb(160, 160, 160);
const ChartColor kEdgeDarkShadow = ChartRgb(105, 105, 105);

// The dash-dot-dot pattern in pen widths (wx has no stock style for it).
wxDash kDashDotDot[] = {8, 3, 1, 3, 1, 3};

// This is the only angle DrawRotatedText uses; the DC takes it in degrees and the graphics context
// in radians, converted in DrawDeviceText.
constexpr double kRightAngleDegrees = 90.0;

// ChartRect excludes its right and bottom edges, so the width is right - left; a reversed
// rectangle gets size 0 rather than a negative one.
wxRect ToWxRect(const ChartRect& rect)
{
    return wxRect(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
}

// A Null style gives the transparent pen. Any other style gets a width of at least 1, so width 0
// draws one pixel wide.
wxPen MakePen(const ChartPen& pen)
{
    if (pen.style == ChartPenStyle::Null) {
        return *wxTRANSPARENT_PEN;
    }
    wxPen made(ToWxColour(pen.color), std::max(1, pen.widthPx));
    switch (pen.style) {
    case ChartPenStyle::Solid:
    case ChartPenStyle::Null:
        made.SetStyle(wxPENSTYLE_SOLID);
        break;
    case ChartPenStyle::Dash:
        made.SetStyle(wxPENSTYLE_LONG_DASH);
        break;
    case ChartPenStyle::Dot:
        made.SetStyle(wxPENSTYLE_DOT);
        break;
    case ChartPenStyle::DashDot:
        made.SetStyle(wxPENSTYLE_DOT_DASH);
        break;
    case ChartPenStyle::DashDotDot:
        made.SetStyle(wxPENSTYLE_USER_DASH);
        // The user dash pattern points into kDashDotDot, which lives for the whole program, so
        // every pen made here can keep using it.
        made.SetDashes(static_cast<int>(std::size(kDashDotDot)), kDashDotDot);
        break;
    }
    // Thin lines end exactly at their end points; wide ones are rounded as a geometric pen is.
    made.SetCap(pen.widthPx > 1 ? wxCAP_ROUND : wxCAP_BUTT);
    made.SetJoin(pen.widthPx > 1 ? wxJOIN_ROUND : wxJOIN_MITER);
    return made;
}

} // namespace

// The DC's current font becomes the default for fonts without a size, or the stock normal font
// when the DC has none. ResyncDevice then puts the base canvas's state on the DC.
CChartWxCanvas::CChartWxCanvas(wxDC& dc, ChartWxCanvasMode mode)
    : m_dc(dc), m_mode(mode), m_defaultFont(dc.GetFont())
{
    if (!m_defaultFont.IsOk()) {
        m_defaultFont = *wxNORMAL_FONT;
    }
    ResyncDevice();
}

CChartWxCanvas::~CChartWxCanvas() = default;

void CChartWxCanvas::TurnAntialiasingOff()
{
    // Only screen drawing is made pixel-exact; Vector mode, used for printing, keeps the context's
    // antialiasing.
    if (m_mode != ChartWxCanvasMode::Screen) {
        return;
    }
    if (wxGraphicsContext* context = m_dc.GetGraphicsContext()) {
        context->SetAntialiasMode(wxANTIALIAS_NONE);
    }
}

void CChartWxCanvas::ResyncDevice()
{
    // Pushes the whole state again, which is needed after the DC was given its bitmap anew (as
    // GetChartImage on the control does). The transparent background mode keeps text from painting
    // a box behind itself.
    TurnAntialiasingOff();
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    ApplyPen(GetPen());
    ApplyBrush(GetBrush());
    ApplyFont(GetFont());
    ApplyTextColor(GetTextColor());
    ApplyClip();
}

void CChartWxCanvas::ApplyPen(const ChartPen& pen)
{
    m_dc.SetPen(MakePen(pen));
}

void CChartWxCanvas::ApplyBrush(const ChartBrush& brush)
{
    if (brush.style == ChartBrushStyle::Hollow) {
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    } else {
        m_dc.SetBrush(wxBrush(ToWxColour(brush.color)));
    }
}

void CChartWxCanvas::ApplyFont(const ChartFont& font)
{
    m_dc.SetFont(FontFor(font));
}

void CChartWxCanvas::ApplyTextColor(ChartColor color)
{
    m_dc.SetTextForeground(ToWxColour(color));
}

CChartWxCanvas::FontKey CChartWxCanvas::KeyOf(const ChartFont& font)
{
    return FontKey{font.face, font.sizeTenthsPt, font.bold, font.italic, font.underline};
}

// A size of 0 or less means the default font. Any other font is made once per key and cached, and
// a reference into the cache is returned.
const wxFont& CChartWxCanvas::FontFor(const ChartFont& font)
{
    if (font.sizeTenthsPt <= 0) {
        return m_defaultFont;
    }
    const FontKey key = KeyOf(font);
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second;
    }
    // For example, sizeTenthsPt 95 gives 9.5 points.
    const double points = font.sizeTenthsPt / 10.0;
    wxFontInfo info(points);
    info.Bold(font.bold).Italic(font.italic).Underlined(font.underline);
    if (!font.face.empty()) {
        // A face fontconfig does not know is replaced by its nearest match; SetFaceName would
        // leave the font invalid instead.
        info.FaceName(ToWx(font.face));
    } else {
        info.Family(wxFONTFAMILY_SWISS);
    }
    wxFont made(info);
    // When the face cannot be made, the Swiss family is tried with the same size and style, then
    // the default font, so an invalid font is never cached.
    if (!made.IsOk()) {
        made = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold(font.bold).Italic(font.italic)
                          .Underlined(font.underline));
    }
    if (!made.IsOk()) {
        made = m_defaultFont;
    }
    return m_fonts.emplace(key, made).first->second;
}

// One member vector is reused, so the returned points hold only until the next call.
const std::vector<wxPoint>& CChartWxCanvas::ToWxPoints(std::span<const ChartPoint> points)
{
    m_points.clear();
    m_points.reserve(points.size());
    for (const ChartPoint& point : points) {
        m_points.emplace_back(point.x, point.y);
    }
    return m_points;
}

// Finds the extent table of a font, creating it when absent. The last font and its table are
// remembered, so a run of measurements in one font skips the key lookup.
CChartWxCanvas::TextExtents& CChartWxCanvas::ExtentsIn(const ChartFont& font)
{
    if (m_pLastExtents == nullptr || !(font == m_lastExtentFont)) {
        // Map nodes stay where they are, so the pointer holds until the cache is cleared.
        m_pLastExtents = &m_extents[KeyOf(font)];
        m_lastExtentFont = font;
    }
    return *m_pLastExtents;
}

// Measures in the DC's current font and caches the result by text. Once kMaxCachedExtents entries
// are stored, every table is dropped at once, together with the remembered pointer, before the new
// entry goes in.
ChartSize CChartWxCanvas::GetTextExtent(const std::wstring& text)
{
    // The font in force is the one the chart last asked for (ApplyFont keeps the DC in line).
    const TextExtents& extents = ExtentsIn(GetFont());
    if (const auto found = extents.find(text); found != extents.end()) {
        return found->second;
    }
    wxCoord width = 0;
    wxCoord height = 0;
    m_dc.GetTextExtent(ToWx(text), &width, &height);
    if (m_nExtents >= kMaxCachedExtents) {
        m_extents.clear();
        m_pLastExtents = nullptr;
        m_nExtents = 0;
    }
    const ChartSize size{width, height};
    // The table is looked up again because the clearing above may have destroyed the one `extents`
    // referred to.
    ExtentsIn(GetFont()).emplace(text, size);
    ++m_nExtents;
    return size;
}

// Answers from the cache only when the text was already measured in that font; otherwise the base
// class's measurement is used.
ChartSize CChartWxCanvas::MeasureText(const ChartFont& font, const std::wstring& text)
{
    const TextExtents& extents = ExtentsIn(font);
    if (const auto found = extents.find(text); found != extents.end()) {
        return found->second;
    }
    return CChartCanvas::MeasureText(font, text);
}

void CChartWxCanvas::DrawText(const std::wstring& text, ChartPoint topLeft)
{
    SyncClip();
    DrawDeviceText(ToWx(text), topLeft, 0.0);
}

void CChartWxCanvas::DrawRotatedText(const std::wstring& text, ChartPoint origin)
{
    SyncClip();
    DrawDeviceText(ToWx(text), origin, kRightAngleDegrees);
}

void CChartWxCanvas::DrawDeviceText(const wxString& text, ChartPoint at, double angleDegrees)
{
    // Empty text draws nothing in any mode.
    if (text.empty()) {
        return;
    }
    // On the screen the text goes straight to the graphics context, in the DC's font and text
    // colour: the DC itself would measure every text again to track the area it drew, which the
    // chart never asks for and which costs as much as drawing it.
    wxGraphicsContext* context = m_mode == ChartWxCanvasMode::Screen ? m_dc.GetGraphicsContext() : nullptr;
    // When there is no graphics context, or the mode is not Screen, the DC's own text calls are
    // used.
    if (context != nullptr && angleDegrees == 0.0) {
        context->DrawText(text, at.x, at.y);
    } else if (context != nullptr) {
        context->DrawText(text, at.x, at.y, wxDegToRad(angleDegrees));
    } else if (angleDegrees == 0.0) {
        m_dc.DrawText(text, at.x, at.y);
    } else {
        m_dc.DrawRotatedText(text, at.x, at.y, angleDegrees);
    }
}

// The text is divided by SplitTextBoxLines for the rectangle's width, measured with GetTextExtent.
// Lines go down from rect.top one character height apart and stop once a line would start at or
// below rect.bottom. For example, a box 30 pixels tall with a character height of 12 gets lines at
// 0, 12 and 24; the next at 36 is dropped.
void CChartWxCanvas::DrawTextBox(const std::wstring& text, const ChartRect& rect, bool wordWrap)
{
    const std::vector<std::wstring> lines = SplitTextBoxLines(
        text, rect.Width(), wordWrap, [this](const std::wstring& piece) { return GetTextExtent(piece).cx; });
    // If the DC reports a height of 0, each line still moves down by one pixel.
    const int lineHeight = std::max(1, static_cast<int>(m_dc.GetCharHeight()));
    CChartClipGuard clip(*this, rect);
    SyncClip();
    int y = rect.top;
    for (const std::wstring& line : lines) {
        if (y >= rect.bottom) {
            break;
        }
        DrawDeviceText(ToWx(line), ChartPoint{rect.left, y}, 0.0);
        y += lineHeight;
    }
}

void CChartWxCanvas::DrawLine(ChartPoint from, ChartPoint to)
{
    SyncClip();
    m_dc.DrawLine(from.x, from.y, to.x, to.y);
}

// With a thin solid screen pen, and every segment horizontal or vertical, each segment becomes a
// one-pixel-wide box filled in the pen's colour. Any other case is stroked as a single path, or
// line by line when the DC has no graphics context.
void CChartWxCanvas::DrawLineSegments(std::span<const ChartLineSegment> segments)
{
    if (CanFillThinLines()) {
        const bool isAxisParallel = std::all_of(segments.begin(), segments.end(), [](const ChartLineSegment& s) {
            return s.from.x == s.to.x || s.from.y == s.to.y;
        });
        if (isAxisParallel) {
            // A one-pixel line between two points covers the pixels from the first up to, but not
            // including, the last.
            m_boxes.clear();
            for (const ChartLineSegment& s : segments) {
                // Worked example: a segment from (5,10) to (5,20) gives {5,10,6,20}, rows 10 to
                // 19. A segment of a single point gives an empty box and is dropped.
                const ChartRect box = s.from.x == s.to.x
                                          ? ChartRect{s.from.x, std::min(s.from.y, s.to.y), s.from.x + 1,
                                                      std::max(s.from.y, s.to.y)}
                                          : ChartRect{std::min(s.from.x, s.to.x), s.from.y,
                                                      std::max(s.from.x, s.to.x), s.from.y + 1};
                if (!box.IsEmpty()) {
                    m_boxes.push_back(box);
                }
            }
            FillBoxes(m_boxes, GetPen().color);
            return;
        }
    }
    SyncClip();
    wxGraphicsContext* context = m_dc.GetGraphicsContext();
    if (context == nullptr) {
        for (const ChartLineSegment& segment : segments) {
            m_dc.DrawLine(segment.from.x, segment.from.y, segment.to.x, segment.to.y);
        }
        return;
    }
    // One path for all segments: the grid's thousands of dashes cost one stroke.
    std::vector<wxPoint2DDouble> starts;
    std::vector<wxPoint2DDouble> ends;
    starts.reserve(segments.size());
    ends.reserve(segments.size());
    for (const ChartLineSegment& segment : segments) {
        starts.emplace_back(segment.from.x, segment.from.y);
        ends.emplace_back(segment.to.x, segment.to.y);
    }
    context->StrokeLines(starts.size(), starts.data(), ends.data());
}

// Fewer than two points draw nothing. A thin solid screen line becomes the rectangles
// BuildColumnRuns returns within the drawable rectangle; when it returns none, the DC draws the
// line.
void CChartWxCanvas::DrawPolyline(std::span<const ChartPoint> points)
{
    if (points.size() < 2) {
        return;
    }
    if (CanFillThinLines()) {
        if (std::optional<std::vector<ChartRect>> runs = BuildColumnRuns(points, GetDrawableRect())) {
            FillBoxes(*runs, GetPen().color);
            return;
        }
    }
    SyncClip();
    const std::vector<wxPoint>& wxPoints = ToWxPoints(points);
    m_dc.DrawLines(static_cast<int>(wxPoints.size()), wxPoints.data());
}

void CChartWxCanvas::DrawPolygon(std::span<const ChartPoint> points)
{
    // Fewer than three points draw nothing.
    if (points.size() < 3) {
        return;
    }
    SyncClip();
    const std::vector<wxPoint>& wxPoints = ToWxPoints(points);
    m_dc.DrawPolygon(static_cast<int>(wxPoints.size()), wxPoints.data());
}

void CChartWxCanvas::DrawEllipse(const ChartRect& rect)
{
    SyncClip();
    m_dc.DrawEllipse(ToWxRect(rect));
}

void CChartWxCanvas::DrawRectangle(const ChartRect& rect)
{
    SyncClip();
    m_dc.DrawRectangle(ToWxRect(rect));
}

// Fills with a transparent pen and a solid brush of the colour, then puts the chart's own pen and
// brush back on the DC, so the DC again mirrors the base canvas.
void CChartWxCanvas::FillRect(const ChartRect& rect, ChartColor color)
{
    if (rect.IsEmpty()) {
        return;
    }
    SyncClip();
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(ToWxColour(color)));
    m_dc.DrawRectangle(ToWxRect(rect));
    ApplyPen(GetPen());
    ApplyBrush(GetBrush());
}

void CChartWxCanvas::GradientFill(const ChartRect& rect, ChartColor from, ChartColor to,
                                  ChartGradientDirection direction)
{
    if (rect.IsEmpty()) {
        return;
    }
    SyncClip();
    // Any direction other than LeftToRight is drawn top to bottom.
    m_dc.GradientFillLinear(ToWxRect(rect), ToWxColour(from), ToWxColour(to),
                            direction == ChartGradientDirection::LeftToRight ? wxRIGHT : wxDOWN);
}

// For {0,0,10,10}, the outer ring paints row 0 from x 0 to 8 and column 0 from y 0 to 8 in the
// top-left colour, and row 9 and column 9 in full in the bottom-right colour. The inner ring does
// the same on {1,1,9,9}. A rectangle narrower or shorter than 2 pixels gets no further ring.
void CChartWxCanvas::DrawEdge(const ChartRect& rect, ChartEdgeStyle style)
{
    // Two one-pixel rings, each lit at the top left and shaded at the bottom right (or the other
    // way round for a sunken ring).
    struct Ring {
        ChartColor topLeft;
        ChartColor bottomRight;
    };
    const Ring raisedOuter{kEdgeLight, kEdgeDarkShadow};
    const Ring raisedInner{kEdgeHighlight, kEdgeShadow};
    const Ring sunkenOuter{kEdgeShadow, kEdgeHighlight};
    const Ring sunkenInner{kEdgeDarkShadow, kEdgeLight};
    // Raised is the default. Etched puts a sunken ring outside a raised one, and Bump is the
    // reverse.
    Ring rings[2] = {raisedOuter, raisedInner};
    switch (style) {
    case ChartEdgeStyle::Raised:
        break;
    case ChartEdgeStyle::Sunken:
        rings[0] = sunkenOuter;
        rings[1] = sunkenInner;
        break;
    case ChartEdgeStyle::Etched:
        rings[0] = sunkenOuter;
        rings[1] = raisedInner;
        break;
    case ChartEdgeStyle::Bump:
        rings[0] = raisedOuter;
        rings[1] = sunkenInner;
        break;
    }
    ChartRect r = rect;
    for (const Ring& ring : rings) {
        if (r.Width() < 2 || r.Height() < 2) {
            break;
        }
        FillRect(ChartRect{r.left, r.top, r.right - 1, r.top + 1}, ring.topLeft);
        FillRect(ChartRect{r.left, r.top, r.left + 1, r.bottom - 1}, ring.topLeft);
        FillRect(ChartRect{r.left, r.bottom - 1, r.right, r.bottom}, ring.bottomRight);
        FillRect(ChartRect{r.right - 1, r.top, r.right, r.bottom}, ring.bottomRight);
        r = ChartRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

// Only on the screen, with a solid pen 1 pixel wide or less (0 draws as 1 in MakePen), does a line
// cover whole pixels, so it can be filled as boxes.
bool CChartWxCanvas::CanFillThinLines() const
{
    const ChartPen& pen = GetPen();
    return m_mode == ChartWxCanvasMode::Screen && pen.style == ChartPenStyle::Solid && pen.widthPx <= 1;
}

// The innermost clip if any is pushed, else the DC's whole size.
ChartRect CChartWxCanvas::GetDrawableRect() const
{
    if (!m_clips.empty()) {
        return m_clips.back();
    }
    const wxSize size = m_dc.GetSize();
    return ChartRect{0, 0, size.x, size.y};
}

// Only a cairo-backed graphics context exposes a cairo_t; any other renderer gives null, and the
// callers then use DC calls.
cairo_t* CChartWxCanvas::GetCairo() const
{
    wxGraphicsContext* context = m_dc.GetGraphicsContext();
    if (context == nullptr || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
        return nullptr;
    }
    return static_cast<cairo_t*>(context->GetNativeContext());
}

// Tried in order: writing the pixels directly, then cairo dash masks and one rectangle path, then
// DC rectangles followed by restoring the chart's pen and brush.
void CChartWxCanvas::FillBoxes(const std::vector<ChartRect>& boxes, ChartColor color)
{
    if (boxes.empty() || FillBoxesInPixels(boxes, color)) {
        return;
    }
    SyncClip();
    if (cairo_t* cairo = GetCairo()) {
        // Runs of equal dashes (the grid's lines) are each one rectangle masked by a repeating
        // pattern; the other rectangles make one path of pixel-aligned rectangles, which cairo's
        // box compositor fills. wx applies its own pen or brush again before each of its drawing
        // calls, so the source set here does not stay.
        FindDashRuns(boxes, m_dashRuns, m_boxesLeft);
        cairo_save(cairo);
        cairo_set_source_rgb(cairo, ChartRed(color) / 255.0, ChartGreen(color) / 255.0, ChartBlue(color) / 255.0);
        for (const ChartDashRun& run : m_dashRuns) {
            FillDashRun(cairo, run);
        }
        if (!m_boxesLeft.empty()) {
            cairo_new_path(cairo);
            for (const ChartRect& box : m_boxesLeft) {
                cairo_rectangle(cairo, box.left, box.top, box.Width(), box.Height());
            }
            cairo_fill(cairo);
        }
        cairo_restore(cairo);
        return;
    }
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(ToWxColour(color)));
    for (const ChartRect& box : boxes) {
        m_dc.DrawRectangle(ToWxRect(box));
    }
    ApplyPen(GetPen());
    ApplyBrush(GetBrush());
}

// The surface is handed out only when coordinates equal pixel indices: an RGB24 or ARGB32 image
// surface, four bytes per pixel, with an identity matrix, no device offset and scale 1. Anything
// else gives null.
cairo_surface_t* CChartWxCanvas::GetPixelSurface() const
{
    cairo_t* cairo = GetCairo();
    if (cairo == nullptr) {
        return nullptr;
    }
    cairo_surface_t* target = cairo_get_target(cairo);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        return nullptr;
    }
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        return nullptr;
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    double offsetX = 0.0;
    double offsetY = 0.0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    double scaleX = 1.0;
    double scaleY = 1.0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (matrix.xx != 1.0 || matrix.yx != 0.0 || matrix.xy != 0.0 || matrix.yy != 1.0 || matrix.x0 != 0.0 ||
        matrix.y0 != 0.0 || offsetX != 0.0 || offsetY != 0.0 || scaleX != 1.0 || scaleY != 1.0) {
        return nullptr;
    }
    // Pending cairo drawing reaches memory before the caller touches the pixels; the callers mark
    // what they change as dirty afterwards.
    cairo_surface_flush(target);
    return cairo_image_surface_get_data(target) != nullptr ? target : nullptr;
}

// Returns false when the target DC has no cairo context, in which case the caller copies some
// other way. The rectangle clip confines the copy to `area`.
bool CChartWxCanvas::PaintPixelsOnto(wxDC& target, const ChartRect& area) const
{
    wxGraphicsContext* context = target.GetGraphicsContext();
    if (context == nullptr || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
        return false;
    }
    // The window's own clip (the region to repaint) still applies inside the rectangle, so a
    // repaint of scattered areas copies only those, without one copy call per area.
    auto* cairo = static_cast<cairo_t*>(context->GetNativeContext());
    cairo_save(cairo);
    cairo_rectangle(cairo, area.left, area.top, area.Width(), area.Height());
    cairo_clip(cairo);
    const bool isPainted = PaintPixelsOnto(cairo);
    cairo_restore(cairo);
    return isPainted;
}

// The bitmap is placed at the origin 1:1. The SOURCE operator replaces the pixels under the clip
// instead of blending over them. Returns false when this canvas's pixels are not directly
// accessible.
bool CChartWxCanvas::PaintPixelsOnto(cairo_t* target) const
{
    cairo_surface_t* pixels = GetPixelSurface();
    if (pixels == nullptr) {
        return false;
    }
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(target, pixels, 0, 0);
    cairo_paint(target);
    return true;
}

// The fast path needs both surfaces plain and of one format. Each rectangle, cut to the size both
// surfaces share, is copied row by row. For example, {10,5,30,8} copies rows 5 to 7, 80 bytes
// each, starting at byte 40. Any other case blits through the DCs under the current clip.
void CChartWxCanvas::CopyPixelsFrom(CChartWxCanvas& source, std::span<const ChartRect> rects)
{
    cairo_surface_t* to = GetPixelSurface();
    cairo_surface_t* from = source.GetPixelSurface();
    if (to == nullptr || from == nullptr || cairo_image_surface_get_format(to) != cairo_image_surface_get_format(from)) {
        SyncClip();
        for (const ChartRect& rect : rects) {
            if (!rect.IsEmpty()) {
                m_dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), &source.m_dc, rect.left, rect.top);
            }
        }
        return;
    }
    const ChartRect area{0, 0, std::min(cairo_image_surface_get_width(to), cairo_image_surface_get_width(from)),
                         std::min(cairo_image_surface_get_height(to), cairo_image_surface_get_height(from))};
    unsigned char* toData = cairo_image_surface_get_data(to);
    const unsigned char* fromData = cairo_image_surface_get_data(from);
    const int toStride = cairo_image_surface_get_stride(to);
    const int fromStride = cairo_image_surface_get_stride(from);
    for (const ChartRect& rect : rects) {
        const ChartRect copied = IntersectRects(rect, area);
        if (copied.IsEmpty()) {
            continue;
        }
        const auto bytes = static_cast<std::size_t>(copied.Width()) * sizeof(std::uint32_t);
        const auto offset = static_cast<std::ptrdiff_t>(copied.left) * static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
        for (int y = copied.top; y < copied.bottom; ++y) {
            std::memcpy(toData + static_cast<std::ptrdiff_t>(y) * toStride + offset,
                        fromData + static_cast<std::ptrdiff_t>(y) * fromStride + offset, bytes);
        }
        // Marking the rectangle dirty makes cairo reread the memory that was changed outside it.
        cairo_surface_mark_dirty_rectangle(to, copied.left, copied.top, copied.Width(), copied.Height());
    }
}

// Writes the colour into the surface within the drawable rectangle and the surface bounds, then
// marks the filled area dirty once. Returns false only when there is no plain surface, and true
// even when nothing fell inside. For example, RGB(255,128,0) becomes 0xFFFF8000.
bool CChartWxCanvas::FillBoxesInPixels(const std::vector<ChartRect>& boxes, ChartColor color)
{
    cairo_surface_t* target = GetPixelSurface();
    if (target == nullptr) {
        return false;
    }
    const ChartRect surface{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    const ChartRect area = IntersectRects(GetDrawableRect(), surface);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // An opaque pixel in both formats: alpha (or unused) byte, then red, green, blue.
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(ChartRed(color)) << 16) |
                                (static_cast<std::uint32_t>(ChartGreen(color)) << 8) | ChartBlue(color);
    ChartRect changed;
    for (const ChartRect& box : boxes) {
        const ChartRect filled = IntersectRects(box, area);
        if (filled.IsEmpty()) {
            continue;
        }
        for (int y = filled.top; y < filled.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            std::fill(row + filled.left, row + filled.right, pixel);
        }
        changed = UniteRects(changed, filled);
    }
    if (!changed.IsEmpty()) {
        cairo_surface_mark_dirty_rectangle(target, changed.left, changed.top, changed.Width(), changed.Height());
    }
    return true;
}

// A horizontal run with pitch 4 and dash 1 gets a 4 x 1 mask of 0xFF, 0, 0, 0, which fills pixels
// left, left + 4, left + 8 and so on within run.area. A mask that cannot be created draws nothing.
void CChartWxCanvas::FillDashRun(cairo_t* cairo, const ChartDashRun& run)
{
    // One period of the dashes as an alpha mask (dash pixels opaque), repeated along the run from
    // the first dash's start with nearest-pixel sampling, so every pixel is fully in or out.
    const int period = run.pitchPx;
    const int width = run.isVertical ? 1 : period;
    const int height = run.isVertical ? period : 1;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return;
    }
    // The surface is flushed before its raw bytes are written and marked dirty after, so cairo
    // sees the new values.
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int k = 0; k < period; ++k) {
        const unsigned char alpha = k < run.dashPx ? 0xFF : 0x00;
        if (run.isVertical) {
            data[k * stride] = alpha;
        } else {
            data[k] = alpha;
        }
    }
    cairo_surface_mark_dirty(mask);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t matrix;
    // The mask's origin moves to run.area's top left, so the first period starts where the run
    // does.
    cairo_matrix_init_translate(&matrix, -run.area.left, -run.area.top);
    cairo_pattern_set_matrix(pattern, &matrix);

    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, run.area.left, run.area.top, run.area.Width(), run.area.Height());
    cairo_clip(cairo);
    cairo_mask(cairo, pattern);
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);
}

// Each clip is intersected with the one below, so the top of the stack is always the clip in
// force. For example, {0,0,100,100} then {50,50,200,200} gives {50,50,100,100}. The DC follows at
// the next drawing call.
void CChartWxCanvas::PushClip(const ChartRect& rect)
{
    m_clips.push_back(m_clips.empty() ? rect : IntersectRects(m_clips.back(), rect));
    m_bClipChanged = true;
}

void CChartWxCanvas::PopClip()
{
    // A pop on an empty stack changes nothing but still marks the clip for reapplying.
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
    m_bClipChanged = true;
}

void CChartWxCanvas::SyncClip()
{
    if (m_bClipChanged) {
        ApplyClip();
    }
}

void CChartWxCanvas::ApplyClip()
{
    m_bClipChanged = false;
    // wx intersects a new clip region with the one in force, so the region is set afresh.
    m_dc.DestroyClippingRegion();
    // A graphics DC over a context of its own (a PDF page) knows no size, and dropping its
    // clipping clips it to that empty size; the context's own clip is cleared instead.
    const wxSize size = m_dc.GetSize();
    if (size.x <= 0 || size.y <= 0) {
        if (wxGraphicsContext* context = m_dc.GetGraphicsContext()) {
            context->ResetClip();
        }
    }
    // With an empty stack, nothing is set after the reset, so drawing is unclipped.
    if (!m_clips.empty()) {
        m_dc.SetClippingRegion(ToWxRect(m_clips.back()));
    }
}
