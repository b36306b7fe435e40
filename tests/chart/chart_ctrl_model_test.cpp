/*
 * Tests CChartCtrlModel through the ChartModelSetup fixture, which supplies a model on a test
 * surface with bottom and left axes. The fixture's Redraw returns the calls recorded on the
 * surface's canvas. Most tests build a chart, redraw, and then check the order of the recorded
 * calls, the layout rectangles or the surface's counters. Other tests cover refresh batching,
 * undoing zooms, handing out and releasing palette colours, adding and removing series and
 * cursors, gradient backgrounds, the zoom rectangle, and sending mouse events to a listener. The
 * layered tests draw the same chart twice, once in one pass and once through a static layer with
 * only the data drawn over a copy of it. They then compare the two drawings and check which areas
 * the layered chart copies and repaints.
 */
#include "chart/chart_ctrl_model.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_legend.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_mouse_listener.h"
#include "chart/chart_peak_annotations.h"
#include "chart/chart_points_serie.h"
#include "chart/chart_repaint_areas.h"
#include "chart/chart_title.h"
#include "chart_test_surface.h"

namespace {

class ChartCtrlModelTest : public testing::Test, protected ChartModelSetup {
protected:
    // Builds a 401-point ramp from x 400 to 800 with y = 100 + i, except for a 900 spike at x 600
    // that gives the peak tests a clear maximum.
    CChartLineSerie* AddRamp(const std::wstring& name)
    {
        CChartLineSerie* serie = model.CreateLineSerie();
        serie->SetName(name);
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i <= 400; ++i) {
            xs.push_back(400.0 + i);
            ys.push_back(i == 200 ? 900.0 : 100.0 + i);
        }
        EXPECT_TRUE(serie->SetPoints(xs, ys));
        return serie;
    }
};

// Index of the first recorded call that matches, or npos.
std::size_t FindOp(const std::vector<ChartCanvasOp>& ops, const std::function<bool(const ChartCanvasOp&)>& match,
                   std::size_t from = 0)
{
    for (std::size_t i = from; i < ops.size(); ++i) {
        if (match(ops[i])) {
            return i;
        }
    }
    // std::string::npos is the maximum size_t, so it can be compared directly with the returned
    // indices.
    return std::string::npos;
}

// Records which area callback fired, naming each axis only by its orientation. Plot-area events
// are kept separately so that the event kind can be checked too.
class RecordingMouseListener final : public IChartMouseListener {
public:
    void OnMouseEventTitle(ChartMouseEvent, ChartPoint) override { areas.push_back(L"title"); }
    void OnMouseEventLegend(ChartMouseEvent, ChartPoint) override { areas.push_back(L"legend"); }
    void OnMouseEventAxis(ChartMouseEvent, ChartPoint, CChartAxis& axis) override
    {
        areas.push_back(axis.IsHorizontal() ? L"bottom" : L"left");
    }
    void OnMouseEventPlotArea(ChartMouseEvent event, ChartPoint) override
    {
        areas.push_back(L"plot");
        events.push_back(event);
    }
    std::vector<std::wstring> areas;
    std::vector<ChartMouseEvent> events;
};

} // namespace

