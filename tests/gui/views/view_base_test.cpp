// The view base under a real display, inside the main frame with one virtual device: a second
// kind of chart view made of a spec and a data step only, the colours the charts really draw
// after the frame colours a view, the legend setting, and the change detection (a paused program
// and a hidden tab run no data step, yet a zoom, a colour, a unit and a resize still show).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/image.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_legend.h"
#include "chart/chart_recording_canvas.h"
#include "chart/chart_title.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/frame_settings.h"
#include "shell/view_templates.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/lumvia_view.h"
#include "views/model/x_axis_unit.h"

using namespace std::chrono_literals;

namespace {

constexpr const wchar_t* kTestSerie = L"Test Kind View";
constexpr double kTestYMax = 120.0;
constexpr int kTestPeriodMs = 200;

// A second kind of chart view, for these tests only: its spec and its data step, nothing else.
// Its data step can hand over an empty curve.
class CTestKindView final : public CBaseView {
 public:
  CTestKindView() : CBaseView(Spec()) {}

  bool m_bHandEmptyCurve = false;

 protected:
  void UpdateView() override {
    m_chart->EnableRefresh(false);
    ApplyColorsIfChanged();
    if (m_bHandEmptyCurve)
      m_nPoints = 0;
    else
      ReadSpectrum(false);
    ConvertX(m_nXUnit);
    HandCurveToChart();
    UpdateCursorReadout();
    SetXRange();
    ApplyUnzoomedXRange();
    ApplyUnzoomedYRange();
    m_chart->RefreshCtrl();
    m_chart->EnableRefresh(true);
  }
  void AddToStamp(CViewStamp& stamp) const override { stamp.Add(m_bHandEmptyCurve); }

 private:
  static ViewSpec Spec() {
    ViewSpec spec;
    spec.kind = MeasureKind::Transmissivity;
    spec.dataType = SpectrumDataType::Transmissivity;
    spec.viewName = kTestSerie;
    spec.titleId = IDS_TRANSMISSIVITY;
    spec.chartTitleId = IDS_TRANSMISSIVITY_VIEW;
    spec.yAxisTitle = L"Test (%)";
    spec.valueName = L"Test";
    spec.decimals = 3;
    spec.stripForm = kTransmissivityStripForm;
    spec.yMaxAtCreation = kTestYMax;
    spec.refreshPeriodMs = kTestPeriodMs;
    spec.startUnit = XAxisUnit::Pixel;
    spec.frameBackgroundAtCreation = true;
    spec.emptyCurveEmptiesSerie = true;
    spec.reads = ViewInput::CurrentSpectrum;
    return spec;
  }

  wxDECLARE_DYNAMIC_CLASS(CTestKindView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CTestKindView, CBaseView);

// A view that builds its own window and runs no refresh timer of the base's (as the concentration
// view, which runs timers of its own): it still has the base's number, title, kind and update.
class CTestOwnView final : public CBaseView {
 public:
  CTestOwnView() : CBaseView(Spec()) {}

  wxWindow* m_pOwn = nullptr;
  wxSize m_laidOut;
  int m_nDataSteps = 0;

 protected:
  void UpdateView() override {
    ++m_nDataSteps;
    ReadSpectrum(false);
  }
  void CreateOwnWindows() override { m_pOwn = new wxWindow(GetViewWindow(), wxID_ANY); }
  void LayOutOwnWindows(int width, int height) override {
    m_laidOut = wxSize(width, height);
    m_pOwn->SetSize(0, 0, width, height);
  }

 private:
  static ViewSpec Spec() {
    ViewSpec spec;
    spec.kind = MeasureKind::Power;
    spec.dataType = SpectrumDataType::Power;
    spec.viewName = L"Test Own View";
    spec.titleId = IDS_POWER;
    spec.windows = ViewWindows::Own;
    spec.refreshPeriodMs = 0;
    spec.reads = ViewInput::Background;
    return spec;
  }

