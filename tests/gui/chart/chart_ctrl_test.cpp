#include "chart/wx/chart_ctrl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_grid.h"
#include "chart/chart_legend.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_mouse_listener.h"
#include "chart/chart_title.h"
#include "tests/gui/support/gui_test.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSpectrumPoints = 3700;
constexpr ChartColor kViewBackColor = ChartRgb(0, 0, 0);
constexpr ChartColor kViewTextColor = ChartRgb(255, 255, 255);

struct Spectrum {
    std::vector<double> wavelengths;
    std::vector<double> counts;
};

// A noisy lamp-like spectrum over 200..1100 nm with lines at 436 and 546 nm, from a fixed seed.
Spectrum MakeSpectrum()
{
    Spectrum s;
    std::mt19937 generator(7u);
    std::normal_distribution<double> noise(0.0, 150.0);
    for (int i = 0; i < kSpectrumPoints; ++i) {
        const double nm = 200.0 + 900.0 * i / (kSpectrumPoints - 1);
        const double lines = 30000.0 * std::exp(-std::pow((nm - 546.0) / 3.0, 2.0)) +
                             16000.0 * std::exp(-std::pow((nm - 436.0) / 4.0, 2.0)) +
                             6000.0 * std::exp(-std::pow((nm - 700.0) / 80.0, 2.0));
        s.wavelengths.push_back(nm);
        s.counts.push_back(2000.0 + lines + noise(generator));
    }
    return s;
}

// The sample nearest to a wavelength.
int IndexOf(double nm)
{
    return static_cast<int>(std::lround((nm - 200.0) / 900.0 * (kSpectrumPoints - 1)));
}

ChartPeakInfo PeakAt(const Spectrum& s, double nm, double halfWidthNm)
{
    const int index = IndexOf(nm);
    ChartPeakInfo peak;
    peak.m_nPixel = index;
    peak.m_dPeakWave = s.wavelengths[index];
    peak.m_dLevel = (s.counts[index] + 2000.0) / 2.0;
    peak.m_dLeftWave = nm - halfWidthNm;
    peak.m_dRightWave = nm + halfWidthNm;
    peak.m_dFwhm = 2.0 * halfWidthNm;
    peak.m_dCenterWave = nm;
    return peak;
}

bool IsColor(const wxImage& image, int x, int y, ChartColor color)
{
    return image.GetRed(x, y) == ChartRed(color) && image.GetGreen(x, y) == ChartGreen(color) &&
           image.GetBlue(x, y) == ChartBlue(color);
}

class RecordingMouseListener final : public IChartMouseListener {
public:
    void OnMouseEventTitle(ChartMouseEvent, ChartPoint) override {}
    void OnMouseEventLegend(ChartMouseEvent, ChartPoint) override {}
    void OnMouseEventAxis(ChartMouseEvent, ChartPoint, CChartAxis&) override {}
    void OnMouseEventPlotArea(ChartMouseEvent event, ChartPoint) override { events.push_back(event); }
    std::vector<ChartMouseEvent> events;
};

// A frame whose only child is a chart, set up the way the views set theirs up.
struct ChartWindow {
    ChartWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "chart");
        chart = new CChartCtrl();
        EXPECT_TRUE(chart->Create(frame, wxRect(), CChartCtrl::kViewControlId));
        frame->SetClientSize(900, 600);
    }

    ~ChartWindow() { frame->Destroy(); }
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    // Axes, cursor, title and one 3700-point serie, in one batch.
    void SetUpLikeAView()
    {
        bottom = chart->CreateStandardAxis(ChartAxisPosition::Bottom);
        left = chart->CreateStandardAxis(ChartAxisPosition::Left);
        bottom->SetMinMax(200, 1100);
        left->SetMinMax(0, 40000);
        cursor = chart->CreateDragLineCursor();
        cursor->SetPosition(300);
        cursor->SetColor(ChartRgb(0, 100, 100));
        chart->EnableRefresh(false);
        chart->SetBackColor(kViewBackColor);
        chart->SetZoomRectColor(kViewTextColor);
        for (CChartAxis* axis : {bottom, left}) {
            axis->SetTextColor(kViewTextColor);
            axis->SetAxisColor(kViewTextColor);
            axis->GetLabel()->SetColor(kViewTextColor);
            axis->GetGrid()->SetColor(ChartRgb(25, 30, 40));
        }
        bottom->GetLabel()->SetText(L"Wavelength(nm)");
        left->GetLabel()->SetText(L"Intensity(count)");
        chart->SetBorderColor(kViewTextColor);
        chart->GetTitle()->ClearLines();
        chart->GetTitle()->AddLine(L"Spectrum View 1");
        chart->GetTitle()->SetFont(ChartFont{L"Arial", 160});
        chart->GetTitle()->SetColor(kViewTextColor);
        serie = chart->CreateLineSerie();
        serie->SetName(L"C:\\Spectra\\Mercury argon lamp.data");
        serie->SetPeakMarker(true);
        EXPECT_TRUE(serie->SetPoints(spectrum.wavelengths, spectrum.counts));
        chart->EnableRefresh(true);
    }

    Spectrum spectrum = MakeSpectrum();
    wxFrame* frame = nullptr;
    CChartCtrl* chart = nullptr;
    CChartAxis* bottom = nullptr;
    CChartAxis* left = nullptr;
    CChartDragLineCursor* cursor = nullptr;
    CChartLineSerie* serie = nullptr;
};