TEST_F(ChartCtrlModelTest, DrawsBackgroundTitleAxesBorderSeriesLegendCursorAndPeakTableInThatOrder)
{
    model.GetTitle()->AddLine(L"Spectrum");
    CChartLineSerie* first = AddRamp(L"C:\\data\\first.data");
    first->SetPeakMarker(true);
    AddRamp(L"second");
    model.GetLegend()->SetVisible(true);
    model.CreateDragLineCursor()->SetPosition(500);
    model.SetPeaks({ChartPeakInfo{200, 500, 600, 600, 4, 598, 602}});
    model.SetPeakDisplay(ChartPeakDisplay{false, true, false});

    // The first two calls must fill the whole client area with the button face colour and then
    // draw a raised edge around it.
    const std::vector<ChartCanvasOp>& ops = Redraw();
    const ChartRect plot = model.GetPlottingRect();
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, ChartCanvasOpKind::FillRect);
    EXPECT_EQ(ops[0].rect, surface.client);
    EXPECT_EQ(ops[0].fillColor, kChartButtonFaceColor);
    EXPECT_EQ(ops[1].kind, ChartCanvasOpKind::Edge);
    EXPECT_EQ(ops[1].edgeStyle, ChartEdgeStyle::Raised);

    const std::size_t title = FindOp(ops, [](const ChartCanvasOp& op) { return op.text == L"Spectrum"; });
    // The first Line call is taken to be an axis line; the order check below requires it to come
    // before the plot border.
    const std::size_t axisLine = FindOp(ops, [](const ChartCanvasOp& op) { return op.kind == ChartCanvasOpKind::Line; });
    // The plot border is a closed five-point polyline whose first and third points are the plot's
    // top-left and bottom-right corners.
    const std::size_t border = FindOp(ops, [&](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::Polyline && op.points.size() == 5 &&
               op.points[0] == ChartPoint{plot.left, plot.top} && op.points[2] == ChartPoint{plot.right, plot.bottom};
    });
    const std::size_t firstCurve = FindOp(ops, [&](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::Polyline && op.pen.color == first->GetColor();
    });
    // The peak marker on the first curve is labelled "1".
    const std::size_t marker = FindOp(ops, [](const ChartCanvasOp& op) { return op.text == L"1"; });
    const std::size_t secondCurve = FindOp(ops, [&](const ChartCanvasOp& op) {
        // The second serie has the second palette colour, because the first serie took the first
        // one.
        return op.kind == ChartCanvasOpKind::Polyline && op.pen.color == kSerieColorPalette[1];
    });
    const std::size_t legendBox = FindOp(ops, [&](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::FillRect && op.rect == model.GetLegend()->GetRect();
    });
    // The legend is expected to show the first serie's name without its folder and extension.
    const std::size_t legendText = FindOp(ops, [](const ChartCanvasOp& op) { return op.text == L"first"; });
    const std::size_t cursor = FindOp(ops, [](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::Line && op.pen.color == kChartCursorLineColor;
    });
    // The peak table is found by its unit line.
    const std::size_t table = FindOp(ops, [](const ChartCanvasOp& op) { return op.text == L"Unit: nm"; });

    const std::vector<std::size_t> order{title,  axisLine, border,     firstCurve, marker,
                                         secondCurve, legendBox, legendText, cursor,     table};
    for (const std::size_t index : order) {
        ASSERT_NE(index, std::string::npos);
    }
    // Ascending indices mean the parts were drawn in the order the test name lists.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The table's texts come last, then the end of its clip.
    for (std::size_t i = table; i + 1 < ops.size(); ++i) {
        EXPECT_EQ(ops[i].kind, ChartCanvasOpKind::Text) << i;
        EXPECT_EQ(ops[i].textColor, kPeakAnnotationColor) << i;
    }
    EXPECT_EQ(ops.back().kind, ChartCanvasOpKind::PopClip);
    // The plot lies inside the edge, below the title and left of the legend.
    EXPECT_GT(plot.top, model.GetTitle()->GetRect().bottom);
    // the Bottom axis keeps room for half its last label beyond the plot
    EXPECT_LE(plot.right, model.GetLegend()->GetRect().left + 2 - 3);
    // A single redraw invalidates the window exactly once.
    EXPECT_EQ(surface.invalidateCount, 1);
}

TEST_F(ChartCtrlModelTest, LaysTheSeriesOutOnThePlotPlusOnePixel)
{
    CChartLineSerie* serie = AddRamp(L"a");
    Redraw();
    const ChartRect plot = model.GetPlottingRect();
    // The serie's rectangle reaches one pixel past the plot's right and bottom edges, so points on
    // those edges still fall inside it.
    EXPECT_EQ(serie->GetPlottingRect(), (ChartRect{plot.left, plot.top, plot.right + 1, plot.bottom + 1}));
    EXPECT_EQ(bottom->GetStartPos(), plot.left);
    EXPECT_EQ(bottom->GetEndPos(), plot.right);
    // The left axis starts at the plot's bottom and ends at its top, because screen y grows
    // downward.
    EXPECT_EQ(left->GetStartPos(), plot.bottom);
    EXPECT_EQ(left->GetEndPos(), plot.top);
}