  wxDECLARE_DYNAMIC_CLASS(CTestOwnView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CTestOwnView, CBaseView);

// The colours a chart's off-screen image holds, counted per pixel, red in the low byte.
std::map<ChartColor, int> DrawnColors(CTWChartCtrl& chart) {
  std::map<ChartColor, int> counts;
  const wxImage image = chart.GetChartImage();
  if (!image.IsOk()) return counts;
  const unsigned char* rgb = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3) ++counts[ChartRgb(rgb[0], rgb[1], rgb[2])];
  return counts;
}

ChartColor MostDrawnColor(const std::map<ChartColor, int>& counts) {
  ChartColor color = 0;
  int most = -1;
  for (const auto& [c, n] : counts)
    if (n > most) {
      most = n;
      color = c;
    }
  return color;
}

// The texts a chart draws (a recording of one drawing of it).
std::vector<std::wstring> DrawnTexts(CTWChartCtrl& chart) {
  CChartRecordingCanvas canvas;
  const wxSize size = chart.GetClientSize();
  chart.DrawChart(canvas, ChartRect{0, 0, size.GetWidth(), size.GetHeight()});
  return canvas.GetTexts();
}

class ViewBaseTest : public LiveViewTest {
 protected:
  void SetUp() override {
    // The colours and the legend flag these tests set must not reach the next test's frame.
    ResetSettingsFiles();
    StartWithDevice();
    ASSERT_TRUE(RunEventLoopUntil([&] { return Curve().count == kPixels && MaxValue() > 10000.0; }, 5s))
        << "no scan reached the chart";
  }

  // Makes the test kind the view of the transmissivity template for this frame.
  void RegisterTestKind() {
    wxGetApp().m_pViewTemplates[static_cast<size_t>(ToInt(ViewTemplate::Transmission))] =
        CreateViewTemplate(*wxGetApp().DocManager(), ViewTemplate::Transmission, wxCLASSINFO(CTestKindView));
  }
  // Opens a view through its template only, as the frame does before it colours the view.
  static CBaseView* CreateThroughTemplate(ViewTemplate viewTemplate) {
    wxDocTemplate* docTemplate = wxGetApp().m_pViewTemplates[static_cast<size_t>(ToInt(viewTemplate))];
    wxDocument* doc = docTemplate->CreateDocument(wxEmptyString, wxDOC_NEW);
    if (!doc || !doc->OnNewDocument()) return nullptr;
    return dynamic_cast<CBaseView*>(doc->GetFirstView());
  }
  CTestKindView* OpenTestKind() {
    RegisterTestKind();
    return dynamic_cast<CTestKindView*>(m_frame->OpenView(ViewTemplate::Transmission, MeasureKind::Transmissivity));
  }
  // Lets the view show what changed and its chart's image settle: two checks of the view (so one
  // after a whole period) and its chart painted at its size.
  void Settle(CBaseView& view) {
    ASSERT_TRUE(WaitForUpdates(view, 2));
    CTWChartCtrl& chart = *view.GetChart();
    EXPECT_TRUE(RunEventLoopUntil(
        [&] { return chart.HasBeenPainted() && chart.GetMemoryBitmapSize() == chart.GetClientSize(); }, 10s));
  }

