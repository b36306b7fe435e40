// The control panel inside the main frame: it reaches the device manager's connection, and its
// nonlinearity box goes into the frame's settings and config.ini at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/checkbox.h>
#include <wx/spinbutt.h>

#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/control_panel.h"
#include "shell/dev_manager.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"

namespace {

// Each test gets a fresh frame on reset settings files, in English, with the simulator reset; an
// assertion failing in SetUp leaves m_frame null, so TearDown closes the frame only if it exists.
class ControlPanelWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFiles();
    SetUiLanguage(UiLanguage::English);
    SPSimReset();
    SPSimSetRealtime(0);
    m_frame = StartMainFrame();
    ASSERT_NE(m_frame, nullptr);
  }
  void TearDown() override {
    if (m_frame) {
      EXPECT_TRUE(CloseMainFrame(m_frame));
    }
    SPSimReset();
  }

  // The panel is looked up through the frame on every call, so after the second test restarts the
  // frame this reaches the new frame's panel, not the closed one's.
  ControlPanel& Panel() const { return m_frame->SettingView().GetControlPanel(); }

  CMainFrame* m_frame = nullptr;
};

TEST_F(ControlPanelWiringTest, ArrowsReachTheDeviceManagersConnection) {
  ASSERT_NE(m_frame->m_devManager, nullptr);
  // A zero handle means the manager's connection could not open the simulated device, and nothing
  // below would reach it.
  ASSERT_NE(m_frame->m_devManager->Connection().Connect(SIMULATED_DEVICE_ID), 0u);
  // The spin button is found by the name that kArrowNames gives the integration-time box,
  // searching only under this panel.
  auto* arrows = dynamic_cast<wxSpinButton*>(
      wxWindow::FindWindowByName(ControlPanel::kArrowNames[static_cast<int>(PanelBox::IntegrationTime)], &Panel()));
  ASSERT_NE(arrows, nullptr);
  // A spin-up event built by hand and processed on the control itself runs the panel's handler
  // without any pointer input.
  wxSpinEvent up(wxEVT_SPIN_UP, arrows->GetId());
  up.SetEventObject(arrows);
  arrows->ProcessWindowEvent(up);

  SPSimDeviceState device{};
  ASSERT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &device), 1);
  // Both values must move: the device's state shows that the step went through the manager's
  // connection, not only into the panel's settings.
  EXPECT_EQ(device.integrationTimeUs, 5000);
  EXPECT_EQ(Panel().m_settings.nIntegrationTime, 5000);
}

TEST_F(ControlPanelWiringTest, NonlinearityBoxIsSavedAtOnce) {
  auto* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(ControlPanel::kNonlinearName, &Panel()));
  ASSERT_NE(box, nullptr);
  // SetValue raises no checkbox event in wxWidgets, so the click event is sent by hand, with
  // SetInt(1) carrying the checked state.
  box->SetValue(true);
  wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
  click.SetEventObject(box);
  click.SetInt(1);
  box->ProcessWindowEvent(click);

  EXPECT_EQ(Panel().m_settings.bNonlinearCorrection, 1);
  EXPECT_EQ(m_frame->Settings().m_bNonlinearCorrection, 1);
  EXPECT_TRUE(m_frame->m_store.m_bNonlinearCorrection);
  EXPECT_EQ(LoadFrameSettings(wxGetApp().Profile().configIni, L"").m_bNonlinearCorrection, 1);

  // A new frame's panel starts with the saved flag.
  ASSERT_TRUE(CloseMainFrame(m_frame));
  // m_frame is reassigned so that TearDown closes the new frame.
  m_frame = StartMainFrame();
  ASSERT_NE(m_frame, nullptr);
  EXPECT_EQ(Panel().m_settings.bNonlinearCorrection, 1);
}

}  // namespace
