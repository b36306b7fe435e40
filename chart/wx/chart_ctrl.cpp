#include "chart/wx/chart_ctrl.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/region.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "chart/wx/chart_wx_canvas.h"
#include "chart/wx/chart_wx_colour.h"
#include "chart/wx/chart_zoom_cursor.h"
#include "platform/wx/wx_text.h"

namespace {

constexpr const char* kWindowName = "ChartCtrl";

wxStockCursor StockCursorOf(ChartPointerShape shape)
{
    switch (shape) {
    case ChartPointerShape::Arrow:
        return wxCURSOR_ARROW;
    case ChartPointerShape::Move:
        return wxCURSOR_SIZING;
    case ChartPointerShape::SizeLeftRight:
        return wxCURSOR_SIZEWE;
    case ChartPointerShape::SizeUpDown:
        return wxCURSOR_SIZENS;
    case ChartPointerShape::ZoomIn:
    case ChartPointerShape::ZoomOut:
        // Only when the program's magnifier cannot be made.
        return wxCURSOR_MAGNIFIER;
    }
    return wxCURSOR_ARROW;
}

// The pointer of a shape: the stock shapes, and for the click zoom modes the program's magnifier
// with a plus or minus sign, white on a black chart and black on any other.
wxCursor CursorOf(ChartPointerShape shape, ChartColor backColor)
{
    if (shape == ChartPointerShape::ZoomIn || shape == ChartPointerShape::ZoomOut) {
        const auto sign = shape == ChartPointerShape::ZoomIn ? CChartZoomCursorImage::Sign::Plus
                                                             : CChartZoomCursorImage::Sign::Minus;
        wxCursor cursor = MakeZoomCursor(sign, backColor == kChartBlack);
        if (cursor.IsOk()) {
            return cursor;
        }
    }
    return wxCursor(StockCursorOf(shape));
}

// Makes a bitmap of `size` with its memory DC and the canvas over it; false, and none of the
// three, when the bitmap or the DC cannot be made.
bool MakeOffscreen(const wxSize& size, wxBitmap& bitmap, std::unique_ptr<wxMemoryDC>& dc,
                   std::unique_ptr<CChartWxCanvas>& canvas)
{
    bitmap = wxBitmap(size.x, size.y);
    if (bitmap.IsOk()) {
        dc = std::make_unique<wxMemoryDC>(bitmap);
        if (dc->IsOk()) {
            canvas = std::make_unique<CChartWxCanvas>(*dc);
            return true;
        }
    }
    canvas.reset();
    dc.reset();
    bitmap = wxNullBitmap;
    return false;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CChartCtrl, wxWindow)
    EVT_PAINT(CChartCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(CChartCtrl::OnEraseBkgnd)
    EVT_SIZE(CChartCtrl::OnSize)
    EVT_MOTION(CChartCtrl::OnMouseMove)
    EVT_LEFT_DOWN(CChartCtrl::OnLButtonDown)
    EVT_LEFT_UP(CChartCtrl::OnLButtonUp)
    EVT_LEFT_DCLICK(CChartCtrl::OnLButtonDblClk)
    EVT_RIGHT_DOWN(CChartCtrl::OnRButtonDown)
    EVT_RIGHT_UP(CChartCtrl::OnRButtonUp)
    EVT_RIGHT_DCLICK(CChartCtrl::OnRButtonDblClk)
    EVT_MOUSE_CAPTURE_LOST(CChartCtrl::OnMouseCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

CChartCtrl::CChartCtrl()
{
    SetSurface(this);
    SetDefaultFaceColor(FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
}

CChartCtrl::~CChartCtrl()
{
    // The model's parts go after this body; nothing may draw on the window from then on.
    SetSurface(nullptr);
    ReleaseChartMouse();
    DropMemoryBitmap();
}

bool CChartCtrl::Create(wxWindow* parent, const wxRect& rect, int id)
{
    // Every pixel comes from the off-screen bitmap, so the platform never erases the window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                          wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE, kWindowName)) {
        return false;
    }
    m_bIsCreated = true;
    RefreshCtrl();
    return true;
}

void CChartCtrl::SetTipText(const std::wstring& text)
{
    if (text.empty()) {
        UnsetToolTip();
    } else if (wxToolTip* tip = GetToolTip()) {
        tip->SetTip(ToWx(text));
    } else {
        SetToolTip(ToWx(text));
    }
}

std::wstring CChartCtrl::GetTipText() const
{
    const wxToolTip* tip = GetToolTip();
    return tip != nullptr ? FromWx(tip->GetTip()) : std::wstring();
}

void CChartCtrl::SetPointerShape(ChartPointerShape shape)
{
    if (shape == m_pointerShape && GetCursor().IsOk()) {
        return;
    }
    m_pointerShape = shape;
    SetCursor(CursorOf(shape, GetBackColor()));
}

wxSize CChartCtrl::GetMemoryBitmapSize() const
{
    return m_pMemoryDC != nullptr ? m_memoryBitmap.GetSize() : wxSize(0, 0);
}

wxImage CChartCtrl::GetChartImage()
{
    if (m_pMemoryDC == nullptr) {
        return wxImage();
    }
    // A bitmap is read only while no DC holds it.
    m_pMemoryDC->SelectObject(wxNullBitmap);
    wxImage image = m_memoryBitmap.ConvertToImage();
    m_pMemoryDC->SelectObject(m_memoryBitmap);
    m_pMemoryCanvas->ResyncDevice();
    return image;
}

void CChartCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!m_bPaintedOnce) {
        m_bPaintedOnce = true;
        // This paint shows the fresh bitmap already; the redraw asks for no second one.
        m_bIsPainting = true;
        RefreshCtrl();
        m_bIsPainting = false;
    }
    const wxSize client = GetClientSize();
    if (m_pMemoryDC != nullptr) {
        // Only what needs repainting is copied: a redraw for new data repaints the data's areas.
        // In one operation where the DCs allow it, else area by area.
        const wxSize bitmap = m_memoryBitmap.GetSize();
        const wxRect whole(0, 0, std::min(client.x, bitmap.x), std::min(client.y, bitmap.y));
        const wxRect box = GetUpdateRegion().GetBox().Intersect(whole);
        if (box.IsEmpty() || !m_pMemoryCanvas->PaintPixelsOnto(dc, ChartRect{box.x, box.y, box.GetRight() + 1,
                                                                              box.GetBottom() + 1})) {
            for (wxRegionIterator part(GetUpdateRegion()); part; ++part) {
                const wxRect shown = part.GetRect().Intersect(whole);
                if (!shown.IsEmpty()) {
                    dc.Blit(shown.x, shown.y, shown.width, shown.height, m_pMemoryDC.get(), shown.x, shown.y);
                }
            }
        }
    } else {
        // Refreshing is held and nothing was drawn yet.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ToWxColour(GetBackColor())));
        dc.DrawRectangle(wxPoint(0, 0), client);
    }
    if (IsZoomRectShown()) {
        DrawZoomRect(dc);
    }
}

void CChartCtrl::DrawZoomRect(wxDC& dc)
{
    CChartWxCanvas overlay(dc);
    overlay.SetPen(ChartPen{GetZoomRectColor(), 1, ChartPenStyle::Solid});
    const std::array<ChartPoint, 5> outline = GetZoomRectOutline();
    overlay.DrawPolyline(outline);
}

void CChartCtrl::OnEraseBkgnd(wxEraseEvent&)
{
}

void CChartCtrl::OnSize(wxSizeEvent& event)
{
    event.Skip();
    DropMemoryBitmap();
    RefreshCtrl();
}

void CChartCtrl::OnMouseMove(wxMouseEvent& event)
{
    event.Skip();
}

void CChartCtrl::OnLButtonDown(wxMouseEvent& event)
{
    // The default handling gives the window the focus.
    event.Skip();
}

void CChartCtrl::OnLButtonUp(wxMouseEvent& event)
{
    event.Skip();
}

void CChartCtrl::OnLButtonDblClk(wxMouseEvent& event)
{
    SendMouseEvent(ToChartPoint(event.GetPosition()), ChartMouseEvent::LeftDoubleClick);
    event.Skip();
}

void CChartCtrl::OnRButtonDown(wxMouseEvent& event)
{
    event.Skip();
}

void CChartCtrl::OnRButtonUp(wxMouseEvent& event)
{
    // Skipped so that a context-menu event still follows.
    event.Skip();
}

void CChartCtrl::OnRButtonDblClk(wxMouseEvent& event)
{
    SendMouseEvent(ToChartPoint(event.GetPosition()), ChartMouseEvent::RightDoubleClick);
    event.Skip();
}

void CChartCtrl::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    SetLeftButtonDown(false);
    SetAxisDragActive(false);
    Refresh(false);
}