TEST_F(ChartCtrlModelTest, BatchesRedrawsWithTheRefreshCounter)
{
    const int start = model.GetRedrawCount();
    model.RefreshCtrl();
    EXPECT_EQ(model.GetRedrawCount(), start + 1);

    // Held twice, released once: still held; the second release redraws what was asked for.
    model.EnableRefresh(false);
    model.EnableRefresh(false);
    model.SetBorderColor(ChartRgb(1, 2, 3));
    model.SetZoomRectColor(ChartRgb(4, 5, 6));
    EXPECT_TRUE(model.IsRefreshPending());
    model.EnableRefresh(true);
    EXPECT_EQ(model.GetRedrawCount(), start + 1);
    model.EnableRefresh(true);
    EXPECT_EQ(model.GetRedrawCount(), start + 2);
    EXPECT_FALSE(model.IsRefreshPending());
    // Once every hold has been released, the counter is back at 1.
    EXPECT_EQ(model.GetRefreshCounter(), 1);

    // A batch in which nothing asked for a redraw costs none.
    model.EnableRefresh(false);
    model.EnableRefresh(true);
    EXPECT_EQ(model.GetRedrawCount(), start + 2);

    // Without a window nothing is drawn, and nothing is left pending either.
    surface.exists = false;
    // The redraw asked for while held is dropped, not deferred, because there is no window to draw
    // in.
    model.EnableRefresh(false);
    model.RefreshCtrl();
    model.EnableRefresh(true);
    EXPECT_EQ(model.GetRedrawCount(), start + 2);
    EXPECT_FALSE(model.IsRefreshPending());
}

TEST_F(ChartCtrlModelTest, UndoZoomRestoresEveryAxisWithOneRedraw)
{
    bottom->SetZoomMinMax(500, 600);
    // Zooms stack. A single UndoZoom must still return every axis to the range the fixture set,
    // not to the first zoom of 500 to 600.
    bottom->SetZoomMinMax(520, 530);
    left->SetZoomMinMax(10, 20);
    const int before = model.GetRedrawCount();
    model.UndoZoom();
    EXPECT_EQ(model.GetRedrawCount(), before + 1);
    EXPECT_DOUBLE_EQ(bottom->GetMinValue(), 400);
    EXPECT_DOUBLE_EQ(bottom->GetMaxValue(), 800);
    EXPECT_DOUBLE_EQ(left->GetMinValue(), 0);
    EXPECT_DOUBLE_EQ(left->GetMaxValue(), 1000);
}

TEST_F(ChartCtrlModelTest, HandsOutThePaletteInOrderAndTheFirstColourAgainWhenAllAreHeld)
{
    std::vector<ChartColor> colors;
    // Eleven calls on a ten-colour palette: the first ten follow the palette order, and the
    // eleventh, with all ten held, gives the first colour, red, again.
    for (int i = 0; i < 11; ++i) {
        colors.push_back(model.NextSerieColor());
    }
    EXPECT_TRUE(std::equal(kSerieColorPalette.begin(), kSerieColorPalette.end(), colors.begin()));
    EXPECT_EQ(colors[10], ChartRgb(255, 0, 0));

    // A released colour is handed out again before the ones after it.
    model.ReleaseSerieColor(ChartRgb(0, 0, 255));
    EXPECT_EQ(model.NextSerieColor(), ChartRgb(0, 0, 255));
}

