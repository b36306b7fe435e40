/*
 * Keeps the chart's parts and runs its redraws. Axes sit in a fixed array indexed by position,
 * series and cursors in maps keyed by id, and each change ends in RefreshCtrl, which
 * EnableRefresh's counter either lets through or turns into a pending flag. A redraw either paints
 * background, frame and data onto the off-screen canvas in one pass, or, when the surface keeps a
 * static layer, records the frame and the data on two recording canvases and replays only what
 * differs from the last redraw. DrawChartFrame must run before DrawChartData, the cursor line and
 * the peak table in every redraw, because it lays out m_rcPlot, which all of them draw against.
 */
#include "chart/chart_ctrl_model.h"

#include <algorithm>
#include <optional>

#include "chart/chart_cursor.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_legend.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_mouse_listener.h"
#include "chart/chart_peak_annotations.h"
#include "chart/chart_points_serie.h"
#include "chart/chart_repaint_areas.h"
#include "chart/chart_serie.h"
#include "chart/chart_standard_axis.h"
#include "chart/chart_surface.h"
#include "chart/chart_title.h"

namespace {

// The enum value is used directly as the slot in m_pAxes, so positions must be numbered from 0 up
// to kChartAxisPositionCount - 1 for GetAxis and CreateStandardAxis to stay in range.
std::size_t IndexOf(ChartAxisPosition position)
{
    return static_cast<std::size_t>(position);
}

} // namespace

CChartCtrlModel::CChartCtrlModel()
    : m_pLegend(std::make_unique<CChartLegend>()), m_pTitle(std::make_unique<CChartTitle>(this))
{
}

CChartCtrlModel::~CChartCtrlModel()
{
    // Nothing may be drawn while the parts go; the series first, so no axis or cursor is left
    // pointing at what is already gone.
    m_pSurface = nullptr;
    // With the counter at 0, a nested EnableRefresh(false)/EnableRefresh(true) pair, as in
    // RemoveSerie, goes -1 and back to 0, so it never reaches the redraw in EnableRefresh.
    m_nRefreshCounter = 0;
    m_mapSeries.clear();
    m_mapCursors.clear();
    for (std::unique_ptr<CChartAxis>& axis : m_pAxes) {
        axis.reset();
    }
}

// The axis is attached to this chart before it is stored, and moving it into the slot deletes any
// axis that stood at this position.
CChartStandardAxis* CChartCtrlModel::CreateStandardAxis(ChartAxisPosition position)
{
    auto axis = std::make_unique<CChartStandardAxis>();
    axis->AttachToChart(this, position);
    CChartStandardAxis* created = axis.get();
    m_pAxes[IndexOf(position)] = std::move(axis);
    if (position == ChartAxisPosition::Bottom) {
        // The cursors stand on the Bottom axis; they follow it to its replacement.
        for (const auto& [key, cursor] : m_mapCursors) {
            // Only drag-line cursors carry an axis; any other cursor kind in the map is left as it
            // is.
            if (auto* dragLine = dynamic_cast<CChartDragLineCursor*>(cursor.get())) {
                dragLine->SetAxis(created);
            }
        }
    }
    return created;
}

CChartAxis* CChartCtrlModel::GetAxis(ChartAxisPosition position) const
{
    return m_pAxes[IndexOf(position)].get();
}

CChartLineSerie* CChartCtrlModel::CreateLineSerie()
{
    // The cast applies to the pointer AddSerie hands back, which is the serie just made, or null
    // when AddSerie refused it.
    return static_cast<CChartLineSerie*>(AddSerie(std::make_unique<CChartLineSerie>(this)));
}

CChartPointsSerie* CChartCtrlModel::CreatePointsSerie()
{
    return static_cast<CChartPointsSerie*>(AddSerie(std::make_unique<CChartPointsSerie>(this)));
}

