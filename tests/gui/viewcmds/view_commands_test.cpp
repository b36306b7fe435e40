// The frame's view commands on real spectrum views under a real display, with one virtual device
// attached through the stand-in library: the zoom, best-axis and recover commands change the
// active chart's ranges (in nm and in another unit), the coordinate dialog, the X-unit commands
// and the inversion, the data list, the search for a visible view with a curve, and two spectrum
// views in two tab groups that both stay visible.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_mouse_mode.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "shell/command_ids.h"
#include "shell/cordinate_set.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/lumvia_view.h"
#include "views/my_list.h"
#include "views/model/x_axis_unit.h"

using namespace std::chrono_literals;

namespace {

constexpr double kFullScale = 66000.0;  // the Y axis of its 16-bit converter

struct Range {
  double lo;
  double hi;
};

// Answers the coordinate dialog: checks that it came with the chart's ranges, then gives it new
// ones and OK.
class ExpectCoordinates final : public wxExpectModalBase<CCordinateSet> {
 public:
  ExpectCoordinates(Range x, Range y, Range newX, Range newY) : m_x(x), m_y(y), m_newX(newX), m_newY(newY) {}

 protected:
  int OnInvoked(CCordinateSet* dialog) const override {
    EXPECT_EQ(dialog->m_dXMin, m_x.lo);
    EXPECT_EQ(dialog->m_dXMax, m_x.hi);
    EXPECT_EQ(dialog->m_dYMin, m_y.lo);
    EXPECT_EQ(dialog->m_dYMax, m_y.hi);
    dialog->m_dXMin = m_newX.lo;
    dialog->m_dXMax = m_newX.hi;
    dialog->m_dYMin = m_newY.lo;
    dialog->m_dYMax = m_newY.hi;
    return wxID_OK;
  }

 private:
  Range m_x, m_y, m_newX, m_newY;
};

// Every test starts the program with one virtual device (noise off), waits until the spectrum view
// shows its spectrum, and stops the acquisition so the curve holds still.
class ViewCommandsTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice();
    m_tabs = m_frame->GetNotebook();
    ASSERT_TRUE(RunEventLoopUntil(
        [&] { return HasCurve(*m_view) && Y().GetMaxValue() == kFullScale && MaxValue() > 10000.0; }, 5s))
        << "no spectrum reached the chart";
    Pause();
  }

  static bool HasCurve(const CBaseView& view) {
    const auto& buffers = view.GetChart()->GetSerieBuffers();
    return !buffers.empty() && buffers.front().count == kPixels;
  }
  CChartAxis& X() const { return *Chart().m_pBottomAxis; }
  CChartAxis& Y() const { return *Chart().m_pLeftAxis; }

  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    m_frame->ProcessWindowEvent(event);
  }
  // The range of the visible values (X inside the X axis' range) of the view's curve.
  Range VisibleValues() const {
    const ChartSerieBuffer& curve = Curve();
    Range r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (size_t i = 0; i < static_cast<size_t>(curve.count); ++i)
      if (curve.X[i] >= X().GetMinValue() && curve.X[i] <= X().GetMaxValue()) {
        r.lo = std::min(r.lo, curve.Y[i]);
        r.hi = std::max(r.hi, curve.Y[i]);
      }
    return r;
  }
  // Zoom Y's bottom: the lowest value with X strictly inside the X range, the first value counted.
  double LowestInsideX() const {
    const ChartSerieBuffer& curve = Curve();
    double lowest = curve.Y[0];
    for (size_t i = 0; i < static_cast<size_t>(curve.count); ++i)
      if (curve.X[i] > X().GetMinValue() && curve.X[i] < X().GetMaxValue()) lowest = std::min(lowest, curve.Y[i]);
    return lowest;
  }
  void ExpectX(double lo, double hi, double tolerance = 1e-9) const {
    EXPECT_NEAR(X().GetMinValue(), lo, tolerance);
    EXPECT_NEAR(X().GetMaxValue(), hi, tolerance);
  }
  void ExpectY(double lo, double hi, double tolerance = 1e-9) const {
    EXPECT_NEAR(Y().GetMinValue(), lo, tolerance);
    EXPECT_NEAR(Y().GetMaxValue(), hi, tolerance);
  }
  int PageIndex(const wxView* view) const { return m_tabs->GetPageIndex(view->GetFrame()); }
  wxAuiTabCtrl* GroupOf(const wxView* view) const {
    wxAuiTabCtrl* group = nullptr;
    int at = -1;
    return m_tabs->FindTab(view->GetFrame(), &group, &at) ? group : nullptr;
  }

  wxAuiNotebook* m_tabs = nullptr;
};

}  // namespace

