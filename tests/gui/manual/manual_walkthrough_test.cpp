// The first chapters of the user manual, followed on the stand-in device as written: the live
// spectrum in the main window, peaks with their widths and the data list, and the wavelength
// calibration information. Each step is taken as the user takes it and leaves the picture the
// manual shows.

#include <gtest/gtest.h>

#include <chrono>

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_axis.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "shell/control_panel.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/main_frame.h"
#include "shell/main_status_bar.h"
#include "shell/model/command_ids.h"
#include "shell/setting_view.h"
#include "shell/wave_cal.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/lumvia_view.h"
#include "views/my_list.h"

using namespace std::chrono_literals;

namespace {

class ManualWalkthroughTest : public LiveViewTest {
 protected:
  // Ticks a box of the control panel as the user clicks it.
  void Tick(const char* name) {
    ControlPanel& panel = m_frame->SettingView().GetControlPanel();
    auto* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(name, &panel));
    ASSERT_NE(box, nullptr) << name;
    box->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(1);
    box->ProcessWindowEvent(click);
  }
  bool HasSpectrum() const { return !Chart().GetSerieBuffers().empty() && Curve().count > 0 && MaxValue() > 10000.0; }
};

// Getting started: with the device connected, the spectrum view shows the live spectrum; a
// wavelength typed into the cursor box with Enter moves the cursor line there and the curve's
// value at it is read out.
TEST_F(ManualWalkthroughTest, TheMainWindowShowsTheLiveSpectrumAndTheCursorReadsItOut) {
  StartWithDevice("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return HasSpectrum(); }, 5s)) << "no spectrum reached the chart";
  Pause();
  wxTextCtrl* edit = m_view->GetCursorEdit();
  ASSERT_NE(edit, nullptr);
  edit->ChangeValue("650");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
  enter.SetEventObject(edit);
  edit->ProcessWindowEvent(enter);
  EXPECT_EQ(Chart().m_pCursor->GetPosition(), 650.0);
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  ASSERT_EQ(m_view->GetReadout().size(), 1u);
  EXPECT_GT(CTWChartCtrl::GetValueAtX(Curve().Y, 650.0, Curve().count, Curve().X), 10000.0);
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("manual_main_window.png")));
}

// Peaks: PEAK and FWHM ticked in the control panel mark the lines, and Add Table View lists the
// points beside the chart.
TEST_F(ManualWalkthroughTest, PeakAndFwhmMarkTheLinesAndAddTableViewListsThePoints) {
  StartWithDevice("lines");
  ASSERT_TRUE(RunEventLoopUntil([&] { return !Chart().GetSerieBuffers().empty() && Curve().count > 0; }, 5s));
  Tick(ControlPanel::kShowPeakName);
  Tick(ControlPanel::kShowFwhmName);
  SendFrameCommand(*m_frame, cmd::ID_ADD_TABLE_VIEW);
  ASSERT_TRUE(m_view->m_bShowList);
  ASSERT_TRUE(RunEventLoopUntil([&] { return !Chart().GetPeaks().empty() && Chart().GetPeaks()[0].m_nPixel != 0; }, 5s))
      << "no peak was marked";
  Pause(4);
  EXPECT_GT(m_view->GetDataList()->GetItemCount(), 0);
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("manual_peaks_data_list.png")));
}

// Measurement, Wavelength Calibrate Info opens the Wavelength Calibrate dialog with Read.
TEST_F(ManualWalkthroughTest, WavelengthCalibrateInfoOpensTheCalibrationDialog) {
  StartWithDevice();
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_WAVELENGTH_CALIBRATE_INFO),
                AnswerModal<CWaveCal>([](CWaveCal& dialog) {
                  EXPECT_NE(dialog.FindWindow(CWaveCal::kIdReadButton), nullptr);
                  SnapshotDialog(dialog, "manual_wavelength_calibrate.png");
                  return wxID_CANCEL;
                }));
}

