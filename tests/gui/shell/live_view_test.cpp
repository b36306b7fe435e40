/*
 * Helpers for window tests against the spectrometer simulator. Free functions take the simulator's
 * own scene irradiance and turn a spectrum into CIE chromaticity, and one writes a white-board
 * file. The LiveViewTest fixture starts the main frame with a device attached and then drives it:
 * it changes scenes, waits on the store's spectrum count or a view's refresh ticks, pauses, stores
 * a background and a reference, loads files, clicks tabs and walks the New Measurement chooser.
 * StartWithDevice must run first, because every other member reads the m_frame, m_view or m_handle
 * it sets.
 */
#include "tests/gui/shell/live_view_test.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/command_ids.h"
#include "shell/control_panel.h"
#include "shell/create_new_meas.h"
#include "shell/main_frame.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/lumvia_view.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

// EXPECT rather than ASSERT lets the function still return a value; on failure the test is marked
// failed with the scene named, and 0 is returned.
double SceneIrradiance(const char* scene, double nm) {
  double value = 0.0;
  EXPECT_EQ(SPSimSceneIrradiance(scene, nm, &value), 1) << scene;
  return value;
}

// X, Y and Z are summed over the grid, each irradiance weighted by the colour-matching row of the
// same index, and then normalised; for example X = Y = Z gives (1/3, 1/3).
cie::Chromaticity ChromaticityOf(const std::function<double(double nm)>& irradiance) {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  for (int i = 0; i < cie::kGridCount; ++i) {
    // Grid index i maps to kGridStartNm + i × kGridStepNm, so the table row and the wavelength
    // stay aligned.
    const double e = irradiance(cie::kGridStartNm + cie::kGridStepNm * i);
    const cie::ColorMatching& cmf = cie::kObserver2Deg[static_cast<std::size_t>(i)];
    x += e * cmf.xBar;
    y += e * cmf.yBar;
    z += e * cmf.zBar;
  }
  return {x / (x + y + z), y / (x + y + z)};
}

cie::Chromaticity SceneChromaticity(const char* scene) {
  return ChromaticityOf([scene](double nm) { return SceneIrradiance(scene, nm); });
}

double ShippedBoard(double nm) {
  return SceneIrradiance("whiteboard", nm) / SceneIrradiance("lamp", nm);
}

double TiltedBoard(double nm) {
  // The value rises linearly from 380 nm and is clamped at both ends; for example, 580 nm gives
  // 0.4 + 0.6 × 200 / 400 = 0.7, while 300 nm gives 0.4.
  return std::clamp(0.4 + 0.6 * (nm - 380.0) / 400.0, 0.4, 1.0);
}

std::filesystem::path WriteTiltedBoardFile(CMainFrame& frame) {
  CNullLogSink log;
  CSpectrumStore own(log);
  own.m_nHeaderMode = 1;
  std::vector<double> nm;
  std::vector<double> board;
  // The loop runs from 190 to 1110 nm inclusive in 1 nm steps, giving 921 points.
  for (int w = 190; w <= 1110; ++w) {
    nm.push_back(w);
    board.push_back(TiltedBoard(w));
  }
  const std::filesystem::path file = TestDataHome() / "tilted board.wb";
  EXPECT_TRUE(own.SetSaveData(nm.data(), board.data(), static_cast<int>(nm.size())));
  EXPECT_TRUE(own.SaveSpectrumFile(file.wstring(), frame.BuildFileHeader(SpectrumDataType::WhiteBoard),
                                   SpectrumDataType::WhiteBoard)
                  .IsOk());
  return file;
}

// The tab control and index of the view's frame locate the tab, whose centre is clicked. An empty
// rectangle means the tab is not laid out, so clicking would miss. Success is judged by the frame
// reporting the view's tab active within 2 s.
void LiveViewTest::ClickViewTab(CBaseView& view) {
  const std::string title = platform::ToUtf8(view.m_strTitle);
  wxAuiNotebook* notebook = m_frame->GetNotebook();
  ASSERT_NE(notebook, nullptr);
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  ASSERT_TRUE(notebook->FindTab(view.GetFrame(), &tabs, &index)) << title;
  const wxRect tab = tabs->GetPage(static_cast<size_t>(index)).rect;
  ASSERT_FALSE(tab.IsEmpty()) << title << ": its tab is not shown";
  wxUIActionSimulator pointer;
  pointer.MouseMove(tabs->ClientToScreen(wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2)));
  // The move is handled before the click so that the click lands at the new pointer position.
  ASSERT_TRUE(HandleSimulatedInput()) << title;
  pointer.MouseClick();
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsViewTabActive(view.m_strTitle); }, 2s))
      << title << ": the click did not bring its tab to the front";
}

