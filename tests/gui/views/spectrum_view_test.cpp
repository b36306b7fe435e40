// The spectrum view under a real display, inside the main frame, with one virtual device attached
// through the stand-in library and connected by the device manager: the live spectrum on the
// chart against what the library serves, the full-scale Y axis, the X-axis units, "Remove
// Background Light", the cursor edit and spin, refreshing only the visible tab, and a screenshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/textctrl.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/control_panel.h"
#include "shell/dev_manager.h"
#include "shell/main_frame.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/cursor_spin.h"
#include "views/lumvia_view.h"
#include "views/model/x_axis_unit.h"

using namespace std::chrono_literals;

namespace {

constexpr const wchar_t* kSerie = L"Spectrum View";

// Every test starts the program with one virtual device attached and waits until the spectrum
// view shows its first spectrum.
class SpectrumViewTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice();
    ASSERT_TRUE(RunEventLoopUntil([&] { return Curve().count == kPixels && Curve().X[0] == Wavelength(1); }, 5s))
        << "the grid did not reach the chart";
    // The grid comes first, with the values still 0; then the first scan.
    ASSERT_TRUE(RunEventLoopUntil([&] { return MaxValue() > 10000.0; }, 5s)) << "no scan reached the chart";
  }

  // Waits until the store has taken `n` more spectra.
  bool WaitForSpectra(std::uint64_t n) {
    const std::uint64_t target = m_frame->m_store.GetSpectrumCount() + n;
    return RunEventLoopUntil([&] { return m_frame->m_store.GetSpectrumCount() >= target; }, 5s);
  }
  std::vector<double> StoreValues() const {
    std::vector<double> values(MAX_SPECTRUM_POINTS);
    int count = 0;
    EXPECT_TRUE(m_frame->m_store.GetSpectrum(nullptr, values.data(), count));
    values.resize(static_cast<size_t>(count));
    return values;
  }
};

}  // namespace

TEST_F(SpectrumViewTest, ShowsTheDevicesLiveSpectrumOnItsFullScale) {
  EXPECT_EQ(m_view->m_strTitle, L"Spectrum");
  EXPECT_EQ(Chart().GetSerieBuffers().size(), 1u);
  EXPECT_EQ(Curve().name, kSerie);

  // The 16-bit converter gives the Y axis 0 .. 66000; the X axis spans the device's grid.
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_EQ(Chart().m_pLeftAxis->GetMinValue(), 0.0);
  EXPECT_EQ(Chart().m_pLeftAxis->GetMaxValue(), 66000.0);
  EXPECT_EQ(Chart().m_dYMax, 66000.0);
  EXPECT_EQ(Chart().m_pBottomAxis->GetMinValue(), Wavelength(1));
  EXPECT_EQ(Chart().m_pBottomAxis->GetMaxValue(), Wavelength(kPixels));
  EXPECT_NEAR(Wavelength(1), 200.0, 1e-6);
  EXPECT_NEAR(Wavelength(kPixels), 1100.0, 1e-6);

  // What the chart shows is what the library serves: its wavelength of every pixel, and the
  // counts of a scan read on a handle of our own.
  Pause();
  const SP_HANDLE own = SPConnect(kDeviceId);
  ASSERT_NE(own, 0u);
  ASSERT_NE(SPSetState(own, SP_STATE_CONNECTED), 0);
  std::array<double, SP_MAX_SCAN_VALUES> scan{};
  const int served = SPReadDoubleCCD(own, scan.data());
  (void)SPSetState(own, SP_STATE_IDLE);
  (void)SPClose(own);
  ASSERT_EQ(served, kPixels);
  ASSERT_EQ(Curve().count, kPixels);
  for (int i = 0; i < kPixels; ++i) {
    ASSERT_EQ(Curve().X[static_cast<size_t>(i)], Wavelength(i + 1)) << i;
    ASSERT_EQ(Curve().Y[static_cast<size_t>(i)], scan[static_cast<size_t>(i)]) << i;
  }
  const double lampPeak = MaxValue();
  EXPECT_GT(lampPeak, 25000.0);
  EXPECT_LT(lampPeak, 40000.0);

  // It keeps following the device: half the light gives about half the counts above dark.
  m_frame->m_nRunState.ApplyCommand(RunCommand::Run);
  ASSERT_EQ(SPSimSetSetting("Intensity", "0.5"), 1);
  EXPECT_TRUE(RunEventLoopUntil([&] { return MaxValue() < 0.6 * lampPeak; }, 5s)) << MaxValue();
  EXPECT_GT(MaxValue(), 0.45 * lampPeak);
  ASSERT_EQ(SPSimSetSetting("Intensity", "1"), 1);
  EXPECT_TRUE(RunEventLoopUntil([&] { return MaxValue() > 0.95 * lampPeak; }, 5s));
  EXPECT_TRUE(WaitForUpdates(*m_view, 10));

  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("spectrum_view_live.png")));
}