TEST_F(ViewCommandsTest, ZoomCommandsChangeTheChartsRangesInNm) {
  const double first = Wavelength(1);
  const double last = Wavelength(kPixels);
  ExpectX(first, last);
  ExpectY(0.0, kFullScale);

  // Zoom X closes in on the cursor by a tenth of each side, and the zoom outlives the updates.
  m_view->GetChart()->m_pCursor->SetPosition(500.0);
  m_view->GetChart()->SetMouseMode(ChartMouseMode::ClickZoomIn);
  Command(cmd::ID_ZOOM_X_RANGE);
  ExpectX(first + 0.1 * (500.0 - first), last - 0.1 * (last - 500.0));
  EXPECT_NEAR(X().GetMinValue(), 230.0, 0.5);
  EXPECT_NEAR(X().GetMaxValue(), 1040.0, 0.5);
  EXPECT_EQ(m_view->GetChart()->GetMouseMode(), ChartMouseMode::Normal);
  ASSERT_TRUE(WaitForUpdates(*m_view, 3));
  ExpectX(first + 0.1 * (500.0 - first), last - 0.1 * (last - 500.0));

  // Zoom Y raises the bottom to the lowest value inside the X range and lowers the top by a fifth.
  const double lowest = LowestInsideX();
  EXPECT_GT(lowest, 500.0);  // the dark offset
  Command(cmd::ID_ZOOM_Y_RANGE);
  ExpectY(lowest, kFullScale - 0.2 * (kFullScale - lowest));

  // Best Y widens the visible extremes by a tenth of their distance.
  const Range visible = VisibleValues();
  Command(cmd::ID_BEST_Y_AXIS);
  const double d = visible.hi - visible.lo;
  ExpectY(visible.lo - 0.1 * d, visible.hi + 0.1 * d);

  // Recover returns to the curve's ranges once the view has set them as the range to return to.
  ASSERT_TRUE(WaitForUpdates(*m_view, 1));
  Command(cmd::ID_RECOVER);
  ExpectX(first, last);
  ExpectY(0.0, kFullScale);

  // Best X fits the X axis to the curve (200 .. 1100 nm lies inside 100 .. 1500 nm).
  Command(cmd::ID_ZOOM_X_RANGE);
  Command(cmd::ID_ZOOM_X_RANGE);
  EXPECT_GT(X().GetMinValue(), first + 1.0);
  Command(cmd::ID_BEST_X_AXIS);
  ExpectX(first, last);

  // The mouse modes.
  Command(cmd::ID_ZOOM_IN);
  EXPECT_EQ(m_view->GetChart()->GetMouseMode(), ChartMouseMode::ClickZoomIn);
  Command(cmd::ID_ZOOM_OUT);
  EXPECT_EQ(m_view->GetChart()->GetMouseMode(), ChartMouseMode::ClickZoomOut);
  Command(cmd::ID_SELECT_ZOOM);
  EXPECT_EQ(m_view->GetChart()->GetMouseMode(), ChartMouseMode::Normal);
}