void CChartCtrl::CaptureChartMouse()
{
    if (!HasCapture()) {
        CaptureMouse();
    }
}

void CChartCtrl::ReleaseChartMouse()
{
    if (HasCapture()) {
        ReleaseMouse();
    }
}

bool CChartCtrl::SurfaceExists() const
{
    return m_bIsCreated && !IsBeingDeleted();
}

ChartRect CChartCtrl::GetSurfaceClientRect() const
{
    const wxSize size = GetClientSize();
    return ChartRect{0, 0, std::max(0, size.x), std::max(0, size.y)};
}

CChartCanvas* CChartCtrl::PrepareSurfaceCanvas()
{
    if (m_pMemoryDC == nullptr) {
        // wxBitmap(0, 0) is refused: a window without area still gets a one-pixel bitmap.
        wxSize size = GetClientSize();
        size.IncTo(wxSize(1, 1));
        if (!MakeOffscreen(size, m_memoryBitmap, m_pMemoryDC, m_pMemoryCanvas)) {
            DropMemoryBitmap();
            return nullptr;
        }
        ++m_nBitmapBuilds;
    }
    return m_pMemoryCanvas.get();
}

CChartCanvas* CChartCtrl::GetSurfaceCanvas()
{
    return m_pMemoryCanvas.get();
}