CChartSerie* CChartCtrlModel::AddSerie(std::unique_ptr<CChartSerie> serie)
{
    // On refusal the by-value unique_ptr goes out of scope on return, so the refused serie is
    // deleted.
    if (serie == nullptr || serie->GetParent() != this) {
        return nullptr;
    }
    CChartSerie* added = serie.get();
    added->SetPlottingRect(m_rcPlot);
    added->SetColor(NextSerieColor());
    CChartAxis* left = GetAxis(ChartAxisPosition::Left);
    CChartAxis* bottom = GetAxis(ChartAxisPosition::Bottom);
    added->SetVerticalAxis(left);
    added->SetHorizontalAxis(bottom);
    m_mapSeries[added->GetSerieId()] = std::move(serie);

    // Counter example: from 1, this makes it 0, so the RefreshCtrl below only sets the pending
    // flag, and EnableRefresh(true) brings the counter back to 1 and redraws exactly once, however
    // many refreshes the axis calls asked for in between.
    EnableRefresh(false);
    for (CChartAxis* axis : {left, bottom}) {
        if (axis != nullptr) {
            axis->RegisterSerie(added);
            axis->RefreshAutoAxis();
        }
    }
    // Sets the pending flag even when neither axis asked for a redraw, so the EnableRefresh(true)
    // that follows always redraws when a surface exists.
    RefreshCtrl();
    EnableRefresh(true);
    return added;
}

void CChartCtrlModel::RemoveSerie(unsigned serieId)
{
    const auto it = m_mapSeries.find(serieId);
    if (it == m_mapSeries.end()) {
        return;
    }
    // The serie leaves the map first, so any redraw from here on no longer draws it; the local
    // unique_ptr keeps it alive until no axis refers to it.
    std::unique_ptr<CChartSerie> serie = std::move(it->second);
    m_mapSeries.erase(it);
    ReleaseSerieColor(serie->GetColor());

    EnableRefresh(false);
    CChartAxis* vertical = serie->GetVerticalAxis();
    CChartAxis* horizontal = serie->GetHorizontalAxis();
    // Both axes let go of the serie before either recomputes its automatic range, so neither
    // recomputation still counts it.
    for (CChartAxis* axis : {vertical, horizontal}) {
        if (axis != nullptr) {
            axis->UnregisterSerie(serie.get());
        }
    }
    for (CChartAxis* axis : {vertical, horizontal}) {
        if (axis != nullptr) {
            axis->RefreshAutoAxis();
        }
    }
    // Deleted only after both axes have unregistered it.
    serie.reset();
    RefreshCtrl();
    EnableRefresh(true);
}

CChartSerie* CChartCtrlModel::GetSerie(unsigned serieId) const
{
    const auto it = m_mapSeries.find(serieId);
    return it != m_mapSeries.end() ? it->second.get() : nullptr;
}

// Map iteration gives ascending ids; GetConstSeries builds the same list for the legend.
std::vector<CChartSerie*> CChartCtrlModel::GetSeries() const
{
    std::vector<CChartSerie*> series;
    series.reserve(m_mapSeries.size());
    for (const auto& [id, serie] : m_mapSeries) {
        series.push_back(serie.get());
    }
    return series;
}

std::vector<const CChartSerie*> CChartCtrlModel::GetConstSeries() const
{
    std::vector<const CChartSerie*> series;
    series.reserve(m_mapSeries.size());
    for (const auto& [id, serie] : m_mapSeries) {
        series.push_back(serie.get());
    }
    return series;
}

CChartDragLineCursor* CChartCtrlModel::CreateDragLineCursor()
{
    auto cursor = std::make_unique<CChartDragLineCursor>(this, GetAxis(ChartAxisPosition::Bottom));
    CChartDragLineCursor* created = cursor.get();
    // Assigning under the fixed key deletes a cursor already stored there, so the chart holds at
    // most one cursor under kChartCursorKey.
    m_mapCursors[kChartCursorKey] = std::move(cursor);
    return created;
}

CChartCursor* CChartCtrlModel::GetChartCursor(unsigned key) const
{
    const auto it = m_mapCursors.find(key);
    return it != m_mapCursors.end() ? it->second.get() : nullptr;
}