TEST_F(ViewCommandsTest, ZoomCommandsWorkInTheUnitShown) {
  // Wavenumbers fall as the wavelength grows: the axis runs from 1e7/1100 to 1e7/200 cm-1.
  Command(cmd::ID_XUNIT_WAVENUMBER);
  EXPECT_EQ(m_view->m_nXUnit, ToInt(XAxisUnit::Wavenumber));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  const double low = 1e7 / Wavelength(kPixels);
  const double high = 1e7 / Wavelength(1);
  ExpectX(low, high, 1e-6);
  EXPECT_NEAR(low, 9090.9, 0.1);

  m_view->GetChart()->m_pCursor->SetPosition(20000.0);
  Command(cmd::ID_ZOOM_X_RANGE);
  const Range zoomed{low + 0.1 * (20000.0 - low), high - 0.1 * (high - 20000.0)};
  ExpectX(zoomed.lo, zoomed.hi, 1e-6);
  EXPECT_NEAR(zoomed.lo, 10181.8, 0.1);
  EXPECT_NEAR(zoomed.hi, 47000.0, 0.1);

  // Zoom Y compares the shown X (cm-1) with the X range, not the wavelengths.
  const double lowest = LowestInsideX();
  Command(cmd::ID_ZOOM_Y_RANGE);
  ExpectY(lowest, kFullScale - 0.2 * (kFullScale - lowest));

  // Best X gives the curve's ends in cm-1, minimum below maximum.
  Command(cmd::ID_BEST_X_AXIS);
  ExpectX(low, high, 1e-6);

  // In um Zoom X closes in by a tenth of each side like in nm (its least width there is 5 nm).
  Command(cmd::ID_XUNIT_UM);
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  const double lowUm = Wavelength(1) / 1000;
  const double highUm = Wavelength(kPixels) / 1000;
  ExpectX(lowUm, highUm);
  Command(cmd::ID_ZOOM_X_RANGE);
  const double cursorUm = m_view->GetChart()->m_pCursor->GetPosition();
  if (lowUm < cursorUm && cursorUm < highUm) {
    ExpectX(lowUm + 0.1 * (cursorUm - lowUm), highUm - 0.1 * (highUm - cursorUm), 1e-9);
  } else {
    ExpectX(lowUm + 0.1 * (highUm - lowUm), highUm - 0.1 * (highUm - lowUm), 1e-9);
  }
  Command(cmd::ID_BEST_X_AXIS);
  ExpectX(Wavelength(1) / 1000, Wavelength(kPixels) / 1000);
}

TEST_F(ViewCommandsTest, CoordinateSettingShowsAndTakesTheFourValues) {
  wxTEST_DIALOG(Command(cmd::ID_COORDINATE_SETTING),
                ExpectCoordinates({X().GetMinValue(), X().GetMaxValue()}, {0.0, kFullScale}, {400.0, 700.0},
                                  {-100.0, 30000.0}));
  ExpectX(400.0, 700.0);
  ExpectY(-100.0, 30000.0);
  // Cancel changes nothing.
  wxTEST_DIALOG(Command(cmd::ID_COORDINATE_SETTING), wxExpectDismissableModal<CCordinateSet>(wxID_CANCEL));
  ExpectX(400.0, 700.0);
}