void CChartCtrl::InvalidateSurface()
{
    if (!m_bIsPainting) {
        Refresh(false);
    }
}

void CChartCtrl::InvalidateSurfaceRects(std::span<const ChartRect> rects)
{
    if (m_bIsPainting || !IsShownOnScreen()) {
        return;
    }
    // One region for every part: a request per part would merge each into the window's pending
    // region in turn, and a redraw for new data asks for dozens.
    std::vector<cairo_rectangle_int_t> parts;
    parts.reserve(rects.size());
    for (const ChartRect& rect : rects) {
        if (!rect.IsEmpty()) {
            parts.push_back(cairo_rectangle_int_t{rect.left, rect.top, rect.Width(), rect.Height()});
        }
    }
    if (parts.empty()) {
        return;
    }
    GdkWindow* window = GTKGetDrawingWindow();
    if (window == nullptr) {
        for (const cairo_rectangle_int_t& part : parts) {
            RefreshRect(wxRect(part.x, part.y, part.width, part.height), false);
        }
        return;
    }
    cairo_region_t* region = cairo_region_create_rectangles(parts.data(), static_cast<int>(parts.size()));
    if (!PaintOnWindow(window, region) || !cairo_region_is_empty(region)) {
        gdk_window_invalidate_region(window, region, TRUE);
    }
    cairo_region_destroy(region);
}