CChartDragLineCursor* CChartCtrlModel::GetDragLineCursor() const
{
    // dynamic_cast yields null when the cursor under the key is of another kind.
    return dynamic_cast<CChartDragLineCursor*>(GetChartCursor(kChartCursorKey));
}

std::vector<CChartCursor*> CChartCtrlModel::GetChartCursors() const
{
    std::vector<CChartCursor*> cursors;
    for (const auto& [key, cursor] : m_mapCursors) {
        cursors.push_back(cursor.get());
    }
    return cursors;
}

// The checks run in this order: the drawing flag stops a RefreshCtrl reached from inside a draw;
// with no surface or window nothing happens, and no pending flag is set either; only then does a
// held counter turn the call into a pending redraw.
void CChartCtrlModel::RefreshCtrl()
{
    // A change made while the chart is being drawn is already part of this drawing.
    if (m_bIsDrawing || m_pSurface == nullptr || !m_pSurface->SurfaceExists()) {
        return;
    }
    if (m_nRefreshCounter < 1) {
        m_bRefreshPending = true;
        return;
    }
    const ChartRect client = m_pSurface->GetSurfaceClientRect();
    // The plot starts as the whole client rectangle; DrawChartFrame narrows it for the title, the
    // axis labels and the inset.
    m_rcPlot = client;
    CChartCanvas* canvas = m_pSurface->PrepareSurfaceCanvas();
    // Without a canvas the call ends before the drawing flag or the redraw count is touched.
    if (canvas == nullptr) {
        return;
    }
    m_bIsDrawing = true;
    std::optional<std::vector<ChartRect>> changed;
    bool isNewLayer = false;
    // Only the layered path can return a partial repaint list; the single-pass path leaves changed
    // empty, which invalidates the whole surface.
    if (CChartCanvas* layer = m_pSurface->PrepareLayerCanvas(isNewLayer)) {
        changed = DrawLayered(*canvas, *layer, isNewLayer, client);
    } else {
        DrawBackground(*canvas, client);
        DrawChart(*canvas, InsetRect(client, kChartEdgeInsetPx));
        DrawOverlay(*canvas);
    }
    m_bIsDrawing = false;
    // Counts layered redraws that found nothing to draw, too.
    ++m_nRedrawCount;
    if (changed) {
        // An empty list (nothing changed) reaches the surface as a call with no rectangles.
        m_pSurface->InvalidateSurfaceRects(*changed);
    } else {
        m_pSurface->InvalidateSurface();
    }
}

// Runs after the series, so the cursor line and peak table lie over them; scroll bars are placed
// by the axes laid out earlier in the same redraw.
void CChartCtrlModel::DrawOverlay(CChartCanvas& canvas)
{
    DrawCursorLine(canvas);
    for (const ChartAxisPosition position : kLayoutOrder) {
        if (CChartAxis* axis = GetAxis(position)) {
            axis->PlaceScrollBar();
        }
    }
    DrawPeakTable(canvas);
}