  // The chart draws `colors`' background as its most common colour, and draws the axis and
  // border in the foreground, the grid and the cursor in theirs.
  static void ExpectDrawnColors(CBaseView& view, const ViewColors& colors) {
    const std::map<ChartColor, int> drawn = DrawnColors(*view.GetChart());
    EXPECT_EQ(MostDrawnColor(drawn), colors.background);
    for (const auto& [what, color] : {std::pair{"foreground", colors.foreground}, std::pair{"grid", colors.grid},
                                      std::pair{"cursor", CBaseView::kCursorColor}}) {
      const auto found = drawn.find(color);
      EXPECT_TRUE(found != drawn.end() && found->second > 50)
          << what << " " << std::hex << color << " drawn " << std::dec << (found == drawn.end() ? 0 : found->second);
    }
  }
};

}  // namespace

TEST_F(ViewBaseTest, ASecondKindIsItsSpecAndItsDataStep) {
  RegisterTestKind();
  // Made with the frame's views' background, before the frame colours it.
  const ChartColor frameColor = ChartRgb(0x20, 0x40, 0x80);
  m_frame->Settings().m_crBkColor = frameColor;
  CBaseView* view = CreateThroughTemplate(ViewTemplate::Transmission);
  ASSERT_NE(view, nullptr);
  auto* test = dynamic_cast<CTestKindView*>(view);
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(view->m_strTitle, LoadResString(IDS_TRANSMISSIVITY));
  EXPECT_EQ(view->m_nKind, MeasureKind::Transmissivity);

  // Its own Y range, refresh period and start unit (axis title and list header follow it).
  CTWChartCtrl& chart = *view->GetChart();
  EXPECT_EQ(chart.m_dYMax, kTestYMax);
  EXPECT_EQ(chart.m_pLeftAxis->GetMaxValue(), kTestYMax);
  EXPECT_EQ(view->GetRefreshPeriodMs(), kTestPeriodMs);
  EXPECT_EQ(m_view->GetRefreshPeriodMs(), CBaseView::kRefreshPeriodMs);
  EXPECT_EQ(view->m_nXUnit, ToInt(XAxisUnit::Pixel));
  EXPECT_EQ(chart.m_pBottomAxis->GetLabel()->GetText(), L"Pixel ( # )");
  EXPECT_EQ(view->m_astrListHeaders[1], L"Pixel ( # )");
  Settle(*view);
  ExpectDrawnColors(*view, {frameColor, kChartWhite, CBaseView::kStartGridColor});

  // Its data step shows the device's spectrum against pixel numbers within its period.
  ASSERT_TRUE(WaitForUpdates(*view, 2));
  ASSERT_EQ(chart.GetSerieBuffers().front().name, kTestSerie);
  EXPECT_EQ(chart.GetSerieBuffers().front().count, kPixels);
  EXPECT_EQ(chart.GetSerieBuffers().front().X[0], 1.0);
  EXPECT_EQ(chart.GetSerieBuffers().front().X[kPixels - 1], kPixels);
  EXPECT_EQ(chart.m_pLeftAxis->GetMaxValue(), kTestYMax);  // not the device's full scale

  // An empty curve empties the serie; the spectrum view keeps its last points instead.
  test->m_bHandEmptyCurve = true;
  ASSERT_TRUE(WaitForUpdates(*view, 2));
  EXPECT_EQ(chart.GetSerieBuffers().front().count, 0);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("view_base_second_kind.png")));
}

TEST_F(ViewBaseTest, AViewWithWindowsOfItsOwnGetsNoChartAndNoTimerOfTheBase) {
  wxGetApp().m_pViewTemplates[static_cast<size_t>(ToInt(ViewTemplate::Power))] =
      CreateViewTemplate(*wxGetApp().DocManager(), ViewTemplate::Power, wxCLASSINFO(CTestOwnView));
  auto* view = dynamic_cast<CTestOwnView*>(m_frame->OpenView(ViewTemplate::Power, MeasureKind::Power));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_strTitle, LoadResString(IDS_POWER));
  EXPECT_EQ(view->GetChart(), nullptr);
  EXPECT_EQ(view->GetCursorEdit(), nullptr);
  EXPECT_EQ(view->GetDataList(), nullptr);
  EXPECT_FALSE(view->IsRefreshTimerRunning());
  ASSERT_NE(view->m_pOwn, nullptr);
  (void)RunEventLoopUntil([&] { return view->m_pOwn->GetSize() == view->GetViewWindow()->GetClientSize(); }, 10s);
  EXPECT_EQ(view->m_pOwn->GetSize(), view->GetViewWindow()->GetClientSize());
  EXPECT_GT(view->m_laidOut.GetWidth(), 100);

  // Its own timers run the base's change check: the update only when what it reads changed.
  view->RefreshIfChanged();
  EXPECT_EQ(view->m_nDataSteps, 1);
  view->RefreshIfChanged();
  EXPECT_EQ(view->m_nDataSteps, 1);
  ASSERT_TRUE(m_frame->m_store.SaveBackground());
  view->RefreshIfChanged();
  EXPECT_EQ(view->m_nDataSteps, 2);
  EXPECT_EQ(view->GetUpdateCount(), 2);
  EXPECT_EQ(view->m_nPoints, kPixels);
}