// The New Measurement command opens the chooser modally, so the checks are queued with CallAfter
// before the command is sent and run from inside the chooser's modal loop. Only the chooser and
// the property sheet are allowed to be real modal dialogs.
void LiveViewTest::ChooseMeasurement(int buttonId, const std::function<void(CPropSheet&)>& wizard) {
  const AllowRealModalDialogs allow([](wxDialog* dialog) {
    return dynamic_cast<CCreateNewMeas*>(dialog) != nullptr || dynamic_cast<CPropSheet*>(dialog) != nullptr;
  });
  wxTheApp->CallAfter([buttonId, wizard] {
    // The short wait lets the chooser come up before ShownModal looks for it.
    RunEventLoopFor(50ms);
    CCreateNewMeas* chooser = ShownModal<CCreateNewMeas>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->FindWindow(buttonId)->IsEnabled()) << buttonId;
    if (!wizard) {
      wxTEST_DIALOG(EXPECT_TRUE(ClickButton(chooser, buttonId)),
                    wxExpectModal<wxMessageDialog>(wxID_OK).Describe("refused"));
      EXPECT_TRUE(chooser->IsModal());
      chooser->EndModal(wxID_CANCEL);
      return;
    }
    // The button opens the sheet modally as well, so the wizard's work is queued before the click
    // and runs inside the sheet's loop; a sheet left open is cancelled so the click can return.
    wxTheApp->CallAfter([wizard] {
      RunEventLoopFor(100ms);
      CPropSheet* sheet = ShownModal<CPropSheet>();
      ASSERT_NE(sheet, nullptr);
      wizard(*sheet);
      if (sheet->IsModal()) {
        ADD_FAILURE() << "the wizard was still open";
        sheet->EndModal(wxID_CANCEL);
      }
    });
    EXPECT_TRUE(ClickButton(chooser, buttonId)) << buttonId;
    // If the button did not close the chooser, it is cancelled so that SendFrameCommand can
    // return.
    if (chooser->IsModal()) chooser->EndModal(wxID_CANCEL);
  });
  SendFrameCommand(*m_frame, cmd::ID_NEW_MEASUREMENT);
  RunEventLoopFor(300ms);
}

void LiveViewTest::StartWithDevice(const char* scene) {
  SPSimReset();
  // With noise off, every scan of a scene is identical, so the tests can compare exact values.
  SPSimSetNoise(0);
  if (scene) {
    ASSERT_EQ(SPSimSetScene(scene), 1);
  }
  ASSERT_EQ(SPSimAttach(kDeviceId, "default"), 1);
  SetUiLanguage(UiLanguage::English);
  m_frame = StartMainFrame();
  ASSERT_NE(m_frame, nullptr);
  // The active view must be the spectrum view, because Chart and Curve dereference m_view.
  m_view = dynamic_cast<CLumviaView*>(m_frame->GetActiveView());
  ASSERT_NE(m_view, nullptr);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsConnected(); }, 5s)) << "the device was not connected";
  m_handle = m_frame->Connection().GetHandle();
  ASSERT_NE(m_handle, 0u);
}

void LiveViewTest::TearDown() {
  if (m_frame) {
    EXPECT_TRUE(CloseMainFrame(m_frame));
  }
  SPSimReset();
}

CTWChartCtrl& LiveViewTest::Chart() const {
  return *m_view->GetChart();
}

const ChartSerieBuffer& LiveViewTest::Curve() const {
  return Chart().GetSerieBuffers().front();
}

double LiveViewTest::MaxValue() const {
  const ChartSerieBuffer& curve = Curve();
  // Only the first count points are searched; the buffer may hold more entries than the curve
  // uses.
  return *std::max_element(curve.Y.begin(), curve.Y.begin() + curve.count);
}

double LiveViewTest::Wavelength(int pixel) const {
  return SPPixelToWaveLength(m_handle, pixel);
}

AcquisitionSettings& LiveViewTest::Settings() const {
  return m_frame->SettingView().GetControlPanel().m_settings;
}

bool LiveViewTest::WaitForUpdates(CBaseView& view, int n) {
  // The target is the current tick count plus n; for example, a count of 10 with n = 2 waits for
  // 12, giving up after 3 s.
  const int target = view.GetRefreshCheckCount() + n;
  return RunEventLoopUntil([&] { return view.GetRefreshCheckCount() >= target; }, 3s);
}

void LiveViewTest::Pause(int updates) {
  // The run state is changed directly rather than through a frame command.
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  // Once the acquisition sleeps no spectrum follows; the updates then show the last one.
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsAcquisitionAsleep(); }, 10s));
  ASSERT_TRUE(WaitForUpdates(*m_view, updates));
}

void LiveViewTest::ShowScene(const char* scene) {
  ASSERT_EQ(SPSimSetScene(scene), 1) << scene;
  // A scan already under way when the scene changed may still show the old one.
  const std::uint64_t target = m_frame->m_store.GetSpectrumCount() + 3;
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->m_store.GetSpectrumCount() >= target; }, 5s)) << scene;
}

void LiveViewTest::ShowScene(const char* scene, double intensity) {
  // The intensity is formatted with six decimals (for example, 0.5 becomes "0.500000") and set
  // before the scene, so the scans waited for are taken at the new intensity.
  ASSERT_EQ(SPSimSetSetting("Intensity", platform::ToUtf8(platform::FormatW(L"%.6f", intensity)).c_str()), 1)
      << intensity;
  ShowScene(scene);
}

void LiveViewTest::StoreBackgroundAndReference(const char* referenceScene) {
  // The dark scene comes first so that the background is stored without light, before the
  // reference scene is shown.
  ShowScene("dark");
  ASSERT_TRUE(m_frame->m_store.SaveBackground());
  ShowScene(referenceScene);
  ASSERT_TRUE(m_frame->m_store.SaveReference());
}

void LiveViewTest::LoadStandIn(const char* kind, SpectrumDataType type) {
  // The kind names the file; for example, "lamp" is written as sim_lamp.txt in the test's data
  // home.
  const std::filesystem::path file = TestDataHome() / (std::string("sim_") + kind + ".txt");
  ASSERT_EQ(SPSimWriteDataFile(kind, file.string().c_str()), 1);
  ASSERT_TRUE(m_frame->m_store.LoadSpectrumFile(file.wstring(), type).IsOk());
}