TEST_F(SpectrumViewTest, SwitchingUnitsConvertsTheCurveAndTheAxis) {
  constexpr double kC = 299792458.0;
  const double first = Wavelength(1);
  const double last = Wavelength(kPixels);
  const double incident = m_frame->m_store.m_dIncidentWavelength;
  struct Case {
    XAxisUnit unit;
    const wchar_t* title;
    double x0;  // X of the first pixel
    double lo, hi;
  };
  const Case cases[] = {
      {XAxisUnit::Um, L"λ ( um )", first / 1000, first / 1000, last / 1000},
      {XAxisUnit::Pixel, L"Pixel ( # )", 1, 1, kPixels},
      {XAxisUnit::RamanShift, L"Raman Shift ( cm-1 )", 1e7 / incident - 1e7 / first, 1e7 / incident - 1e7 / first,
       1e7 / incident - 1e7 / last},
      {XAxisUnit::Wavenumber, L"Wavenumber ( cm-1 )", 1e7 / first, 1e7 / last, 1e7 / first},
      {XAxisUnit::FrequencyGHz, L"Frequency ( GHz )", kC / first, kC / last, kC / first},
      {XAxisUnit::Nm, L"λ ( nm )", first, first, last},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.unit));
    m_view->SetXUnit(ToInt(c.unit));
    EXPECT_EQ(Chart().m_pBottomAxis->GetLabel()->GetText(), c.title);
    EXPECT_EQ(m_view->GetXUnitName(ToInt(c.unit)), c.title);
    ASSERT_TRUE(WaitForUpdates(*m_view, 1));
    EXPECT_NEAR(Curve().X[0], c.x0, 1e-9 * std::abs(c.x0));
    EXPECT_NEAR(Chart().m_pBottomAxis->GetMinValue(), c.lo, 1e-9 * std::abs(c.lo));
    EXPECT_NEAR(Chart().m_pBottomAxis->GetMaxValue(), c.hi, 1e-9 * std::abs(c.hi));
    EXPECT_EQ(Chart().m_dXMin, Chart().m_pBottomAxis->GetMinValue());
    EXPECT_EQ(Chart().m_dXMax, Chart().m_pBottomAxis->GetMaxValue());
  }
  // Back in nm the curve's X values are the wavelengths again.
  for (int i = 0; i < kPixels; ++i) ASSERT_EQ(Curve().X[static_cast<size_t>(i)], Wavelength(i + 1)) << i;
  EXPECT_EQ(m_view->GetXUnitName(6), L"");
  EXPECT_EQ(m_view->GetXUnitName(-1), L"");
}

TEST_F(SpectrumViewTest, RemoveBackgroundLightSubtractsTheSavedBackground) {
  // The shutter closes: the next spectra are the dark counts, saved as the background.
  ASSERT_EQ(SPSimSetScene("dark"), 1);
  ASSERT_TRUE(WaitForSpectra(3));
  ASSERT_TRUE(m_frame->m_store.SaveBackground());
  const std::vector<double> dark = StoreValues();
  ASSERT_EQ(dark.size(), static_cast<size_t>(kPixels));
  ASSERT_EQ(SPSimSetScene("lamp"), 1);
  ASSERT_TRUE(WaitForSpectra(3));
  Pause();

  // Unchecked, the view shows the spectrum as it came.
  const std::vector<double> light = StoreValues();
  ASSERT_EQ(light.size(), static_cast<size_t>(kPixels));
  for (int i = 0; i < kPixels; ++i) ASSERT_EQ(Curve().Y[static_cast<size_t>(i)], light[static_cast<size_t>(i)]) << i;
  EXPECT_GT(light[0], 900.0);  // the dark offset at 200 nm, where the lamp gives almost nothing

  // Checked, it shows the spectrum less the background.
  Settings().bRemoveBackground = 1;
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  for (int i = 0; i < kPixels; ++i) {
    const auto k = static_cast<size_t>(i);
    ASSERT_EQ(Curve().Y[k], light[k] - dark[k]) << i;
  }
  EXPECT_NEAR(Curve().Y[0], 0.0, 50.0);
  Settings().bRemoveBackground = 0;
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_EQ(Curve().Y[0], light[0]);
}