class ChartCtrlWindowTest : public testing::Test, protected ChartWindow {
protected:
    void ShowAndPaint()
    {
        frame->Show();
        ASSERT_TRUE(RunEventLoopUntil([this] { return chart->HasBeenPainted(); }, 5s));
        RunEventLoopFor(50ms);
    }
    // A redraw for new data shows its areas on the window at once, except where another window
    // lies over them: those wait for a repaint, which this has done now.
    void RepaintWhatIsDue() { chart->Update(); }

    // A redraw for new data (the curve at one of two heights in turn) as the live view makes
    // one: what the window shows after it.
    wxImage RedrawWithNewData(int redraw)
    {
        std::vector<double> counts = spectrum.counts;
        for (double& value : counts) {
            value = value * (redraw % 2 == 0 ? 0.5 : 0.9) + 1000.0;
        }
        const int redraws = chart->GetRedrawCount();
        EXPECT_TRUE(serie->SetPoints(spectrum.wavelengths, counts));
        chart->RefreshCtrl();
        RepaintWhatIsDue();
        EXPECT_EQ(chart->GetRedrawCount(), redraws + 1);
        return WindowPixelsOnScreen(chart);
    }
};

} // namespace

TEST_F(ChartCtrlWindowTest, PaintsASpectrumOf3700PointsIntoTheBitmap)
{
    SetUpLikeAView();
    ShowAndPaint();
    const wxSize client = chart->GetClientSize();
    EXPECT_EQ(client, wxSize(900, 600));
    EXPECT_EQ(chart->GetMemoryBitmapSize(), client);
    const wxImage image = chart->GetChartImage();
    ASSERT_TRUE(image.IsOk());
    int curvePixels = 0;
    int backPixels = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            curvePixels += IsColor(image, x, y, serie->GetColor()) ? 1 : 0;
            backPixels += IsColor(image, x, y, kViewBackColor) ? 1 : 0;
        }
    }
    // The curve crosses the plot's width at least once; most of the window is background.
    const ChartRect plot = chart->GetPlottingRect();
    EXPECT_GT(curvePixels, plot.Width());
    EXPECT_GT(backPixels, image.GetWidth() * image.GetHeight() / 2);
    // The raised edge, two pixels wide, frames the window.
    for (const int x : {0, 1}) {
        EXPECT_FALSE(IsColor(image, x, 300, kViewBackColor));
        EXPECT_FALSE(IsColor(image, image.GetWidth() - 1 - x, 300, kViewBackColor));
    }
    EXPECT_TRUE(IsColor(image, 2, 300, kViewBackColor));
}