std::optional<std::vector<ChartRect>> CChartCtrlModel::DrawLayered(CChartCanvas& canvas, CChartCanvas& layer,
                                                                    bool isNewLayer, const ChartRect& client)
{
    // The static part is recorded (which lays the chart out as drawing it would, measuring text
    // on the off-screen canvas) and drawn into the layer only when it differs from what the layer
    // shows: for new data nothing in it changes, and its texts and grid would be most of the cost.
    m_layerRecording.Restart(&canvas);
    DrawBackground(m_layerRecording, client);
    DrawChartFrame(m_layerRecording, InsetRect(client, kChartEdgeInsetPx));
    std::vector<ChartCanvasOp> layerOps = m_layerRecording.TakeOps();
    // A fresh layer must always be drawn, because it holds nothing yet; otherwise the op lists are
    // compared element by element.
    const bool isLayerRedrawn = isNewLayer || layerOps != m_vecLayerOps;
    if (isLayerRedrawn) {
        ReplayChartCanvasOps(layerOps, layer);
        m_vecLayerOps = std::move(layerOps);
        ++m_nLayerDrawCount;
    }

    // The data and the overlay are recorded too, starting in the state the static part left (as
    // in one pass), so that the areas they cover are known: only the areas the last ones covered
    // have to come back from the layer, and only those and the new ones have to be repainted. A
    // new layer, or a bitmap drawn on since (points added one by one), takes the whole.
    m_dataRecording.Restart(&canvas);
    // The pen, brush, font and text colour the frame left behind are carried over, so the data
    // records the same ops it would draw right after the frame in one pass, and an unchanged chart
    // compares equal.
    m_dataRecording.SetPen(m_layerRecording.GetPen());
    m_dataRecording.SetBrush(m_layerRecording.GetBrush());
    m_dataRecording.SetFont(m_layerRecording.GetFont());
    m_dataRecording.SetTextColor(m_layerRecording.GetTextColor());
    DrawChartData(m_dataRecording);
    DrawOverlay(m_dataRecording);
    std::vector<ChartCanvasOp> dataOps = m_dataRecording.TakeOps();
    // The handed-out flag is consumed here; GetMemoryCanvas sets it again the next time the canvas
    // is handed out.
    const bool isWhole = isLayerRedrawn || m_bSurfaceDrawnOn;
    m_bSurfaceDrawnOn = false;
    // Returning here leaves m_vecDataOps and m_vecLastDataAreas as they were, so the next
    // comparison is still against what the canvas shows.
    if (!isWhole && dataOps == m_vecDataOps) {
        // The bitmap shows this already (a paused acquisition): nothing to draw or repaint.
        return std::vector<ChartRect>{};
    }
    // Each area is clipped to the client rectangle, so copying and repainting never reach outside
    // the window.
    std::vector<ChartRect> dataAreas = ChartCanvasOpsAreas(dataOps, canvas);
    for (ChartRect& area : dataAreas) {
        area = IntersectRects(area, client);
    }
    if (isWhole) {
        // The whole client area comes back from the layer, wiping everything drawn on the canvas
        // before.
        m_pSurface->CopyLayerToSurface(std::span<const ChartRect>(&client, 1));
    } else {
        // Only where the last data and overlay were drawn is the layer copied back, which erases
        // them before the new ones are replayed.
        m_pSurface->CopyLayerToSurface(m_vecLastDataAreas);
    }
    ReplayChartCanvasOps(dataOps, canvas);
    std::optional<std::vector<ChartRect>> changed;
    // The old areas now show the layer and the new areas show the new data, so both are repainted;
    // after a whole copy changed stays empty and the caller invalidates everything.
    if (!isWhole) {
        std::vector<ChartRect> both = std::move(m_vecLastDataAreas);
        both.insert(both.end(), dataAreas.begin(), dataAreas.end());
        changed = MergeRepaintAreas(std::move(both));
    }
    m_vecLastDataAreas = std::move(dataAreas);
    m_vecDataOps = std::move(dataOps);
    return changed;
}

// The counter is not clamped. Example from 1: false, false gives -1; true gives 0, with no redraw;
// true gives 1 and redraws if a refresh was asked for meanwhile.
void CChartCtrlModel::EnableRefresh(bool enable)
{
    m_nRefreshCounter += enable ? 1 : -1;
    if (m_nRefreshCounter >= 1 && m_bRefreshPending) {
        m_bRefreshPending = false;
        RefreshCtrl();
    }
}

// The redraw at the end happens only if some axis asked for a refresh while it was held.
void CChartCtrlModel::UndoZoom()
{
    EnableRefresh(false);
    for (const ChartAxisPosition position :
         {ChartAxisPosition::Bottom, ChartAxisPosition::Left, ChartAxisPosition::Top, ChartAxisPosition::Right}) {
        if (CChartAxis* axis = GetAxis(position)) {
            axis->UndoZoom();
        }
    }
    EnableRefresh(true);
}