TEST_F(ViewBaseTest, TheActiveViewTakesTheChosenColoursAndTheOthersKeepTheirs) {
  // The spectrum view as the frame coloured it at start-up (the default white), its cursor moved
  // onto the axis.
  const ViewColors white = ViewColorsFor(kChartWhite);
  Chart().m_pCursor->SetPosition(500.0);
  Settle(*m_view);
  ExpectDrawnColors(*m_view, white);

  // A new view takes the frame's colours; Set Background Colour recolours it alone.
  CTestKindView* second = OpenTestKind();
  ASSERT_NE(second, nullptr);
  Settle(*second);
  ExpectDrawnColors(*second, white);
  const ViewColors blue = ViewColorsFor(ChartRgb(0x10, 0x30, 0xA0));
  m_frame->SetBkColor(blue.background);
  Settle(*second);
  ExpectDrawnColors(*second, blue);
  EXPECT_EQ(second->m_crBack, blue.background);
  ExpectDrawnColors(*m_view, white);
  EXPECT_EQ(m_view->m_crBack, white.background);

  // Back on the first tab it takes a colour of its own; the second keeps blue.
  wxAuiNotebook* tabs = m_frame->GetNotebook();
  tabs->SetSelection(static_cast<size_t>(tabs->GetPageIndex(m_view->GetFrame())));
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->GetActiveView() == m_view; }, 10s));
  const ViewColors dark = ViewColorsFor(ChartRgb(0x30, 0x30, 0x30));
  m_frame->SetBkColor(dark.background);
  Settle(*m_view);
  ExpectDrawnColors(*m_view, dark);
  ExpectDrawnColors(*second, blue);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("view_base_colours.png")));
}

TEST_F(ViewBaseTest, TheLegendSettingShowsTheLegendOfNewViews) {
  // The legend names the serie of the curve (the spectrum view's chart title has the same text).
  const auto drawsLegend = [](CBaseView& view) {
    const std::vector<std::wstring> texts = DrawnTexts(*view.GetChart());
    const std::vector<std::wstring>& title = view.GetChart()->GetTitle()->GetLines();
    return std::count(texts.begin(), texts.end(), view.m_strViewName) >
           std::count(title.begin(), title.end(), view.m_strViewName);
  };
  EXPECT_FALSE(drawsLegend(*m_view));
  m_frame->Settings().m_bShowLegend = 1;
  CTestKindView* second = OpenTestKind();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->GetChart()->GetLegend()->IsVisible());
  EXPECT_TRUE(drawsLegend(*second));
  EXPECT_FALSE(drawsLegend(*m_view));
}