TEST_F(ViewCommandsTest, UnitInversionAndDataListCommandsActOnTheActiveView) {
  struct Case {
    int command;
    XAxisUnit unit;
  };
  const Case cases[] = {{cmd::ID_XUNIT_UM, XAxisUnit::Um},
                        {cmd::ID_XUNIT_PIXEL, XAxisUnit::Pixel},
                        {cmd::ID_XUNIT_RAMAN_SHIFT, XAxisUnit::RamanShift},
                        {cmd::ID_XUNIT_WAVENUMBER, XAxisUnit::Wavenumber},
                        {cmd::ID_XUNIT_FREQUENCY, XAxisUnit::FrequencyGHz},
                        {cmd::ID_XUNIT_RESERVED_32861, XAxisUnit::FrequencyGHz},  // no unit: no change
                        {cmd::ID_XUNIT_RESERVED_32865, XAxisUnit::FrequencyGHz},
                        {cmd::ID_XUNIT_NM, XAxisUnit::Nm}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Command(c.command);
    EXPECT_EQ(m_view->m_nXUnit, ToInt(c.unit));
    EXPECT_EQ(X().GetLabel()->GetText(), m_view->GetXUnitName(ToInt(c.unit)));
  }

  // The Raman shift is for the Raman view only.
  wxUpdateUIEvent raman(cmd::ID_XUNIT_RAMAN_SHIFT);
  m_frame->ProcessWindowEvent(raman);
  EXPECT_TRUE(raman.GetSetEnabled());
  EXPECT_FALSE(raman.GetEnabled());

  Command(cmd::ID_X_AXIS_INVERTED);
  EXPECT_TRUE(X().IsInverted());
  Command(cmd::ID_X_AXIS_INVERTED);
  EXPECT_FALSE(X().IsInverted());

  // Add Table View shows the data list at the right of the chart, and hides it again.
  Command(cmd::ID_ADD_TABLE_VIEW);
  EXPECT_TRUE(m_view->m_bShowList);
  EXPECT_TRUE(m_view->GetDataList()->IsShown());
  EXPECT_EQ(m_view->GetChart()->GetRect().GetRight() + 1, m_view->GetDataList()->GetRect().GetLeft());
  Command(cmd::ID_ADD_TABLE_VIEW);
  EXPECT_FALSE(m_view->m_bShowList);
  EXPECT_FALSE(m_view->GetDataList()->IsShown());
}

TEST_F(ViewCommandsTest, TwoSpectrumViewsInTwoTabGroupsBothStayVisibleAndTheCommandsFindTheCurve) {
  m_frame->m_nRunState.ApplyCommand(RunCommand::Run);
  Command(cmd::ID_OPEN_SPECTRUM_VIEW);
  auto* second = dynamic_cast<CLumviaView*>(m_frame->GetActiveView());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, m_view);
  EXPECT_EQ(second->m_strTitle, L"Spectrum(2)");
  m_tabs->Split(static_cast<size_t>(PageIndex(second)), wxRIGHT);
  RunEventLoopFor(100ms);
  ASSERT_NE(GroupOf(m_view), GroupOf(second));

  // Each is the active page of its group: both count as visible and both keep refreshing.
  EXPECT_TRUE(m_frame->IsViewTabActive(m_view->m_strTitle));
  EXPECT_TRUE(m_frame->IsViewTabActive(second->m_strTitle));
  ASSERT_TRUE(WaitForUpdates(*m_view, 3));
  ASSERT_TRUE(WaitForUpdates(*second, 3));
  ASSERT_TRUE(RunEventLoopUntil([&] { return HasCurve(*second); }, 3s));
  RunEventLoopFor(200ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("viewcmds_spectrum_tab_groups.png")));

  // A view beside them without a chart (the power view shows a table): the chart commands make
  // the other visible view with a curve active and act on it.
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  ASSERT_NE(m_frame->OpenView(ViewTemplate::Power, MeasureKind::Power), nullptr);
  wxView* empty = m_frame->GetActiveView();
  const auto* emptyView = dynamic_cast<CBaseView*>(empty);
  ASSERT_TRUE(emptyView == nullptr || emptyView->GetChart() == nullptr);
  EXPECT_EQ(GroupOf(empty), GroupOf(second));
  EXPECT_FALSE(m_frame->IsViewTabActive(second->m_strTitle));
  const double firstViewMin = X().GetMinValue();
  Command(cmd::ID_ZOOM_X_RANGE);
  EXPECT_EQ(m_frame->GetActiveView(), m_view);
  EXPECT_GT(X().GetMinValue(), firstViewMin + 1.0);
  EXPECT_EQ(second->GetChart()->m_pBottomAxis->GetMinValue(), firstViewMin);
}