TEST_F(ChartCtrlWindowTest, TheWindowShowsTheBitmapAfterEveryRedrawForNewData)
{
    // A redraw for new data repaints only the areas the old and the new curve cover: on the
    // display no piece of an earlier curve may stay, nor may a piece of the new one be missing.
    SetUpLikeAView();
    ShowAndPaint();
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 300.0);
    for (int redraw = 0; redraw < 10; ++redraw) {
        SCOPED_TRACE(redraw);
        // Curves that jump between heights, with noise across the whole plot.
        const double factor = redraw % 3 == 0 ? 1.0 : redraw % 3 == 1 ? 0.35 : 0.7;
        std::vector<double> counts = spectrum.counts;
        for (double& value : counts) {
            value = value * factor + 2000.0 + noise(random);
        }
        const int layerDraws = chart->GetLayerDrawCount();
        const int redraws = chart->GetRedrawCount();
        ASSERT_TRUE(serie->SetPoints(spectrum.wavelengths, counts));
        chart->RefreshCtrl();
        RepaintWhatIsDue();
        EXPECT_EQ(chart->GetLayerDrawCount(), layerDraws);
        EXPECT_EQ(chart->GetRedrawCount(), redraws + 1);
        const wxImage shown = WindowPixelsOnScreen(chart);
        const wxImage drawn = chart->GetChartImage();
        ASSERT_TRUE(shown.IsOk() && drawn.IsOk());
        ASSERT_EQ(shown.GetSize(), drawn.GetSize());
        int differing = 0;
        for (int y = 0; y < drawn.GetHeight(); ++y) {
            for (int x = 0; x < drawn.GetWidth(); ++x) {
                differing += shown.GetRed(x, y) != drawn.GetRed(x, y) || shown.GetGreen(x, y) != drawn.GetGreen(x, y) ||
                                     shown.GetBlue(x, y) != drawn.GetBlue(x, y)
                                 ? 1
                                 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ChartCtrlWindowTest, ARedrawForNewDataLeavesAWindowOverTheChartAsItIs)
{
    // A pane slid out over a live view stays whole while the curve under it is redrawn.
    SetUpLikeAView();
    chart->SetSize(0, 0, 900, 600);
    wxPanel* over = new wxPanel(frame, wxID_ANY, wxPoint(150, 100), wxSize(300, 400));
    over->SetBackgroundColour(wxColour(0, 200, 0));
    ShowAndPaint();
    RunEventLoopFor(100ms);
    const wxRect covered = over->GetRect();
    ASSERT_TRUE(covered.Intersects(wxRect(wxPoint(0, 0), chart->GetClientSize())));
    for (int redraw = 0; redraw < 3; ++redraw) {
        SCOPED_TRACE(redraw);
        const wxImage shown = RedrawWithNewData(redraw);
        ASSERT_TRUE(shown.IsOk());
        int painted = 0;
        for (int y = covered.GetTop(); y <= covered.GetBottom(); ++y) {
            for (int x = covered.GetLeft(); x <= covered.GetRight(); ++x) {
                painted += IsColor(shown, x, y, ChartRgb(0, 200, 0)) ? 0 : 1;
            }
        }
        EXPECT_EQ(painted, 0);
    }
}

TEST_F(ChartCtrlWindowTest, DrawsTheCursorLineOnePixelWideInItsColour)
{
    SetUpLikeAView();
    ShowAndPaint();
    const wxImage image = chart->GetChartImage();
    ASSERT_TRUE(image.IsOk());
    const ChartRect plot = chart->GetPlottingRect();
    const int x = cursor->GetPixelPosition();
    EXPECT_EQ(x, bottom->ValueToScreen(300));
    int onLine = 0;
    int beside = 0;
    for (int y = plot.top + 1; y < plot.bottom - 1; ++y) {
        onLine += IsColor(image, x, y, kChartCursorLineColor) ? 1 : 0;
        beside += IsColor(image, x - 1, y, kChartCursorLineColor) ? 1 : 0;
        beside += IsColor(image, x + 1, y, kChartCursorLineColor) ? 1 : 0;
    }
    EXPECT_EQ(onLine, plot.Height() - 2);
    EXPECT_EQ(beside, 0);
}

TEST_F(ChartCtrlWindowTest, RebuildsTheBitmapAtTheNewSizeAfterAResize)
{
    SetUpLikeAView();
    ShowAndPaint();
    const int builds = chart->GetBitmapBuildCount();
    frame->SetClientSize(640, 480);
    ASSERT_TRUE(RunEventLoopUntil([this] { return chart->GetMemoryBitmapSize() == wxSize(640, 480); }, 5s));
    EXPECT_GT(chart->GetBitmapBuildCount(), builds);
    EXPECT_LT(chart->GetPlottingRect().right, 640);
    const wxImage image = chart->GetChartImage();
    EXPECT_EQ(image.GetSize(), wxSize(640, 480));
}

TEST_F(ChartCtrlWindowTest, AChartWithoutAreaGetsAOnePixelBitmap)
{
    wxPanel* panel = new wxPanel(frame);
    CChartCtrl* empty = new CChartCtrl();
    ASSERT_TRUE(empty->Create(panel, wxRect(), CChartCtrl::kViewControlId));
    empty->CreateStandardAxis(ChartAxisPosition::Bottom)->SetMinMax(0, 10);
    empty->CreateStandardAxis(ChartAxisPosition::Left)->SetMinMax(0, 10);
    empty->RefreshCtrl();
    EXPECT_EQ(empty->GetMemoryBitmapSize(), wxSize(1, 1));
    // Sized later, it draws at its size.
    empty->SetSize(300, 200);
    ASSERT_TRUE(RunEventLoopUntil([empty] { return empty->GetMemoryBitmapSize() == wxSize(300, 200); }, 5s));
}

TEST_F(ChartCtrlWindowTest, PaintsTheZoomRectangleOverTheBitmapOnly)
{
    SetUpLikeAView();
    ShowAndPaint();
    const ChartRect plot = chart->GetPlottingRect();
    const ChartPoint press{plot.left + 40, plot.top + 40};
    const ChartPoint end{plot.left + 240, plot.top + 160};
    chart->SetZoomRectColor(ChartRgb(255, 255, 0));
    const int redraws = chart->GetRedrawCount();
    chart->SetZoomRect(ChartZoomRect{press, end});
    chart->SetLeftButtonDown(true);
    chart->Refresh(false);
    const std::filesystem::path shot = ArtifactPath("chart_ctrl_zoom_rect.png");
    ASSERT_TRUE(SaveWindowScreenshot(chart, shot));
    wxImage painted;
    ASSERT_TRUE(painted.LoadFile(shot.string(), wxBITMAP_TYPE_PNG));
    const int midX = (press.x + end.x) / 2;
    EXPECT_TRUE(IsColor(painted, midX, press.y, ChartRgb(255, 255, 0)));
    EXPECT_TRUE(IsColor(painted, press.x, (press.y + end.y) / 2, ChartRgb(255, 255, 0)));
    // The chart itself was not redrawn, and its bitmap holds no rectangle.
    EXPECT_EQ(chart->GetRedrawCount(), redraws);
    EXPECT_FALSE(IsColor(chart->GetChartImage(), midX, press.y, ChartRgb(255, 255, 0)));
    chart->SetLeftButtonDown(false);
}

TEST_F(ChartCtrlWindowTest, NewDataWhileTheZoomRectangleIsShownKeepsItOnTheWindow)
{
    // The live curve goes on being redrawn while the user drags a zoom rectangle across it: the
    // window shows the new curve and, over it, the whole rectangle.
    SetUpLikeAView();
    ShowAndPaint();
    const ChartRect plot = chart->GetPlottingRect();
    const ChartPoint press{plot.left + 40, plot.top + 2};
    const ChartPoint end{plot.left + 400, plot.bottom - 3};
    const ChartColor yellow = ChartRgb(255, 255, 0);
    chart->SetZoomRectColor(yellow);
    chart->SetZoomRect(ChartZoomRect{press, end});
    chart->SetLeftButtonDown(true);
    chart->Refresh(false);
    RunEventLoopFor(100ms);
    for (int redraw = 0; redraw < 3; ++redraw) {
        SCOPED_TRACE(redraw);
        const wxImage shown = RedrawWithNewData(redraw);
        ASSERT_TRUE(shown.IsOk());
        int missing = 0;
        for (int y = press.y; y <= end.y; ++y) {
            missing += IsColor(shown, press.x, y, yellow) && IsColor(shown, end.x, y, yellow) ? 0 : 1;
        }
        for (int x = press.x; x <= end.x; ++x) {
            missing += IsColor(shown, x, press.y, yellow) && IsColor(shown, x, end.y, yellow) ? 0 : 1;
        }
        EXPECT_EQ(missing, 0);
    }
    chart->SetLeftButtonDown(false);
}

TEST_F(ChartCtrlWindowTest, PassesDoubleClicksOnAsChartMouseEvents)
{
    SetUpLikeAView();
    ShowAndPaint();
    RecordingMouseListener listener;
    chart->SetMouseListener(&listener);
    const ChartRect plot = chart->GetPlottingRect();
    for (const wxEventType type : {wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK}) {
        wxMouseEvent click(type);
        click.SetPosition(wxPoint(plot.left + 50, plot.top + 50));
        click.SetEventObject(chart);
        chart->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_EQ(listener.events,
              (std::vector<ChartMouseEvent>{ChartMouseEvent::LeftDoubleClick, ChartMouseEvent::RightDoubleClick}));
    chart->SetMouseListener(nullptr);
}

TEST_F(ChartCtrlWindowTest, ShowsAndClearsItsTooltip)
{
    EXPECT_EQ(chart->GetTipText(), L"");
    chart->SetTipText(L"C:\\Spectra\\lamp.data");
    EXPECT_EQ(chart->GetTipText(), L"C:\\Spectra\\lamp.data");
    chart->SetTipText(L"D:\\other.data");
    EXPECT_EQ(chart->GetTipText(), L"D:\\other.data");
    chart->SetTipText(L"");
    EXPECT_EQ(chart->GetTipText(), L"");
}

TEST_F(ChartCtrlWindowTest, LeavesAPictureWithLegendTitleCursorAndPeakTable)
{
    SetUpLikeAView();
    chart->EnableRefresh(false);
    CChartLineSerie* reference = chart->CreateLineSerie();
    reference->SetName(L"/home/lab/reference lamp 2024.data");
    std::vector<double> scaled = spectrum.counts;
    for (double& value : scaled) {
        value *= 0.55;
    }
    EXPECT_TRUE(reference->SetPoints(spectrum.wavelengths, scaled));
    chart->GetLegend()->SetVisible(true);
    cursor->SetPosition(620);
    chart->SetPeaks({PeakAt(spectrum, 546.0, 2.5), PeakAt(spectrum, 436.0, 3.3), ChartPeakInfo{}});
    chart->SetPeakDisplay(ChartPeakDisplay{false, true, true});
    chart->EnableRefresh(true);
    ShowAndPaint();

    const std::filesystem::path window = ArtifactPath("chart_ctrl.png");
    EXPECT_TRUE(SaveWindowScreenshot(chart, window));
    const wxImage image = chart->GetChartImage();
    EXPECT_TRUE(image.SaveFile(ArtifactPath("chart_ctrl_bitmap.png").string(), wxBITMAP_TYPE_PNG));

    // The table is written in the annotation green inside its rectangle.
    const ChartRect plot = chart->GetPlottingRect();
    int green = 0;
    for (int y = plot.top + 50; y < plot.top + 150; ++y) {
        for (int x = plot.right - 230; x < plot.right; ++x) {
            green += image.GetGreen(x, y) > 150 && image.GetRed(x, y) < 80 && image.GetBlue(x, y) < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_FALSE(chart->GetLegend()->GetRect().IsEmpty());
    EXPECT_EQ(chart->GetLegend()->GetEntryCount(), 2u);
}

TEST_F(ChartCtrlWindowTest, KeepsThePeakTableInsideThePlotWithItsNumberColumnsAligned)
{
    SetUpLikeAView();
    chart->EnableRefresh(false);
    // Both columns: the widest table, with numbers of different widths in every column.
    ChartPeakInfo wide = PeakAt(spectrum, 546.0, 6.25);
    wide.m_dPeakWave = 1013.98;
    wide.m_dCenterWave = 1014.0;
    chart->SetPeaks({PeakAt(spectrum, 436.0, 0.615), wide, ChartPeakInfo{}});
    chart->SetPeakDisplay(ChartPeakDisplay{false, true, true});
    chart->EnableRefresh(true);
    ShowAndPaint();
    const wxImage image = chart->GetChartImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(image.SaveFile(ArtifactPath("chart_peak_table.png").string(), wxBITMAP_TYPE_PNG));

    // The table's lines are the bands of green ink in the top right quarter of the plot (the
    // markers stand over the peaks, lower down or further left): the unit line, the headings, the
    // rule and a row per peak, each with the columns of ink it spans.
    const ChartRect plot = chart->GetPlottingRect();
    const auto isInk = [&](int x, int y) {
        return image.GetGreen(x, y) > 100 && image.GetRed(x, y) < 60 && image.GetBlue(x, y) < 60;
    };
    struct Band {
        int left = 0;
        int right = 0; // the last column with ink
    };
    // The two strokes of "=" lie a few pixels apart; the lines of text further.
    constexpr int kMaxGapInLinePx = 3;
    std::vector<Band> bands;
    int lastInkRow = -kMaxGapInLinePx - 1;
    for (int y = plot.top; y < plot.top + plot.Height() / 2; ++y) {
        Band line{plot.right, -1};
        for (int x = plot.left + plot.Width() / 2; x < plot.right; ++x) {
            if (isInk(x, y)) {
                line.left = std::min(line.left, x);
                line.right = std::max(line.right, x);
            }
        }
        if (line.right < 0) {
            continue;
        }
        if (bands.empty() || y - lastInkRow > kMaxGapInLinePx + 1) {
            bands.push_back(line);
        }
        bands.back().left = std::min(bands.back().left, line.left);
        bands.back().right = std::max(bands.back().right, line.right);
        lastInkRow = y;
    }
    ASSERT_EQ(bands.size(), 5u); // unit, headings, rule, two rows
    const Band& rule = bands[2];
    // Nothing reaches the plot's border: the rule is whole, and the table stands clear of the edge.
    for (const Band& band : bands) {
        EXPECT_LT(band.right, plot.right - 2);
    }
    // The rows end in the same column (the CWL numbers, right-aligned), which is where the rule
    // ends too; the rows start where the rule starts.
    EXPECT_EQ(bands[3].right, bands[4].right);
    EXPECT_NEAR(bands[3].right, rule.right, 3);
    EXPECT_NEAR(bands[3].left, rule.left, 3);
    EXPECT_NEAR(bands[1].right, rule.right, 3);
}

// A redraw after each kind of change shows exactly what a chart drawn afresh in the new state
// shows; only a change of the background, title, axes or size draws the static layer anew.
TEST_F(ChartCtrlWindowTest, ARedrawAfterAChangeShowsWhatAFreshChartShows)
{
    struct Case {
        const char* name;
        bool redrawsLayer;
        std::function<void(ChartWindow&)> change;
    };
    const auto scaledBy = [](const Spectrum& s, double factor) {
        std::vector<double> counts = s.counts;
        for (double& value : counts) {
            value *= factor;
        }
        return counts;
    };
    const std::vector<double> lower = scaledBy(spectrum, 0.4);
    const std::vector<double> higher = scaledBy(spectrum, 1.2);
    const Case cases[] = {
        {"new data", false,
         [&](ChartWindow& t) { EXPECT_TRUE(t.serie->SetPoints(t.spectrum.wavelengths, lower)); }},
        {"new data again", false,
         [&](ChartWindow& t) { EXPECT_TRUE(t.serie->SetPoints(t.spectrum.wavelengths, higher)); }},
        {"cursor moved", false, [](ChartWindow& t) { t.cursor->SetPosition(800); }},
        {"zoom", true, [](ChartWindow& t) { t.left->SetMinMax(0, 25000); }},
        {"back colour", true, [](ChartWindow& t) { t.chart->SetBackColor(ChartRgb(0, 0, 96)); }},
        {"title", true, [](ChartWindow& t) { t.chart->GetTitle()->AddLine(L"lamp 2"); }},
        {"resize", true, [](ChartWindow& t) { t.frame->SetClientSize(700, 500); }},
    };
    SetUpLikeAView();
    ShowAndPaint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int layerDraws = chart->GetLayerDrawCount();
        chart->EnableRefresh(false);
        c.change(*this);
        chart->RefreshCtrl();
        chart->EnableRefresh(true);
        ASSERT_TRUE(RunEventLoopUntil([this] { return chart->GetMemoryBitmapSize() == chart->GetClientSize(); }, 5s));
        EXPECT_EQ(chart->GetLayerDrawCount() > layerDraws, c.redrawsLayer);

        // The same state from scratch: every case so far applied to a new chart.
        ChartWindow fresh;
        fresh.SetUpLikeAView();
        for (const Case& earlier : cases) {
            fresh.chart->EnableRefresh(false);
            earlier.change(fresh);
            fresh.chart->EnableRefresh(true);
            if (&earlier == &c) {
                break;
            }
        }
        fresh.chart->SetSize(chart->GetClientSize());
        fresh.chart->RefreshCtrl();
        const wxImage expected = fresh.chart->GetChartImage();
        const wxImage shown = chart->GetChartImage();
        ASSERT_TRUE(expected.IsOk() && shown.IsOk());
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        int differing = 0;
        for (int y = 0; y < shown.GetHeight(); ++y) {
            for (int x = 0; x < shown.GetWidth(); ++x) {
                differing += IsColor(shown, x, y, ChartRgb(expected.GetRed(x, y), expected.GetGreen(x, y),
                                                           expected.GetBlue(x, y)))
                                 ? 0
                                 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}