TEST_F(ChartCtrlModelTest, ReleaseStepsOverTheEntryThatMovesIntoARemovedPlace)
{
    const ChartColor red = kSerieColorPalette[0];
    const ChartColor green = kSerieColorPalette[1];
    struct Case {
        const char* name;
        std::vector<ChartColor> held; // colours handed out, in order
        std::vector<ChartColor> left; // the used list after releasing red
    };
    const Case cases[] = {
        {"single", {red, green}, {green}},
        // red is held twice, apart: both entries go
        {"apart", {red, green, red}, {green}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChartCtrlModel fresh;
        for (std::size_t i = 0; i < c.held.size(); ++i) {
            // To get red a second time, the palette has to be used up first. In the "apart" case,
            // i = 2 draws the eight colours after green, and the next call gives red again.
            if (c.held[i] == red && i > 0) {
                // the palette hands red out again only once all ten are held
                for (std::size_t k = 2; k < kSerieColorPalette.size(); ++k) {
                    fresh.NextSerieColor();
                }
            }
            fresh.NextSerieColor();
        }
        fresh.ReleaseSerieColor(red);
        std::vector<ChartColor> used = fresh.GetUsedColors();
        // The other palette colours drawn along the way are filtered out, so only the order of red
        // and green is compared.
        used.erase(std::remove_if(used.begin(), used.end(),
                                  [&](ChartColor color) { return color != red && color != green; }),
                   used.end());
        EXPECT_EQ(used, c.left);
    }

    // Two equal entries side by side: the second moves into the first one's place and stays.
    CChartCtrlModel adjacent;
    for (std::size_t k = 0; k < kSerieColorPalette.size(); ++k) {
        adjacent.NextSerieColor();
    }
    // The eleventh call adds red a second time at the end of the used list.
    adjacent.NextSerieColor(); // red a second time, at the end
    // Releasing every colour except red leaves the two red entries next to each other.
    for (std::size_t k = 1; k < kSerieColorPalette.size(); ++k) {
        adjacent.ReleaseSerieColor(kSerieColorPalette[k]);
    }
    EXPECT_EQ(adjacent.GetUsedColors(), (std::vector<ChartColor>{red, red}));
    adjacent.ReleaseSerieColor(red);
    EXPECT_EQ(adjacent.GetUsedColors(), (std::vector<ChartColor>{red}));
}

TEST_F(ChartCtrlModelTest, AddAndRemoveSerieWireColourAxesAndRedrawOnce)
{
    CChartLineSerie* serie = model.CreateLineSerie();
    ASSERT_NE(serie, nullptr);
    // A new line serie takes the first free palette colour and is attached to both standard axes
    // as their only serie. It starts at width 1, with no smoothing and no shadow.
    EXPECT_EQ(serie->GetColor(), kSerieColorPalette[0]);
    EXPECT_EQ(serie->GetHorizontalAxis(), bottom);
    EXPECT_EQ(serie->GetVerticalAxis(), left);
    EXPECT_EQ(bottom->GetSeries(), (std::vector<CChartSerie*>{serie}));
    EXPECT_EQ(left->GetSeries(), (std::vector<CChartSerie*>{serie}));
    EXPECT_EQ(serie->GetWidth(), 1);
    EXPECT_FALSE(serie->IsSmooth());
    EXPECT_FALSE(serie->HasShadow());
    CChartPointsSerie* points = model.CreatePointsSerie();
    ASSERT_NE(points, nullptr);
    // A new points serie defaults to 5-pixel ellipses.
    EXPECT_EQ(points->GetPointWidth(), 5);
    EXPECT_EQ(points->GetPointType(), PointShape::Ellipse);
    EXPECT_EQ(model.GetSeries(), (std::vector<CChartSerie*>{serie, points}));

    const int before = model.GetRedrawCount();
    // Removing a serie detaches it from its axes, releases its colour and redraws exactly once.
    model.RemoveSerie(serie->GetSerieId());
    EXPECT_EQ(model.GetRedrawCount(), before + 1);
    EXPECT_EQ(model.GetSerieCount(), 1u);
    EXPECT_TRUE(bottom->GetSeries() == (std::vector<CChartSerie*>{points}));
    EXPECT_EQ(model.GetUsedColors(), (std::vector<ChartColor>{kSerieColorPalette[1]}));
    // The freed colour goes to the next serie.
    EXPECT_EQ(model.CreateLineSerie()->GetColor(), kSerieColorPalette[0]);

    // An unknown serie id is ignored, and the count stays at 2.
    model.RemoveSerie(9999);
    EXPECT_EQ(model.GetSerieCount(), 2u);

    // A serie made for another chart is refused.
    CChartCtrlModel other;
    // A serie built with another model is refused with a null return, as is a null serie; neither
    // is added.
    EXPECT_EQ(model.AddSerie(std::make_unique<CChartLineSerie>(&other)), nullptr);
    EXPECT_EQ(model.AddSerie(nullptr), nullptr);
}

TEST_F(ChartCtrlModelTest, ReplacingTheBottomAxisMovesTheCursorOntoTheNewOne)
{
    CChartDragLineCursor* cursor = model.CreateDragLineCursor();
    EXPECT_EQ(cursor->GetAxis(), bottom);
    EXPECT_EQ(model.GetDragLineCursor(), cursor);
    // Creating a standard axis where one already exists replaces it, and a cursor on the old axis
    // is moved onto the new one.
    CChartAxis* replacement = model.CreateStandardAxis(ChartAxisPosition::Bottom);
    EXPECT_EQ(model.GetAxis(ChartAxisPosition::Bottom), replacement);
    EXPECT_EQ(cursor->GetAxis(), replacement);
    // A second cursor takes the first one's key.
    CChartDragLineCursor* second = model.CreateDragLineCursor();
    // Cursors are kept by key, so the second drag-line cursor replaces the first instead of adding
    // a second.
    EXPECT_EQ(model.GetChartCursors().size(), 1u);
    EXPECT_EQ(model.GetDragLineCursor(), second);
}

TEST_F(ChartCtrlModelTest, CursorLineFollowsTheAxisAsLaidOutAndHidesOutsideTheRange)
{
    CChartDragLineCursor* cursor = model.CreateDragLineCursor();
    cursor->SetPosition(600);
    Redraw();
    const ChartRect plot = model.GetPlottingRect();
    auto cursorLines = [&] {
        std::vector<const ChartCanvasOp*> lines;
        for (const ChartCanvasOp* op : surface.canvas.GetOps(ChartCanvasOpKind::Line)) {
            if (op->pen.color == kChartCursorLineColor) {
                lines.push_back(op);
            }
        }
        return lines;
    };
    ASSERT_EQ(cursorLines().size(), 1u);
    const int x = bottom->ValueToScreen(600);
    // The cursor is a vertical line at the screen x of its value, running from the plot's top to
    // its bottom, 1 pixel wide and solid.
    EXPECT_EQ(cursorLines()[0]->points, (std::vector<ChartPoint>{{x, plot.top}, {x, plot.bottom}}));
    EXPECT_EQ(cursorLines()[0]->pen, (ChartPen{kChartCursorLineColor, 1, ChartPenStyle::Solid}));

    // After a zoom that leaves 600 outside, the next drawing shows no line; the value stays.
    bottom->SetZoomMinMax(400, 500);
    Redraw();
    EXPECT_TRUE(cursorLines().empty());
    EXPECT_DOUBLE_EQ(cursor->GetPosition(), 600);
}

TEST_F(ChartCtrlModelTest, FillsTheBackgroundWithTheGradientTypes)
{
    const ChartColor a = ChartRgb(10, 20, 30);
    const ChartColor b = ChartRgb(200, 210, 220);
    model.SetGradientColors(a, b);
    model.SetGradient(true);
    const ChartRect r{0, 0, 100, 60};
    struct Case {
        ChartGradientType type;
        std::vector<ChartRect> rects;
        ChartGradientDirection direction;
    };
    // The two middle-and-back types split the rectangle in half, at x 50 of 100 or y 30 of 60. The
    // second half swaps the two colours, so the gradient runs out and back.
    const Case cases[] = {
        {ChartGradientType::LeftToRight, {r}, ChartGradientDirection::LeftToRight},
        {ChartGradientType::TopToBottom, {r}, ChartGradientDirection::TopToBottom},
        {ChartGradientType::LeftToMiddleAndBack, {{0, 0, 50, 60}, {50, 0, 100, 60}}, ChartGradientDirection::LeftToRight},
        {ChartGradientType::TopToMiddleAndBack, {{0, 0, 100, 30}, {0, 30, 100, 60}}, ChartGradientDirection::TopToBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        model.SetGradientType(c.type);
        CChartRecordingCanvas canvas;
        model.DrawBackground(canvas, r);
        const auto fills = canvas.GetOps(ChartCanvasOpKind::GradientFill);
        ASSERT_EQ(fills.size(), c.rects.size());
        for (std::size_t i = 0; i < fills.size(); ++i) {
            EXPECT_EQ(fills[i]->rect, c.rects[i]);
            EXPECT_EQ(fills[i]->gradientDirection, c.direction);
            EXPECT_EQ(fills[i]->fillColor, i == 0 ? a : b);
            EXPECT_EQ(fills[i]->fillColor2, i == 0 ? b : a);
        }
        // The edge is drawn after the gradient, so it stays visible over it.
        EXPECT_EQ(canvas.GetOps().back().kind, ChartCanvasOpKind::Edge);
    }
    // A back colour turns the gradient off.
    model.SetBackColor(ChartRgb(0, 0, 0));
    EXPECT_FALSE(model.HasGradient());
}

TEST_F(ChartCtrlModelTest, ZoomRectangleOutlineRunsRoundFromThePressPoint)
{
    EXPECT_FALSE(model.IsZoomRectShown());
    // Setting the rectangle alone does not show it; it is shown only while the left button is down
    // and zooming is enabled.
    model.SetZoomRect(ChartZoomRect{{10, 20}, {110, 80}});
    model.SetLeftButtonDown(true);
    EXPECT_TRUE(model.IsZoomRectShown());
    // The outline is closed: it goes round the corners from the press point and ends back on it.
    const std::array<ChartPoint, 5> expected{ChartPoint{10, 20}, ChartPoint{110, 20}, ChartPoint{110, 80},
                                             ChartPoint{10, 80}, ChartPoint{10, 20}};
    EXPECT_EQ(model.GetZoomRectOutline(), expected);
    model.SetZoomEnabled(false);
    EXPECT_FALSE(model.IsZoomRectShown());
}

TEST_F(ChartCtrlModelTest, SendsMouseEventsToTheListenerPerArea)
{
    RecordingMouseListener listener;
    model.SetMouseListener(&listener);
    model.GetTitle()->AddLine(L"Title");
    AddRamp(L"a");
    AddRamp(L"b");
    model.GetLegend()->SetVisible(true);
    Redraw();
    const ChartRect plot = model.GetPlottingRect();
    // A double click inside the plot goes only to the plot-area callback, with its event kind.
    EXPECT_FALSE(model.SendMouseEvent(ChartPoint{plot.left + 10, plot.top + 10}, ChartMouseEvent::LeftDoubleClick));
    EXPECT_EQ(listener.areas, (std::vector<std::wstring>{L"plot"}));
    EXPECT_EQ(listener.events, (std::vector<ChartMouseEvent>{ChartMouseEvent::LeftDoubleClick}));

    listener.areas.clear();
    const ChartRect& legend = model.GetLegend()->GetRect();
    model.SendMouseEvent(ChartPoint{legend.left + 4, legend.top + 4}, ChartMouseEvent::Move);
    // Just below the plot is the bottom axis, just left of it is the left axis, and near the top
    // of the client area is the title.
    model.SendMouseEvent(ChartPoint{plot.left + 5, plot.bottom + 5}, ChartMouseEvent::Move);
    model.SendMouseEvent(ChartPoint{plot.left - 5, plot.top + 5}, ChartMouseEvent::Move);
    model.SendMouseEvent(ChartPoint{400, 6}, ChartMouseEvent::Move);
    // The legend lies within the Right part of the chart, beside the plot and in no axis band.
    EXPECT_EQ(listener.areas, (std::vector<std::wstring>{L"legend", L"bottom", L"left", L"title"}));
}

namespace {

// The same chart on a surface with a static layer.
class ChartLayeredRedrawTest : public ChartCtrlModelTest {
protected:
    // The layered chart gets the same axes, ranges, title, legend, peaks and curve as the
    // fixture's model, so the two drawings can be compared call by call.
    ChartLayeredRedrawTest()
    {
        layered.SetSurface(&layeredSurface);
        layered.CreateStandardAxis(ChartAxisPosition::Bottom)->SetMinMax(400, 800);
        layered.CreateStandardAxis(ChartAxisPosition::Left)->SetMinMax(0, 1000);
        for (CChartCtrlModel* chart : {&model, &layered}) {
            chart->GetTitle()->AddLine(L"Spectrum");
            chart->GetLegend()->SetVisible(true);
            chart->SetPeaks({ChartPeakInfo{200, 500, 600, 600, 4, 598, 602}});
            chart->SetPeakDisplay(ChartPeakDisplay{false, true, false});
        }
        AddRamp(L"C:\\data\\first.data")->SetPeakMarker(true);
        curve = AddCurve(layered, L"C:\\data\\first.data", 1.0);
        curve->SetPeakMarker(true);
    }

    // A ramp scaled by `factor` on `chart`.
    static CChartLineSerie* AddCurve(CChartCtrlModel& chart, const std::wstring& name, double factor)
    {
        CChartLineSerie* serie = chart.CreateLineSerie();
        serie->SetName(name);
        SetCurve(*serie, factor);
        return serie;
    }
    // Every y value of the ramp is multiplied by factor, so a factor other than 1 changes the
    // whole curve and its peak height.
    static void SetCurve(CChartLineSerie& serie, double factor)
    {
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i <= 400; ++i) {
            xs.push_back(400.0 + i);
            ys.push_back((i == 200 ? 900.0 : 100.0 + i) * factor);
        }
        EXPECT_TRUE(serie.SetPoints(xs, ys));
    }
    // Redraws the layered chart; what it drew in its static layer and over the copy of it.
    void RedrawLayered()
    {
        // Clearing first means the recorded calls, copies and repaints come only from this redraw.
        layeredSurface.Clear();
        layered.RefreshCtrl();
    }
    // The areas of what the last redraw drew over the copy of the layer.
    std::vector<ChartRect> DataAreas()
    {
        // Each area covers one recorded call, measured on the canvas that drew it.
        return ChartCanvasOpsAreas(layeredSurface.canvas.GetOps(), layeredSurface.canvas);
    }

    CChartLayeredTestSurface layeredSurface;
    CChartCtrlModel layered;
    CChartLineSerie* curve = nullptr;
};

} // namespace

TEST_F(ChartLayeredRedrawTest, DrawsInItsLayerAndOverItWhatOnePassDraws)
{
    for (CChartCtrlModel* chart : {&model, &layered}) {
        chart->CreateDragLineCursor()->SetPosition(500);
    }
    const std::vector<ChartCanvasOp> onePass = Redraw();
    layeredSurface.hasLayer = false;  // as when the window is first drawn
    const int layerDraws = layered.GetLayerDrawCount();
    RedrawLayered();
    std::vector<ChartCanvasOp> layers = layeredSurface.layer.GetOps();
    const std::vector<ChartCanvasOp>& data = layeredSurface.canvas.GetOps();
    // The static part ends with the plot border; the series come over the copy of the layer.
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(layers.back().kind, ChartCanvasOpKind::Polyline);
    EXPECT_EQ(layers.back().points.size(), 5u);
    // The layer's calls followed by the calls drawn over the copy must equal, call for call, what
    // the one-pass chart drew.
    layers.insert(layers.end(), data.begin(), data.end());
    EXPECT_EQ(layers, onePass);
    // A new layer: all of it copied and repainted.
    EXPECT_EQ(layeredSurface.copies, std::vector<ChartRect>{layeredSurface.client});
    EXPECT_EQ(layeredSurface.repaints, std::vector<ChartRect>{layeredSurface.client});
    // Exactly one layer drawing happened for this redraw.
    EXPECT_EQ(layered.GetLayerDrawCount(), layerDraws + 1);
    EXPECT_EQ(layered.GetPlottingRect(), model.GetPlottingRect());
}

TEST_F(ChartLayeredRedrawTest, NewDataRepaintsOnlyTheOldAndNewDataAreasAndTheSameDataNothing)
{
    // The curve, its peak marker and the legend, without the peak table.
    layered.SetPeakDisplay(ChartPeakDisplay{});
    RedrawLayered();
    const std::vector<ChartRect> firstAreas = DataAreas();
    const ChartRect plot = layered.GetPlottingRect();
    // The curve's bands, the peak marker, the legend: each far less than the plot.
    ASSERT_GT(firstAreas.size(), 3u);
    for (const ChartRect& area : firstAreas) {
        EXPECT_LT(area.Width() * area.Height(), plot.Width() * plot.Height() / 4);
    }

    const int layerDraws = layered.GetLayerDrawCount();
    const int redraws = layered.GetRedrawCount();
    // Halving the curve changes only data, so the static layer must not be drawn again.
    SetCurve(*curve, 0.5);
    RedrawLayered();
    const std::vector<ChartRect> secondAreas = DataAreas();
    EXPECT_TRUE(layeredSurface.layer.GetOps().empty());
    EXPECT_EQ(layered.GetLayerDrawCount(), layerDraws);
    EXPECT_EQ(layered.GetRedrawCount(), redraws + 1);
    // What the old curve covered comes back from the layer; both curves' areas are repainted.
    EXPECT_EQ(layeredSurface.copies, firstAreas);
    std::vector<ChartRect> both = firstAreas;
    both.insert(both.end(), secondAreas.begin(), secondAreas.end());
    // The repaints are the old and new areas merged together, and merging leaves fewer rectangles
    // than the two lists hold.
    EXPECT_EQ(layeredSurface.repaints, MergeRepaintAreas(both));
    EXPECT_LT(layeredSurface.repaints.size(), both.size());
    EXPECT_NE(secondAreas, firstAreas);

    // The same data again (a paused acquisition): nothing copied, drawn or repainted.
    SetCurve(*curve, 0.5);
    RedrawLayered();
    EXPECT_TRUE(layeredSurface.copies.empty());
    EXPECT_TRUE(layeredSurface.repaints.empty());
    EXPECT_TRUE(layeredSurface.canvas.GetOps().empty());
    // The unchanged redraw still counts as a redraw even though it draws nothing.
    EXPECT_EQ(layered.GetRedrawCount(), redraws + 2);
}

TEST_F(ChartLayeredRedrawTest, AChangeOfTheStaticPartOrADrawingOutsideARedrawTakesTheWhole)
{
    struct Case {
        const char* name;
        std::function<void(CChartCtrlModel&, CChartLayeredTestSurface&)> change;
        bool redrawsLayer;
    };
    // Changes to the axis range, back colour, title or layer size make the layer be drawn again.
    // Taking the memory canvas outside a redraw does not redraw the layer, but it still makes the
    // next redraw copy and repaint the whole client area.
    const Case cases[] = {
        {"zoom", [](CChartCtrlModel& chart, CChartLayeredTestSurface&) {
             chart.GetAxis(ChartAxisPosition::Left)->SetMinMax(0, 500);
         }, true},
        {"back colour", [](CChartCtrlModel& chart, CChartLayeredTestSurface&) { chart.SetBackColor(kChartBlack); },
         true},
        {"title", [](CChartCtrlModel& chart, CChartLayeredTestSurface&) { chart.GetTitle()->AddLine(L"lamp"); },
         true},
        {"new layer (a resize)",
         [](CChartCtrlModel&, CChartLayeredTestSurface& surface) {
             surface.client = ChartRect{0, 0, 640, 480};
             surface.hasLayer = false;
         },
         true},
        {"points drawn one by one",
         [](CChartCtrlModel& chart, CChartLayeredTestSurface&) { (void)chart.GetMemoryCanvas(); }, false},
    };
    RedrawLayered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One redraw after the change.
        layered.EnableRefresh(false);
        c.change(layered, layeredSurface);
        // While refresh is held, this only marks a redraw as pending.
        layered.RefreshCtrl();
        // Clearing between the request and the release means only the redraw that the release runs
        // is recorded.
        layeredSurface.Clear();
        const int layerDraws = layered.GetLayerDrawCount();
        layered.EnableRefresh(true);
        // The layer is drawn again only for changes to the static part.
        EXPECT_EQ(layered.GetLayerDrawCount() > layerDraws, c.redrawsLayer);
        EXPECT_EQ(layeredSurface.layer.GetOps().empty(), !c.redrawsLayer);
        // In every case the next redraw copies the whole client area from the layer and repaints
        // all of it.
        EXPECT_EQ(layeredSurface.copies, std::vector<ChartRect>{layeredSurface.client});
        EXPECT_EQ(layeredSurface.repaints, std::vector<ChartRect>{layeredSurface.client});
    }
}