TEST_F(SpectrumViewTest, CursorEditEnterAndSpinMoveTheCursorAndTheReadoutFollows) {
  Pause();
  wxTextCtrl* edit = m_view->GetCursorEdit();
  ASSERT_NE(edit, nullptr);
  edit->ChangeValue("500");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
  enter.SetEventObject(edit);
  edit->ProcessWindowEvent(enter);
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), 500.0);
  ASSERT_TRUE(WaitForUpdates(*m_view, 1));
  EXPECT_EQ(FromWx(edit->GetValue()), L"500.000");
  ASSERT_EQ(m_view->GetReadout().size(), 1u);
  const double atCursor = CTWChartCtrl::GetValueAtX(Curve().Y, 500.0, Curve().count, Curve().X);
  EXPECT_GT(atCursor, 1000.0);
  EXPECT_EQ(m_view->GetReadout()[0].text, platform::FormatW(L"%-10.1f", atCursor));

  // One spin step up is one device pixel.
  const int pixel = SPWaveLengthToPixel(m_handle, 500.0);
  m_view->GetCursorSpin()->SendStep(true);
  EXPECT_EQ(FromWx(edit->GetValue()), platform::FormatFixed(Wavelength(pixel + 1), 2));
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), Wavelength(pixel + 1));
  m_view->GetCursorSpin()->SendStep(false);
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), Wavelength(pixel));

  // A position off the axis leaves the cursor where it was.
  edit->ChangeValue("50");
  edit->ProcessWindowEvent(enter);
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), Wavelength(pixel));
}

TEST_F(SpectrumViewTest, InMicrometresTheCursorEditTakesDecimalsAndTheSpinStepsOnePixel) {
  m_view->SetXUnit(ToInt(XAxisUnit::Um));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  wxTextCtrl* edit = m_view->GetCursorEdit();
  wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
  enter.SetEventObject(edit);
  const auto type = [&](const char* text) {
    edit->ChangeValue(text);
    edit->ProcessWindowEvent(enter);
  };
  type("0.532");
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), 0.532);

  // Every step is one device pixel, written in µm with four decimals, also while the view keeps
  // refreshing and writes the cursor's position into the edit between the steps.
  const int pixel = SPWaveLengthToPixel(m_handle, 532.0);
  struct Step {
    bool up;
    int pixelsAbove;  // the cursor's pixel after the step, counted from the typed wavelength's
  };
  for (const Step step : {Step{true, 1}, Step{true, 2}, Step{true, 3}, Step{true, 4}, Step{false, 3}, Step{false, 2}}) {
    SCOPED_TRACE(step.pixelsAbove);
    m_view->GetCursorSpin()->SendStep(step.up);
    const double expected = Wavelength(pixel + step.pixelsAbove) / 1000.0;
    EXPECT_EQ(FromWx(edit->GetValue()), platform::FormatFixed(expected, 4));
    EXPECT_DOUBLE_EQ(Chart().m_pCursor->GetPosition(), expected);
    ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  }

  // Pixel numbers, wavenumbers and frequencies stay whole numbers.
  m_view->SetXUnit(ToInt(XAxisUnit::Pixel));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  type("1000.7");
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), 1000.0);
  m_view->GetCursorSpin()->SendStep(true);
  EXPECT_EQ(FromWx(edit->GetValue()), L"1001");
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), 1001.0);
  m_view->SetXUnit(ToInt(XAxisUnit::Wavenumber));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  type("18796.4");
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), 18796.0);
}

TEST_F(SpectrumViewTest, OnlyTheVisibleTabRefreshesAndTheTimerStopsAtQuit) {
  wxCommandEvent open(wxEVT_MENU, cmd::ID_OPEN_SPECTRUM_VIEW);
  m_frame->ProcessWindowEvent(open);
  auto* second = dynamic_cast<CLumviaView*>(m_frame->GetActiveView());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, m_view);
  EXPECT_EQ(second->m_strTitle, L"Spectrum(2)");
  ASSERT_TRUE(WaitForUpdates(*second, 3));
  // The first tab is hidden behind the second: it keeps its last curve.
  const int hiddenUpdates = m_view->GetUpdateCount();
  RunEventLoopFor(300ms);
  EXPECT_EQ(m_view->GetUpdateCount(), hiddenUpdates);
  EXPECT_EQ(second->GetChart()->GetSerieBuffers().front().count, kPixels);

  // Back on the first tab it shows fresh data within a timer period or two.
  wxAuiNotebook* tabs = m_frame->GetNotebook();
  tabs->SetSelection(static_cast<size_t>(tabs->GetPageIndex(m_view->GetFrame())));
  EXPECT_TRUE(WaitForUpdates(*m_view, 2));
  const int secondUpdates = second->GetUpdateCount();
  RunEventLoopFor(300ms);
  EXPECT_EQ(second->GetUpdateCount(), secondUpdates);

  // At quit the spectrum views stop refreshing.
  EXPECT_TRUE(m_view->IsRefreshTimerRunning());
  m_frame->m_nRunState.Set(RunState::Quit);
  (void)RunEventLoopUntil([&] { return !m_view->IsRefreshTimerRunning() && !second->IsRefreshTimerRunning(); }, 10s);
  EXPECT_FALSE(m_view->IsRefreshTimerRunning());
  EXPECT_FALSE(second->IsRefreshTimerRunning());
}