namespace {

// Leaves out of `region` (in the coordinates of `window`) every part that a window above it
// covers: its own children and, up to the native window it draws on, the siblings stacked over
// it and over each of its parents. Drawing on a window of GTK's own (not a native one) goes to
// the native window clipped to the window's area only; what lies over it is drawn later, in a
// repaint.
void LeaveOutWindowsAbove(GdkWindow* window, cairo_region_t* region)
{
    const auto leaveOut = [region](GdkWindow* above, int x, int y) {
        if (gdk_window_is_viewable(above) && !gdk_window_is_input_only(above)) {
            const cairo_rectangle_int_t covered{x, y, gdk_window_get_width(above), gdk_window_get_height(above)};
            cairo_region_subtract_rectangle(region, &covered);
        }
    };
    for (GList* child = gdk_window_peek_children(window); child != nullptr; child = child->next) {
        auto* above = static_cast<GdkWindow*>(child->data);
        int x = 0;
        int y = 0;
        gdk_window_get_position(above, &x, &y);
        leaveOut(above, x, y);
    }
    // The window's origin in the coordinates of the parent of `level`.
    int originX = 0;
    int originY = 0;
    for (GdkWindow* level = window; level != nullptr && !gdk_window_has_native(level);
         level = gdk_window_get_parent(level)) {
        GdkWindow* parent = gdk_window_get_parent(level);
        if (parent == nullptr) {
            break;
        }
        int x = 0;
        int y = 0;
        gdk_window_get_position(level, &x, &y);
        originX += x;
        originY += y;
        // A parent's children are listed from the top of the stack down.
        for (GList* sibling = gdk_window_peek_children(parent); sibling != nullptr; sibling = sibling->next) {
            auto* above = static_cast<GdkWindow*>(sibling->data);
            if (above == level) {
                break;
            }
            gdk_window_get_position(above, &x, &y);
            leaveOut(above, x - originX, y - originY);
        }
    }
}

} // namespace

bool CChartCtrl::PaintOnWindow(GdkWindow* window, cairo_region_t* region)
{
    // The areas a redraw changed go from the bitmap straight onto the window, as the paint
    // handler would copy them. A repaint requested from GTK instead waits for its next frame,
    // draws the top-level window's background under the areas into a buffer of its own, has the
    // paint handler copy the bitmap onto that and then copies the buffer to the window: several
    // times the work, for a curve redrawn 20 times a second. Only on X11, where drawing on a
    // window shows at once; not while the zoom rectangle is drawn over the bitmap, nor while the
    // window is frozen. Parts under other windows are left to the repaint.
    if (!m_bPaintedOnce || m_pMemoryCanvas == nullptr || IsZoomRectShown() || IsFrozen() ||
        !GDK_IS_X11_DISPLAY(gdk_window_get_display(window))) {
        return false;
    }
    cairo_region_t* open = cairo_region_copy(region);
    LeaveOutWindowsAbove(window, open);
    bool isPainted = true;
    if (!cairo_region_is_empty(open)) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        cairo_t* cairo = gdk_cairo_create(window);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gdk_cairo_region(cairo, open);
        cairo_clip(cairo);
        isPainted = m_pMemoryCanvas->PaintPixelsOnto(cairo);
        cairo_destroy(cairo);
    }
    if (isPainted) {
        // What lies under other windows is repainted the usual way, so that they are drawn over it.
        cairo_region_subtract(region, open);
    }
    cairo_region_destroy(open);
    return isPainted;
}

CChartCanvas* CChartCtrl::PrepareLayerCanvas(bool& isNew)
{
    isNew = false;
    if (m_pMemoryDC == nullptr) {
        return nullptr;
    }
    if (m_pLayerDC == nullptr) {
        if (!MakeOffscreen(m_memoryBitmap.GetSize(), m_layerBitmap, m_pLayerDC, m_pLayerCanvas)) {
            return nullptr;
        }
        isNew = true;
    }
    return m_pLayerCanvas.get();
}

void CChartCtrl::CopyLayerToSurface(std::span<const ChartRect> rects)
{
    if (m_pMemoryCanvas == nullptr || m_pLayerCanvas == nullptr) {
        return;
    }
    m_pMemoryCanvas->CopyPixelsFrom(*m_pLayerCanvas, rects);
}

void CChartCtrl::DropMemoryBitmap()
{
    m_pLayerCanvas.reset();
    m_pLayerDC.reset();
    m_layerBitmap = wxNullBitmap;
    m_pMemoryCanvas.reset();
    m_pMemoryDC.reset();
    m_memoryBitmap = wxNullBitmap;
}