// Only axes in VisiblePoints mode recompute their range, since only that range depends on which
// points the scroll has brought into view; no redraw is asked for here.
void CChartCtrlModel::RefreshAxesAfterScroll()
{
    for (const ChartAxisPosition position : kLayoutOrder) {
        if (CChartAxis* axis = GetAxis(position)) {
            axis->RefreshScrollBar();
            if (axis->GetAutomaticMode() == AxisAutoMode::VisiblePoints) {
                axis->RefreshAutoAxis();
            }
        }
    }
}

// Example: with red and blue held, the third serie gets the green entry. The eleventh serie, with
// all ten held, gets red again, and the held list then holds red twice.
ChartColor CChartCtrlModel::NextSerieColor()
{
    for (const ChartColor color : kSerieColorPalette) {
        if (std::find(m_vecUsedColors.begin(), m_vecUsedColors.end(), color) == m_vecUsedColors.end()) {
            m_vecUsedColors.push_back(color);
            return color;
        }
    }
    m_vecUsedColors.push_back(kSerieColorPalette.front());
    return kSerieColorPalette.front();
}

void CChartCtrlModel::ReleaseSerieColor(ChartColor color)
{
    for (std::size_t i = 0; i < m_vecUsedColors.size(); ++i) {
        if (m_vecUsedColors[i] == color) {
            // The entry that moves into place is stepped over by the loop.
            m_vecUsedColors.erase(m_vecUsedColors.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Clearing the gradient flag makes DrawBackground fill with this flat colour.
void CChartCtrlModel::SetBackColor(ChartColor color)
{
    m_crBackColor = color;
    m_bGradient = false;
    RefreshCtrl();
}

void CChartCtrlModel::SetBorderColor(ChartColor color)
{
    m_crBorderColor = color;
    RefreshCtrl();
}

void CChartCtrlModel::SetZoomRectColor(ChartColor color)
{
    m_crZoomRectColor = color;
    RefreshCtrl();
}

void CChartCtrlModel::SetGradient(bool hasGradient)
{
    m_bGradient = hasGradient;
    RefreshCtrl();
}

void CChartCtrlModel::SetGradientColors(ChartColor first, ChartColor second)
{
    m_crGradientColor1 = first;
    m_crGradientColor2 = second;
    RefreshCtrl();
}

void CChartCtrlModel::SetGradientType(ChartGradientType type)
{
    m_gradientType = type;
    RefreshCtrl();
}

void CChartCtrlModel::SetEdgeType(ChartEdgeStyle edge)
{
    m_edgeType = edge;
    RefreshCtrl();
}

// All three colours are set, so a flat or a gradient background both show the face colour; the
// gradient flag is left as it is.
void CChartCtrlModel::SetDefaultFaceColor(ChartColor color)
{
    m_crBackColor = color;
    m_crGradientColor1 = color;
    m_crGradientColor2 = color;
}

// Example: press (10,20), end (50,60) gives (10,20), (50,20), (50,60), (10,60), (10,20), closed by
// repeating the press point.
std::array<ChartPoint, 5> CChartCtrlModel::GetZoomRectOutline() const
{
    const ChartPoint& s = m_rectZoomArea.press;
    const ChartPoint& e = m_rectZoomArea.end;
    return {s, ChartPoint{e.x, s.y}, e, ChartPoint{s.x, e.y}, s};
}

// Listener calls do not stop each other: a point in several areas is reported for each. The series
// are offered the event whether or not a listener is set, in reverse map order, so the highest id,
// drawn last and on top, is asked first.
bool CChartCtrlModel::SendMouseEvent(ChartPoint point, ChartMouseEvent event)
{
    if (m_pMouseListener != nullptr) {
        if (m_pTitle->GetRect().Contains(point)) {
            m_pMouseListener->OnMouseEventTitle(event, point);
        }
        if (m_pLegend->GetRect().Contains(point)) {
            m_pMouseListener->OnMouseEventLegend(event, point);
        }
        for (const ChartAxisPosition position : kLayoutOrder) {
            CChartAxis* axis = GetAxis(position);
            if (axis != nullptr && axis->GetAxisRect().Contains(point)) {
                m_pMouseListener->OnMouseEventAxis(event, point, *axis);
            }
        }
        if (m_rcPlot.Contains(point)) {
            m_pMouseListener->OnMouseEventPlotArea(event, point);
        }
    }
    for (auto it = m_mapSeries.rbegin(); it != m_mapSeries.rend(); ++it) {
        if (it->second->OnMouseEvent(event, point)) {
            return true;
        }
    }
    return false;
}

// The plot is passed by reference: in the first pass ReservePlotMargin may narrow it. In the final
// pass every axis gets the same finished plot, and ticks are recomputed against it before drawing.
// Tick increments are recomputed only for automatic ticks, the first tick always.
void CChartCtrlModel::SetupAxesForLayout(ChartRect& plot, CChartCanvas& canvas, const ChartRect& chartRect,
                                          bool isFinalPass)
{
    for (const ChartAxisPosition position : kLayoutOrder) {
        CChartAxis* axis = GetAxis(position);
        if (axis == nullptr) {
            continue;
        }
        axis->SetGeometry(plot, chartRect);
        if (axis->IsAutoTicks()) {
            axis->RefreshTickIncrement();
        }
        axis->RefreshFirstTick();
        if (isFinalPass) {
            axis->Draw(canvas);
        } else {
            axis->ReservePlotMargin(plot, canvas, chartRect);
        }
    }
}

void CChartCtrlModel::DrawChart(CChartCanvas& canvas, const ChartRect& rect)
{
    DrawChartFrame(canvas, rect);
    DrawChartData(canvas);
}

void CChartCtrlModel::DrawChartFrame(CChartCanvas& canvas, const ChartRect& rect)
{
    m_rcPlot = rect;
    ChartRect chartRect = rect;

    // The title gets a zero-height rectangle at the top and is measured; the chart area below it
    // starts where the title ends.
    m_pTitle->SetRect(ChartRect{chartRect.left, chartRect.top, chartRect.right, chartRect.top});
    const ChartSize titleSize = m_pTitle->GetSize(canvas);
    chartRect.top += titleSize.cy;
    m_pTitle->Draw(canvas);

    m_pLegend->Layout(canvas, chartRect, GetConstSeries());

    // The first pass moves the plot's edges in for the labels; the second lays every axis out on
    // the final plot and draws it.
    SetupAxesForLayout(m_rcPlot, canvas, chartRect, false);
    SetupAxesForLayout(m_rcPlot, canvas, chartRect, true);

    {
        CChartCanvasStateGuard guard(canvas);
        // The guard restores the canvas state, so the border pen does not leak into the series
        // drawn next.
        canvas.SetPen(ChartPen{m_crBorderColor, kThinnestPenWidth, ChartPenStyle::Solid});
        const std::array<ChartPoint, 5> border{
            ChartPoint{m_rcPlot.left, m_rcPlot.top}, ChartPoint{m_rcPlot.right, m_rcPlot.top},
            ChartPoint{m_rcPlot.right, m_rcPlot.bottom}, ChartPoint{m_rcPlot.left, m_rcPlot.bottom},
            ChartPoint{m_rcPlot.left, m_rcPlot.top}};
        canvas.DrawPolyline(border);
    }
}

void CChartCtrlModel::DrawChartData(CChartCanvas& canvas)
{
    // One pixel wider and taller than the plot, so the right and bottom border lines fall inside
    // the rectangle the series draw in.
    const ChartRect serieRect{m_rcPlot.left, m_rcPlot.top, m_rcPlot.right + 1, m_rcPlot.bottom + 1};
    for (const auto& [id, serie] : m_mapSeries) {
        serie->SetPlottingRect(serieRect);
        serie->DrawAll(canvas);
    }
    {
        // Only point objects are clipped to the plot; the series above were drawn without this
        // clip.
        CChartClipGuard clip(canvas, m_rcPlot);
        for (const auto& [id, serie] : m_mapSeries) {
            serie->DrawPointObjects(canvas);
        }
    }
    m_pLegend->DrawEntries(canvas, GetConstSeries());
}

void CChartCtrlModel::DrawBackground(CChartCanvas& canvas, const ChartRect& rect)
{
    if (m_bGradient) {
        // Integer halves: a width of 401 gives a left half of 200 pixels and a right half of 201.
        // The second half swaps the colours, so colour 2 meets in the middle and colour 1 lies at
        // both ends.
        const int halfWidth = rect.Width() / 2;
        const int halfHeight = rect.Height() / 2;
        switch (m_gradientType) {
        case ChartGradientType::LeftToRight:
            canvas.GradientFill(rect, m_crGradientColor1, m_crGradientColor2, ChartGradientDirection::LeftToRight);
            break;
        case ChartGradientType::TopToBottom:
            canvas.GradientFill(rect, m_crGradientColor1, m_crGradientColor2, ChartGradientDirection::TopToBottom);
            break;
        case ChartGradientType::LeftToMiddleAndBack:
            canvas.GradientFill(ChartRect{rect.left, rect.top, rect.left + halfWidth, rect.bottom}, m_crGradientColor1,
                                m_crGradientColor2, ChartGradientDirection::LeftToRight);
            canvas.GradientFill(ChartRect{rect.left + halfWidth, rect.top, rect.right, rect.bottom},
                                m_crGradientColor2, m_crGradientColor1, ChartGradientDirection::LeftToRight);
            break;
        case ChartGradientType::TopToMiddleAndBack:
            canvas.GradientFill(ChartRect{rect.left, rect.top, rect.right, rect.top + halfHeight}, m_crGradientColor1,
                                m_crGradientColor2, ChartGradientDirection::TopToBottom);
            canvas.GradientFill(ChartRect{rect.left, rect.top + halfHeight, rect.right, rect.bottom},
                                m_crGradientColor2, m_crGradientColor1, ChartGradientDirection::TopToBottom);
            break;
        }
    } else {
        canvas.FillRect(rect, m_crBackColor);
    }
    // The edge is drawn after every fill mode, so it always lies over the background.
    canvas.DrawEdge(rect, m_edgeType);
}

void CChartCtrlModel::DrawCursorLine(CChartCanvas& canvas)
{
    CChartDragLineCursor* cursor = GetDragLineCursor();
    if (cursor == nullptr) {
        return;
    }
    // While the line is dragged, its pixel follows the mouse; otherwise it is taken from the
    // Bottom axis as laid out earlier in this redraw.
    if (!cursor->IsDragging()) {
        cursor->RefreshPixel();
    }
    if (!cursor->IsVisible()) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetPen(ChartPen{kChartCursorLineColor, 1, ChartPenStyle::Solid});
    const int x = cursor->GetPixelPosition();
    canvas.DrawLine(ChartPoint{x, m_rcPlot.top}, ChartPoint{x, m_rcPlot.bottom});
}

// Calls the free function of the same name, qualified with :: so the call does not resolve to this
// member.
void CChartCtrlModel::DrawPeakTable(CChartCanvas& canvas)
{
    ::DrawPeakTable(canvas, m_rcPlot, m_vecPeaks, m_peakDisplay);
}

// Sets the flag even without a surface, so the next layered redraw restores the whole canvas from
// the layer instead of trusting its recorded areas.
CChartCanvas* CChartCtrlModel::GetMemoryCanvas()
{
    // Whoever takes the canvas draws on the bitmap outside a redraw.
    m_bSurfaceDrawnOn = true;
    return m_pSurface != nullptr ? m_pSurface->GetSurfaceCanvas() : nullptr;
}

// Asks for a repaint of what the off-screen canvas already shows, without redrawing it.
void CChartCtrlModel::InvalidateCtrl()
{
    if (m_pSurface != nullptr && m_pSurface->SurfaceExists()) {
        m_pSurface->InvalidateSurface();
    }
}

// Uses the same peak list and display settings as the peak table, so annotations and table agree.
void CChartCtrlModel::DrawPeakAnnotations(CChartCanvas& canvas, const CChartSerie& serie)
{
    DrawSeriePeakAnnotations(canvas, serie, m_vecPeaks, m_peakDisplay);
}