TEST_F(ViewBaseTest, APausedProgramAndAHiddenTabRunNoDataStepButAChangeShowsAtOnce) {
  CTWChartCtrl& chart = Chart();
  int paints = 0;
  chart.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  Pause();
  const int updates = m_view->GetUpdateCount();
  const int redraws = chart.GetRedrawCount();
  const int checks = m_view->GetRefreshCheckCount();
  paints = 0;
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_view->GetRefreshCheckCount() >= checks + 5; }, 10s))
      << "the timer still ticks";
  EXPECT_EQ(m_view->GetUpdateCount(), updates);
  EXPECT_EQ(chart.GetRedrawCount(), redraws);
  EXPECT_EQ(paints, 0);

  // A new spectrum after the pause is shown at the next tick.
  const std::uint64_t spectra = m_frame->m_store.GetSpectrumCount();
  ASSERT_EQ(SPSimSetSetting("Intensity", "0.5"), 1);
  m_frame->m_nRunState.ApplyCommand(RunCommand::SingleStep);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->m_store.GetSpectrumCount() > spectra; }, 3s));
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_view->GetUpdateCount() > updates; }, 200ms))
      << "the new spectrum was not shown within a period or two";
  std::vector<double> stored(MAX_SPECTRUM_POINTS);
  int count = 0;
  ASSERT_TRUE(m_frame->m_store.GetSpectrum(nullptr, stored.data(), count));
  ASSERT_TRUE(WaitForUpdates(*m_view, 1));
  ASSERT_EQ(Curve().count, count);
  EXPECT_EQ(Curve().Y[1000], stored[1000]);

  // While nothing arrives, a zoom, a colour, a resize and a unit still redraw the chart at once.
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  struct Change {
    const char* name;
    std::function<void()> make;
  } const changes[] = {
      {"zoom", [&] { SendFrameCommand(*m_frame, cmd::ID_ZOOM_X_RANGE); }},
      {"colour", [&] { m_frame->SetBkColor(ChartRgb(0x40, 0x20, 0x10)); }},
      {"resize", [&] { m_view->GetViewWindow()->SetSize(m_view->GetViewWindow()->GetSize() - wxSize(40, 30)); }},
      {"unit", [&] { m_view->SetXUnit(ToInt(XAxisUnit::Um)); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const int before = chart.GetRedrawCount();
    change.make();
    EXPECT_GT(chart.GetRedrawCount(), before);
  }
  // The next tick shows the curve in the new unit.
  ASSERT_TRUE(WaitForUpdates(*m_view, 1));
  EXPECT_NEAR(Curve().X[0], Wavelength(1) / 1000.0, 1e-9);

  // A hidden tab checks nothing and redraws nothing.
  wxCommandEvent open(wxEVT_MENU, cmd::ID_OPEN_SPECTRUM_VIEW);
  m_frame->ProcessWindowEvent(open);
  ASSERT_NE(m_frame->GetActiveView(), m_view);
  m_frame->m_nRunState.ApplyCommand(RunCommand::Run);
  RunEventLoopFor(100ms);
  const int hiddenChecks = m_view->GetRefreshCheckCount();
  const int hiddenRedraws = chart.GetRedrawCount();
  RunEventLoopFor(300ms);
  EXPECT_EQ(m_view->GetRefreshCheckCount(), hiddenChecks);
  EXPECT_EQ(chart.GetRedrawCount(), hiddenRedraws);
}

// Paused by the user, with the acquisition thread asleep, the refresh timer rests: the view checks
// at idle time only, so a change made through the program still shows at once, and the timer runs
// again as soon as acquisition does.
TEST_F(ViewBaseTest, APausedAcquisitionLetsTheTimerRestUntilAcquisitionRunsAgain) {
  ASSERT_TRUE(m_view->IsRefreshTimerRunning());
  Pause();
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_view->IsRefreshResting(); }, 1s));
  EXPECT_FALSE(m_view->IsRefreshTimerRunning());
  EXPECT_TRUE(m_frame->IsAcquisitionAsleep());

  // A unit chosen meanwhile is shown at the next idle time, without the timer.
  const int updates = m_view->GetUpdateCount();
  m_view->SetXUnit(ToInt(XAxisUnit::Um));
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_view->GetUpdateCount() > updates; }, 200ms));
  EXPECT_NEAR(Curve().X[0], Wavelength(1) / 1000.0, 1e-9);
  EXPECT_TRUE(m_view->IsRefreshResting());

  // A single step wakes acquisition: the timer runs again and the new spectrum is shown.
  const std::uint64_t spectra = m_frame->m_store.GetSpectrumCount();
  ASSERT_EQ(SPSimSetSetting("Intensity", "0.5"), 1);
  m_frame->m_nRunState.ApplyCommand(RunCommand::SingleStep);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->m_store.GetSpectrumCount() > spectra; }, 3s));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  std::vector<double> stored(MAX_SPECTRUM_POINTS);
  int count = 0;
  ASSERT_TRUE(m_frame->m_store.GetSpectrum(nullptr, stored.data(), count));
  ASSERT_EQ(Curve().count, count);
  EXPECT_EQ(Curve().Y[1000], stored[1000]);

  // Run: the timer ticks again and stays on while spectra arrive.
  m_frame->m_nRunState.ApplyCommand(RunCommand::Run);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_view->IsRefreshTimerRunning(); }, 200ms));
  RunEventLoopFor(300ms);
  EXPECT_TRUE(m_view->IsRefreshTimerRunning());
  EXPECT_FALSE(m_view->IsRefreshResting());
  EXPECT_EQ(m_view->GetRefreshPeriodMs(), CBaseView::kRefreshPeriodMs);
}