// The chart gestures on the live spectrum: a rectangle dragged to the lower right zooms into it,
// Recover returns; the wheel zooms around the pointer; the right button pans.
TEST_F(ManualWalkthroughTest, TheLiveSpectrumZoomsToARectangleRecoversZoomsByWheelAndPans) {
  StartWithDevice("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return HasSpectrum(); }, 5s));
  Pause();
  CTWChartCtrl& chart = Chart();
  const auto xMin = [&] { return chart.m_pBottomAxis->GetMinValue(); };
  const auto xMax = [&] { return chart.m_pBottomAxis->GetMaxValue(); };
  const double fullMin = xMin();
  const double fullMax = xMax();
  const ChartRect plot = chart.GetPlottingRect();
  const auto at = [&](double fx, double fy) {
    return chart.ClientToScreen(wxPoint(plot.left + static_cast<int>(fx * plot.Width()),
                                        plot.top + static_cast<int>(fy * (plot.bottom - plot.top))));
  };
  wxUIActionSimulator mouse;
  const auto drag = [&](wxPoint from, wxPoint to, int button) {
    mouse.MouseMove(from);
    ASSERT_TRUE(HandleSimulatedInput());
    mouse.MouseDown(button);
    ASSERT_TRUE(HandleSimulatedInput());
    for (int i = 1; i <= 4; ++i) {
      mouse.MouseMove(from + (to - from) * i / 4);
      ASSERT_TRUE(HandleSimulatedInput());
    }
    mouse.MouseUp(button);
    ASSERT_TRUE(HandleSimulatedInput());
  };

  drag(at(0.3, 0.3), at(0.6, 0.7), wxMOUSE_BTN_LEFT);
  const double span = fullMax - fullMin;
  EXPECT_NEAR(xMin(), fullMin + 0.3 * span, 0.02 * span);
  EXPECT_NEAR(xMax(), fullMin + 0.6 * span, 0.02 * span);
  SendFrameCommand(*m_frame, cmd::ID_RECOVER);
  RunEventLoopFor(100ms);
  EXPECT_DOUBLE_EQ(xMin(), fullMin);
  EXPECT_DOUBLE_EQ(xMax(), fullMax);

  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(&chart);
  wheel.SetPosition(chart.ScreenToClient(at(0.5, 0.5)));
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  chart.ProcessWindowEvent(wheel);
  RunEventLoopFor(100ms);
  EXPECT_LT(xMax() - xMin(), span) << "the wheel forward zooms in";
  const double before = xMin();
  drag(at(0.6, 0.5), at(0.4, 0.5), wxMOUSE_BTN_RIGHT);
  EXPECT_GT(xMin(), before) << "dragging to the left with the right button pans towards longer wavelengths";
}

// Troubleshooting, the device lost: unplugged, the status bar says so and the measuring commands
// are off; plugged in again, the program lists it and connects it by itself (Auto Connect).
TEST_F(ManualWalkthroughTest, AnUnpluggedSpectrometerIsConnectedAgainWhenPluggedIn) {
  StartWithDevice();
  CMainStatusBar& status = m_frame->StatusBar();
  ASSERT_EQ(SPSimDetach(kDeviceId), 1);
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ConnectionText() == L"Disconnected"; }, 5s));
  EXPECT_EQ(status.Message(), L"No Spectrometer Connected");
  wxUpdateUIEvent newMeasurement(cmd::ID_NEW_MEASUREMENT);
  m_frame->ProcessWindowEvent(newMeasurement);
  EXPECT_FALSE(newMeasurement.GetEnabled());

  ASSERT_EQ(SPSimAttach(kDeviceId, "default"), 1);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsConnected(); }, 10s)) << "the device was not connected again";
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ConnectionText() == L"Connected"; }, 5s));
  ASSERT_TRUE(RunEventLoopUntil([&] { return HasSpectrum(); }, 5s)) << "no spectrum after the reconnection";
}

}  // namespace
