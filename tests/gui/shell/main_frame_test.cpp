// The main frame under a real display: its bars, panes and first view, the command states, the
// connection indicator, the toolbar prompts in the status bar, the toolbar toggles, the settings
// pane's auto-hide and its slide-out over the views, the title as views close, the device
// manager, the shutdown and what it leaves in config.ini, and screenshots in two languages.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "core/run_state.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/command_prompt.h"
#include "shell/control_panel.h"
#include "shell/create_new_meas.h"
#include "shell/dev_manager.h"
#include "shell/frame_toolbars.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/main_status_bar.h"
#include "shell/model/frame_command_state.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "tests/support/temp_dir.h"
#include "views/base_view.h"

using namespace std::chrono_literals;
using namespace cmd;

namespace {

std::filesystem::path ConfigIni() { return wxGetApp().Profile().configIni; }

// Every test starts from a fresh config.ini and workspace state.
class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFiles();
    SetUiLanguage(UiLanguage::English);
  }
  void TearDown() override {
    if (m_frame) {
      EXPECT_TRUE(CloseMainFrame(m_frame));
    }
    SetUiLanguage(UiLanguage::English);
  }

  void Start(const IConnectionState* connection = nullptr) {
    m_frame = StartMainFrame(connection);
    ASSERT_NE(m_frame, nullptr);
  }
  void Close() {
    ASSERT_TRUE(CloseMainFrame(m_frame));
    m_frame = nullptr;
  }
  void Command(int id) { SendFrameCommand(*m_frame, id); }
  wxMenuItem* Item(int id) const { return m_frame->GetMenuBar()->FindItem(id); }
  // Runs the state updates of the menus (as opening a menu does) and of the toolbars (as the idle
  // time does).
  void UpdateStates() {
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE | wxUPDATE_UI_FROMIDLE);
  }
  wxAuiPaneInfo& Pane(const char* name) { return m_frame->LayoutManager().GetPane(name); }

  CMainFrame* m_frame = nullptr;
};

// The number of this process's threads with the given name.
int ThreadsNamed(const std::string& name) {
  int count = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) ++count;
  }
  return count;
}

std::wstring Ini(const wchar_t* section, const wchar_t* key) {
  return platform::GetPrivateProfileString(section, key, L"<missing>", 256, ConfigIni());
}

}  // namespace

TEST_F(MainFrameTest, ShowsMenusToolbarsStatusPanesSettingPaneAndTheFirstView) {
  Start();
  wxMenuBar* bar = m_frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), 5u);
  const int menuIds[] = {IDS_MENU_FILE, IDS_MENU_MEASUREMENT, IDS_MENU_VIEW, IDS_MENU_OPTION, IDS_MENU_HELP};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(FromWx(bar->GetMenuLabel(i)), LoadResString(menuIds[i]));
  // Menu texts as the program has always shown them.
  EXPECT_EQ(Item(ID_RECORD_MANAGER)->GetItemLabel(), "Record  Manager");
  EXPECT_EQ(Item(ID_FILE_PRINT)->GetItemLabel(), "Print(&R)...");
  EXPECT_EQ(bar->GetMenuLabel(3), "Option(&O)");
  for (const int id : {ID_NEW_MEASUREMENT, ID_SAVE_BACKGROUND, ID_SAVE_REFERENCE, ID_DEVICE_MANAGER,
                       ID_WAVELENGTH_CALIBRATE_INFO, ID_RUN, ID_PAUSE, ID_SINGLE_STEP, ID_IMPORT_DATA, ID_EXPORT_DATA,
                       ID_VIEW_MEASURE_TOOLBAR, ID_VIEW_CONTROL_TOOLBAR, ID_XUNIT_NM, ID_XUNIT_PIXEL,
                       ID_X_AXIS_INVERTED, ID_OPTIONS, ID_USER_MANUAL, ID_APP_ABOUT, ID_APP_EXIT})
    EXPECT_NE(Item(id), nullptr) << id;
  // Prompts become the status-bar help.
  EXPECT_EQ(FromWx(Item(ID_RECORD_MANAGER)->GetHelp()), L"Manage Imported Records");

  // Two toolbars in one row at the top, the measure toolbar first; both with their buttons.
  ASSERT_TRUE(m_frame->IsToolbarShown(kMeasureToolBarPane));
  ASSERT_TRUE(m_frame->IsToolbarShown(kViewToolBarPane));
  EXPECT_EQ(Pane(kMeasureToolBarPane).dock_direction, wxAUI_DOCK_TOP);
  EXPECT_EQ(Pane(kMeasureToolBarPane).dock_row, Pane(kViewToolBarPane).dock_row);
  EXPECT_LT(Pane(kMeasureToolBarPane).window->GetPosition().x, Pane(kViewToolBarPane).window->GetPosition().x);
  EXPECT_NE(m_frame->m_wndMeasureToolBar->FindTool(ID_RUN), nullptr);
  EXPECT_NE(m_frame->m_wndViewToolBar->FindTool(ID_ADD_TABLE_VIEW), nullptr);
  EXPECT_EQ(m_frame->m_wndViewToolBar->GetToolShortHelp(ID_RECORD_MANAGER), "Record Manager");
  EXPECT_TRUE(m_frame->m_wndViewToolBar->GetToolBitmap(ID_ZOOM_IN).IsOk());

  // The status bar: message pane and the light-blue connection pane, which is last.
  CMainStatusBar& status = m_frame->StatusBar();
  EXPECT_EQ(status.GetFieldsCount(), 2);
  EXPECT_FALSE(status.IsProgressPaneShown());
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ConnectionText() == L"Disconnected"; }, 3s));
  EXPECT_EQ(status.Message(), L"No Spectrometer Connected");

  // The settings pane at the left, widened to the control panel's minimum width.
  wxAuiPaneInfo& pane = Pane(CSettingView::kPaneName);
  ASSERT_TRUE(pane.IsOk());
  EXPECT_TRUE(pane.IsShown());
  EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_LEFT);
  EXPECT_EQ(FromWx(pane.caption), L"Measurement Setting");
  EXPECT_FALSE(pane.IsFloatable());
  EXPECT_FALSE(pane.HasCloseButton());
  EXPECT_GE(m_frame->SettingView().GetSize().GetWidth(), m_frame->SettingView().GetControlPanel().m_nMinWidth);

  // The first spectrum view, numbered 0 and coloured white, names the window.
  auto* view = dynamic_cast<CBaseView*>(m_frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nKind, MeasureKind::Spectrum);
  EXPECT_EQ(view->m_crBack, kWhite);
  EXPECT_EQ(m_frame->m_avViewNumbers[1], std::vector<int>{0});
  EXPECT_EQ(m_frame->GetNotebook()->GetPageText(0), "Spectrum");
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->GetTitle() == "Lumvia_V2.0.6 - Spectrum"; }, 2s))
      << m_frame->GetTitle();

  // The device manager exists hidden; the acquisition thread runs.
  ASSERT_NE(m_frame->m_devManager, nullptr);
  EXPECT_FALSE(m_frame->m_devManager->IsShown());
  EXPECT_EQ(m_frame->m_devManager->GetTitle(), "Device Manager");
  EXPECT_TRUE(m_frame->m_hAcqThread && m_frame->m_hAcqThread->IsRunning());
  EXPECT_EQ(m_frame->m_nRunState.Get(), RunState::Run);
  EXPECT_EQ(m_frame->ApplicationLook(), CMainFrame::kStartAppLook);
  EXPECT_FALSE(m_frame->GetIcons().IsEmpty());

  // The window covers the display.
  const wxRect area = wxGetClientDisplayRect();
  EXPECT_GE(m_frame->GetSize().GetWidth(), area.GetWidth());
  EXPECT_GE(m_frame->GetSize().GetHeight(), area.GetHeight() - 10);
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("main_frame_en.png")));
}

TEST_F(MainFrameTest, ChineseInterfaceAndScreenshot) {
  SetUiLanguage(UiLanguage::SimplifiedChinese);
  Start();
  EXPECT_EQ(m_frame->GetMenuBar()->GetMenuLabel(0), wxString::FromUTF8("文件(&F)"));
  EXPECT_EQ(FromWx(Pane(CSettingView::kPaneName).caption), LoadResString(IDS_MEASUREMENT_SETTING_PANE));
  ASSERT_TRUE(RunEventLoopUntil(
      [&] { return m_frame->StatusBar().Message() == LoadResString(IDS_NO_SPECTROMETER_CONNECTED); }, 3s));
  EXPECT_EQ(m_frame->StatusBar().ConnectionText(), LoadResString(IDS_STATE_DISCONNECTED));
  EXPECT_EQ(m_frame->GetNotebook()->GetPageText(0), ToWx(LoadResString(IDS_SPECTRUM)));
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("main_frame_zh_CN.png")));
}

TEST_F(MainFrameTest, CommandStatesFollowTheConnectionAndTheRunCommands) {
  CFakeConnection connection;
  Start(&connection);
  struct Case {
    const char* name;
    bool connected;
    int command;  // 0: none
    RunState runState;
  };
  const Case cases[] = {{"disconnected at start", false, 0, RunState::Run},
                        {"connected at start", true, 0, RunState::Run},
                        {"connected, paused", true, ID_PAUSE, RunState::Pause},
                        {"connected, single step", true, ID_SINGLE_STEP, RunState::Pause},
                        {"connected, running", true, ID_RUN, RunState::Run},
                        {"disconnected after pause", false, ID_PAUSE, RunState::Pause}};
  int lastCommand = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connection.m_bConnected = c.connected;
    if (c.command) {
      Command(c.command);
      lastCommand = c.command;
    }
    // A single step is turned into a pause by the acquisition thread's next pass.
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->m_nRunState.Get() == c.runState; }, 2s));
    EXPECT_EQ(RunCommandId(m_frame->m_nRunState.GetLastCommand()), lastCommand);
    UpdateStates();
    for (const int id : {ID_NEW_MEASUREMENT, ID_IMPORT_DATA, ID_EXPORT_DATA, ID_SAVE_BACKGROUND, ID_SAVE_REFERENCE,
                         ID_RECORD_MANAGER, ID_RUN, ID_PAUSE, ID_SINGLE_STEP}) {
      SCOPED_TRACE(id);
      EXPECT_EQ(Item(id)->IsEnabled(), c.connected);
    }
    for (const int id : {ID_RUN, ID_PAUSE, ID_SINGLE_STEP}) {
      SCOPED_TRACE(id);
      EXPECT_EQ(Item(id)->IsChecked(), id == lastCommand);
      EXPECT_EQ(m_frame->m_wndMeasureToolBar->GetToolToggled(id), id == lastCommand);
      EXPECT_EQ(m_frame->m_wndMeasureToolBar->GetToolEnabled(id), c.connected);
    }
    for (const int id : {ID_DEVICE_MANAGER, ID_USER_MANUAL, ID_OPTIONS, ID_APP_ABOUT, ID_VIEW_MEASURE_TOOLBAR}) {
      SCOPED_TRACE(id);
      EXPECT_TRUE(Item(id)->IsEnabled());
    }
    for (const int id : {ID_RECOVER, ID_ZOOM_X_RANGE, ID_ZOOM_Y_RANGE, ID_BEST_X_AXIS, ID_BEST_Y_AXIS, ID_ZOOM_IN,
                         ID_ZOOM_OUT, ID_SELECT_ZOOM, ID_COORDINATE_SETTING, ID_ADD_TABLE_VIEW}) {
      SCOPED_TRACE(id);
      EXPECT_TRUE(m_frame->m_wndViewToolBar->GetToolEnabled(id));
    }
    EXPECT_EQ(m_frame->m_wndViewToolBar->GetToolEnabled(ID_IMPORT_DATA), c.connected);
    EXPECT_EQ(m_frame->m_wndMeasureToolBar->GetToolEnabled(ID_NEW_MEASUREMENT), c.connected);
    EXPECT_TRUE(Item(ID_VIEW_MEASURE_TOOLBAR)->IsChecked());
    EXPECT_TRUE(Item(ID_VIEW_CONTROL_TOOLBAR)->IsChecked());
  }
  // The check marks follow the run state's last command, whoever applied it: the frame keeps no
  // copy of its own.
  m_frame->m_nRunState.ApplyCommand(RunCommand::SingleStep);
  UpdateStates();
  EXPECT_TRUE(Item(ID_SINGLE_STEP)->IsChecked());
  EXPECT_FALSE(Item(ID_PAUSE)->IsChecked());
  EXPECT_TRUE(m_frame->m_wndMeasureToolBar->GetToolToggled(ID_SINGLE_STEP));
  // The Raman shift needs a Raman view; the spectrum view is active.
  EXPECT_FALSE(Item(ID_XUNIT_RAMAN_SHIFT)->IsEnabled());
  EXPECT_TRUE(Item(ID_XUNIT_NM)->IsEnabled());
}

// Update-UI events go at idle time only to the windows that ask: the toolbars still follow the
// connection without a menu being opened, and the control panel's check boxes a setting changed
// elsewhere (as a wizard page changes them).
TEST_F(MainFrameTest, AtIdleTimeTheToolbarsAndTheControlPanelFollowTheState) {
  CFakeConnection connection;
  Start(&connection);
  EXPECT_EQ(wxUpdateUIEvent::GetMode(), wxUPDATE_UI_PROCESS_SPECIFIED);
  for (const bool connected : {true, false, true}) {
    SCOPED_TRACE(connected);
    connection.m_bConnected = connected;
    EXPECT_TRUE(RunEventLoopUntil(
        [&] { return m_frame->m_wndMeasureToolBar->GetToolEnabled(ID_RUN) == connected; }, 2s));
    EXPECT_EQ(m_frame->m_wndMeasureToolBar->GetToolEnabled(ID_NEW_MEASUREMENT), connected);
    EXPECT_EQ(m_frame->m_wndViewToolBar->GetToolEnabled(ID_IMPORT_DATA), connected);
  }
  Command(ID_PAUSE);
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->m_wndMeasureToolBar->GetToolToggled(ID_PAUSE); }, 2s));
  EXPECT_FALSE(m_frame->m_wndMeasureToolBar->GetToolToggled(ID_RUN));

  ControlPanel& panel = m_frame->SettingView().GetControlPanel();
  auto* showPeak = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(ControlPanel::kShowPeakName, &panel));
  ASSERT_NE(showPeak, nullptr);
  EXPECT_FALSE(showPeak->GetValue());
  panel.m_settings.bShowPeak = 1;
  EXPECT_TRUE(RunEventLoopUntil([&] { return showPeak->GetValue(); }, 2s));
  Close();
}

TEST_F(MainFrameTest, ConnectionIndicatorBlinksWhileDisconnectedAndSaysReadyOnceConnected) {
  CFakeConnection connection;
  Start(&connection);
  CMainStatusBar& status = m_frame->StatusBar();
  // Disconnected: the icon blinks once a second.
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ShownConnectionIcon() == ConnectionIcon::Disconnected; }, 3s));
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ShownConnectionIcon() == ConnectionIcon::None; }, 3s));
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ShownConnectionIcon() == ConnectionIcon::Disconnected; }, 3s));
  EXPECT_EQ(status.ConnectionText(), L"Disconnected");
  EXPECT_EQ(status.Message(), L"No Spectrometer Connected");

  connection.m_bConnected = true;
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ConnectionText() == L"Connected"; }, 3s));
  EXPECT_EQ(status.ShownConnectionIcon(), ConnectionIcon::Connected);
  EXPECT_EQ(status.Message(), L"Ready");
  // "Ready" is put there once, not at every tick.
  status.SetMessage(L"a prompt");
  RunEventLoopFor(1300ms);
  EXPECT_EQ(status.Message(), L"a prompt");
  EXPECT_EQ(status.ShownConnectionIcon(), ConnectionIcon::Connected);

  // The connection pane is light blue.
  wxWindow* pane = status.ConnectionPaneWindow();
  const auto file = ArtifactPath("main_frame_connection_pane.png");
  ASSERT_TRUE(SaveWindowScreenshot(pane, file));
  wxImage shot(wxString(file.string()));
  ASSERT_TRUE(shot.IsOk());
  const int x = shot.GetWidth() - 3;
  const int y = shot.GetHeight() / 2;
  EXPECT_EQ(shot.GetRed(x, y), 191);
  EXPECT_EQ(shot.GetGreen(x, y), 219);
  EXPECT_EQ(shot.GetBlue(x, y), 255);

  // The progress pane goes between the two; the connection pane stays last, on its field.
  const auto connectionPaneOnLastField = [&] {
    wxRect field;
    return status.GetFieldRect(status.GetFieldsCount() - 1, field) && pane->GetRect() == field;
  };
  status.ShowProgressPane(true);
  RunEventLoopFor(50ms);
  EXPECT_EQ(status.GetFieldsCount(), 3);
  EXPECT_EQ(status.ConnectionPaneIndex(), 2);
  EXPECT_TRUE(connectionPaneOnLastField());
  EXPECT_EQ(status.Message(), L"a prompt");
  status.SetProgress(140);
  EXPECT_EQ(status.Progress(), 100);
  status.ShowProgressPane(false);
  RunEventLoopFor(50ms);
  EXPECT_EQ(status.GetFieldsCount(), 2);
  EXPECT_TRUE(connectionPaneOnLastField());
}

namespace {

// Answers the New Measurement chooser with Cancel.
class CancelledChooser final : public wxExpectModalBase<CCreateNewMeas> {
 protected:
  int OnInvoked(CCreateNewMeas*) const override { return wxID_CANCEL; }
};

}  // namespace

TEST_F(MainFrameTest, HoveredToolbarButtonsShowTheirPromptInTheStatusBarLikeMenuItems) {
  // Connected, so the connection indicator does not rewrite the message pane every second.
  CFakeConnection connection;
  connection.m_bConnected = true;
  Start(&connection);
  CMainStatusBar& status = m_frame->StatusBar();
  ASSERT_TRUE(RunEventLoopUntil([&] { return status.ConnectionText() == L"Connected"; }, 3s));
  status.SetMessage(L"Ready");
  wxUIActionSimulator pointer;
  const auto hover = [&](wxAuiToolBar* bar, int id) {
    const wxRect tool = bar->GetToolRect(id);
    pointer.MouseMove(bar->ClientToScreen(tool.GetPosition() + tool.GetSize() / 2));
    ASSERT_TRUE(HandleSimulatedInput());
  };
  hover(m_frame->m_wndMeasureToolBar, ID_RUN);
  EXPECT_EQ(status.Message(), CommandPromptOf(ID_RUN).statusText);
  EXPECT_NE(status.Message(), CommandPromptOf(ID_RUN).tooltip);
  hover(m_frame->m_wndViewToolBar, ID_ZOOM_IN);
  EXPECT_EQ(status.Message(), CommandPromptOf(ID_ZOOM_IN).statusText);
  hover(m_frame->m_wndViewToolBar, ID_RECORD_MANAGER);
  EXPECT_EQ(status.Message(), L"Manage Imported Records");
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("main_frame_toolbar_prompt.png")));
  // Off the toolbars the pane shows the idle prompt, whatever it showed before.
  status.SetMessage(L"Something else");
  hover(m_frame->m_wndViewToolBar, ID_ZOOM_OUT);
  const wxRect views = m_frame->GetClientWindow()->GetScreenRect();
  pointer.MouseMove(views.GetPosition() + views.GetSize() / 2);
  ASSERT_TRUE(HandleSimulatedInput());
  EXPECT_EQ(status.Message(), L"Ready");

  // A button's dialog closed with the pointer still on the button: the idle prompt again, and the
  // button's prompt at the pointer's next move.
  status.SetMessage(L"Something else");
  hover(m_frame->m_wndMeasureToolBar, ID_NEW_MEASUREMENT);
  EXPECT_EQ(status.Message(), CommandPromptOf(ID_NEW_MEASUREMENT).statusText);
  wxTEST_DIALOG(
      {
        pointer.MouseClick();
        ASSERT_TRUE(HandleSimulatedInput());
      },
      CancelledChooser());
  EXPECT_EQ(status.Message(), L"Ready");
  const wxRect button = m_frame->m_wndMeasureToolBar->GetToolRect(ID_NEW_MEASUREMENT);
  pointer.MouseMove(m_frame->m_wndMeasureToolBar->ClientToScreen(button.GetPosition() + button.GetSize() / 2 +
                                                                 wxSize(2, 1)));
  ASSERT_TRUE(HandleSimulatedInput());
  EXPECT_EQ(status.Message(), CommandPromptOf(ID_NEW_MEASUREMENT).statusText);
}

TEST_F(MainFrameTest, HidingAndShowingBothToolbarsKeepsThemInOneRowMeasureFirst) {
  Start();
  for (const bool measureFirst : {true, false}) {
    SCOPED_TRACE(measureFirst ? "measure shown first" : "view shown first");
    Command(ID_VIEW_MEASURE_TOOLBAR);
    Command(ID_VIEW_CONTROL_TOOLBAR);
    EXPECT_FALSE(m_frame->IsToolbarShown(kMeasureToolBarPane));
    EXPECT_FALSE(m_frame->IsToolbarShown(kViewToolBarPane));
    UpdateStates();
    EXPECT_FALSE(Item(ID_VIEW_MEASURE_TOOLBAR)->IsChecked());
    EXPECT_FALSE(Item(ID_VIEW_CONTROL_TOOLBAR)->IsChecked());
    Command(measureFirst ? ID_VIEW_MEASURE_TOOLBAR : ID_VIEW_CONTROL_TOOLBAR);
    Command(measureFirst ? ID_VIEW_CONTROL_TOOLBAR : ID_VIEW_MEASURE_TOOLBAR);
    RunEventLoopFor(50ms);
    ASSERT_TRUE(m_frame->IsToolbarShown(kMeasureToolBarPane));
    ASSERT_TRUE(m_frame->IsToolbarShown(kViewToolBarPane));
    EXPECT_EQ(Pane(kMeasureToolBarPane).dock_row, Pane(kViewToolBarPane).dock_row);
    EXPECT_LT(Pane(kMeasureToolBarPane).window->GetPosition().x, Pane(kViewToolBarPane).window->GetPosition().x);
    EXPECT_EQ(Pane(kMeasureToolBarPane).window->GetPosition().y, Pane(kViewToolBarPane).window->GetPosition().y);
    UpdateStates();
    EXPECT_TRUE(Item(ID_VIEW_MEASURE_TOOLBAR)->IsChecked());
    EXPECT_TRUE(Item(ID_VIEW_CONTROL_TOOLBAR)->IsChecked());
  }
}

TEST_F(MainFrameTest, SettingPaneAutoHidesToAStripAndTheStateIsSavedAndRestored) {
  Start();
  CSettingView& setting = m_frame->SettingView();
  EXPECT_FALSE(setting.IsAutoHidden());
  EXPECT_FALSE(Pane(CSettingView::kStripPaneName).IsShown());

  setting.OnPinButton();
  EXPECT_TRUE(setting.IsAutoHidden());
  EXPECT_FALSE(Pane(CSettingView::kPaneName).IsShown());
  EXPECT_TRUE(Pane(CSettingView::kStripPaneName).IsShown());
  RunEventLoopFor(200ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("main_frame_setting_pane_auto_hidden.png")));
  // A click on the strip slides the pane out over the views (its docked place stays empty) and
  // back.
  setting.ToggleSlideOut();
  EXPECT_TRUE(setting.IsSlidOut());
  EXPECT_FALSE(Pane(CSettingView::kPaneName).IsShown());
  EXPECT_TRUE(setting.GetControlPanel().IsShown());
  setting.ToggleSlideOut();
  EXPECT_FALSE(setting.IsSlidOut());
  EXPECT_FALSE(Pane(CSettingView::kPaneName).IsShown());
  // The 500 ms timer notes the state for the exit.
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->Settings().m_bHideControlPane == 1; }, 2s));
  Close();
  EXPECT_EQ(Ini(L"Display", L"HideControlPane"), L"1");

  // The next start begins auto-hidden; the pin docks the pane again.
  Start();
  EXPECT_TRUE(m_frame->SettingView().IsAutoHidden());
  EXPECT_TRUE(Pane(CSettingView::kStripPaneName).IsShown());
  EXPECT_FALSE(Pane(CSettingView::kPaneName).IsShown());
  m_frame->SettingView().OnPinButton();
  EXPECT_TRUE(Pane(CSettingView::kPaneName).IsShown());
  EXPECT_FALSE(Pane(CSettingView::kStripPaneName).IsShown());
  Close();
  EXPECT_EQ(Ini(L"Display", L"HideControlPane"), L"0");
}

TEST_F(MainFrameTest, StripClickSlidesThePaneOverTheViewsAndLeavingItSlidesItBack) {
  Start();
  CSettingView& setting = m_frame->SettingView();
  setting.OnPinButton();
  RunEventLoopFor(200ms);
  wxWindow* strip = Pane(CSettingView::kStripPaneName).window;
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->IsShownOnScreen());
  EXPECT_NE(strip->GetToolTip(), nullptr);
  wxWindow* views = m_frame->GetClientWindow();
  const wxRect viewsBefore = views->GetScreenRect();
  ControlPanel& panel = setting.GetControlPanel();
  EXPECT_FALSE(panel.IsShownOnScreen());

  // A click on the strip: the pane slides out over the views, which stay where they are, and the
  // strip's tooltip is gone so it cannot stand over the pane.
  wxUIActionSimulator pointer;
  const wxRect stripRect = strip->GetScreenRect();
  pointer.MouseMove(stripRect.GetPosition() + wxPoint(stripRect.GetWidth() / 2, stripRect.GetHeight() / 3));
  RunEventLoopFor(50ms);
  pointer.MouseClick();
  ASSERT_TRUE(RunEventLoopUntil([&] { return setting.IsSlidOut() && panel.IsShownOnScreen(); }, 1s));
  RunEventLoopFor(200ms);
  EXPECT_EQ(views->GetScreenRect(), viewsBefore);
  const wxRect paneRect = panel.GetScreenRect();
  EXPECT_TRUE(paneRect.Intersects(viewsBefore));
  EXPECT_GE(paneRect.GetLeft(), stripRect.GetRight());
  EXPECT_GE(paneRect.GetWidth(), panel.m_nMinWidth);
  EXPECT_EQ(strip->GetToolTip(), nullptr);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("main_frame_setting_pane_slid_out.png")));

  // It stays out while the pointer is over it or over the strip.
  pointer.MouseMove(paneRect.GetPosition() + paneRect.GetSize() / 2);
  RunEventLoopFor(600ms);
  EXPECT_TRUE(setting.IsSlidOut());
  pointer.MouseMove(stripRect.GetPosition() + wxPoint(stripRect.GetWidth() / 2, stripRect.GetHeight() / 2));
  RunEventLoopFor(600ms);
  EXPECT_TRUE(setting.IsSlidOut());

  // The pointer leaves it for the views: it slides back, and the strip has its tooltip again.
  pointer.MouseMove(viewsBefore.GetRight() - 50, viewsBefore.GetTop() + viewsBefore.GetHeight() / 2);
  ASSERT_TRUE(RunEventLoopUntil([&] { return !setting.IsSlidOut(); }, 2s));
  RunEventLoopFor(50ms);
  EXPECT_TRUE(setting.IsAutoHidden());
  EXPECT_FALSE(panel.IsShownOnScreen());
  EXPECT_EQ(views->GetScreenRect(), viewsBefore);
  EXPECT_NE(strip->GetToolTip(), nullptr);

  // The pin at the right of its caption docks it again, with the control panel back in the
  // docked pane.
  setting.ToggleSlideOut();
  ASSERT_TRUE(setting.IsSlidOut());
  RunEventLoopFor(50ms);
  wxWindow* slidOut = panel.GetParent()->GetParent();
  wxAuiDockArt* art = m_frame->LayoutManager().GetArtProvider();
  const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  const int button = art->GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
  const wxRect out = slidOut->GetScreenRect();
  pointer.MouseMove(out.GetRight() - border - button / 2,
                    out.GetTop() + border + art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) / 2);
  ASSERT_TRUE(HandleSimulatedInput());
  pointer.MouseClick();
  ASSERT_TRUE(HandleSimulatedInput());
  EXPECT_FALSE(setting.IsAutoHidden());
  EXPECT_TRUE(Pane(CSettingView::kPaneName).IsShown());
  EXPECT_TRUE(panel.IsShownOnScreen());
  EXPECT_EQ(panel.GetParent(), &setting);
  EXPECT_LT(views->GetScreenRect().GetWidth(), viewsBefore.GetWidth());

  // The program closes with the pane out, and starts auto-hidden the next time.
  setting.SetAutoHidden(true);
  setting.ToggleSlideOut();
  ASSERT_TRUE(setting.IsSlidOut());
  Close();
  EXPECT_EQ(Ini(L"Display", L"HideControlPane"), L"1");
}

TEST_F(MainFrameTest, ClosesWithTheThreadJoinedAndLeavesEveryKeyWithItsDefault) {
  Start();
  EXPECT_EQ(ThreadsNamed(CAcquisitionThread::kThreadName), 1);
  Close();
  // The close handler joined it: the thread is gone once the window is.
  EXPECT_EQ(ThreadsNamed(CAcquisitionThread::kThreadName), 0);

  const std::wstring record = wxGetApp().m_strRecordDir;
  struct Key {
    const wchar_t* section;
    const wchar_t* key;
    std::wstring value;
  };
  const Key keys[] = {{L"Display", L"BkColor", L"16777215"},   {L"Display", L"BigIcon", L"0"},
                      {L"Display", L"Legend", L"0"},           {L"Display", L"HideControlPane", L"0"},
                      {L"FileOptions", L"FileFormat", L"0"},   {L"FileOptions", L"TargetDir", record},
                      {L"FileOptions", L"BaseName", L""},      {L"FileOptions", L"FileSuffix", L"2"},
                      {L"Reflectivity", L"NoUseWhiteBoard", L"0"}, {L"System", L"NonlinearCorrection", L"0"}};
  for (const Key& k : keys) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(k.key)));
    EXPECT_EQ(Ini(k.section, k.key), k.value);
  }
}

TEST_F(MainFrameTest, SettingsFromConfigAreUsedAndBigIconIsAlwaysOff) {
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Display", L"BigIcon", L"1", ConfigIni()));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Display", L"Legend", L"1", ConfigIni()));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Display", L"BkColor", L"0", ConfigIni()));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"FileOptions", L"TargetDir", L"/data/exports", ConfigIni()));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"System", L"NonlinearCorrection", L"1", ConfigIni()));
  Start();
  EXPECT_TRUE(m_frame->m_store.m_bNonlinearCorrection);
  EXPECT_EQ(m_frame->Settings().m_bBigIcon, 0);
  EXPECT_EQ(m_frame->Settings().m_bShowLegend, 1);
  EXPECT_EQ(m_frame->Settings().m_strTargetDir, L"/data/exports");
  auto* view = dynamic_cast<CBaseView*>(m_frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_crBack, 0u);  // black

  // A reflectivity choice is written at once, so nothing can revert it.
  m_frame->SetNoUseWhiteBoard(1);
  EXPECT_EQ(Ini(L"Reflectivity", L"NoUseWhiteBoard"), L"1");
  m_frame->LoadSettings();
  EXPECT_EQ(m_frame->Settings().m_bNoUseWhiteBoard, 1);
  // So is the nonlinearity switch, which the store follows.
  m_frame->SetNonlinearCorrection(0);
  EXPECT_FALSE(m_frame->m_store.m_bNonlinearCorrection);
  EXPECT_EQ(Ini(L"System", L"NonlinearCorrection"), L"0");
  // A new colour goes to the active view and to config.ini.
  m_frame->SetBkColor(0xFFDBBF);
  EXPECT_EQ(view->m_crBack, 0xFFDBBFu);
  EXPECT_EQ(Ini(L"Display", L"BkColor"), L"16767935");
  Close();
  EXPECT_EQ(Ini(L"Display", L"BigIcon"), L"0");
  EXPECT_EQ(Ini(L"Display", L"Legend"), L"1");
  EXPECT_EQ(Ini(L"Reflectivity", L"NoUseWhiteBoard"), L"1");
}

TEST_F(MainFrameTest, ViewsAreNumberedPerKindAndGiveTheirNumbersBack) {
  Start();
  Command(ID_OPEN_SPECTRUM_VIEW);
  Command(ID_OPEN_SPECTRUM_VIEW);
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 1, 2}));
  wxAuiNotebook* tabs = m_frame->GetNotebook();
  ASSERT_EQ(tabs->GetPageCount(), 3u);
  EXPECT_EQ(tabs->GetPageText(1), "Spectrum(2)");
  EXPECT_EQ(tabs->GetPageText(2), "Spectrum(3)");

  // Closing the second view frees its number; the next view counts on.
  wxDocument* second = nullptr;
  for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
    if (doc->GetUserReadableName() == "Spectrum(2)") second = doc;
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(second, true));
  RunEventLoopFor(50ms);
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 2}));
  Command(ID_OPEN_SPECTRUM_VIEW);
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(tabs->GetPageText(tabs->GetPageCount() - 1), "Spectrum(4)");
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->GetTitle() == "Lumvia_V2.0.6 - Spectrum(4)"; }, 2s))
      << m_frame->GetTitle();
  // Another kind has its own numbers.
  Command(ID_OPEN_ABSORBANCE_VIEW);
  EXPECT_EQ(m_frame->m_avViewNumbers[4], std::vector<int>{0});
  EXPECT_EQ(tabs->GetPageText(tabs->GetPageCount() - 1), ToWx(LoadResString(IDS_ABSORBANCE)));
}

TEST_F(MainFrameTest, ClosingAViewTabNamesTheNextViewInTheTitleAndTheLastOneLeavesTheProgramsName) {
  Start();
  Command(ID_OPEN_SPECTRUM_VIEW);
  wxAuiNotebook* tabs = m_frame->GetNotebook();
  ASSERT_EQ(tabs->GetPageCount(), 2u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->GetTitle() == "Lumvia_V2.0.6 - Spectrum(2)"; }, 2s))
      << m_frame->GetTitle();
  // The user closes the active tab with a middle click on it, as on its close button.
  const auto closeActiveTab = [&] {
    wxWindow* page = tabs->GetPage(static_cast<size_t>(tabs->GetSelection()));
    wxAuiTabCtrl* ctrl = nullptr;
    int index = -1;
    ASSERT_TRUE(tabs->FindTab(page, &ctrl, &index));
    const wxRect tab = ctrl->GetPage(static_cast<size_t>(index)).rect;
    const size_t before = tabs->GetPageCount();
    wxUIActionSimulator pointer;
    pointer.MouseMove(ctrl->ClientToScreen(tab.GetPosition() + wxPoint(tab.GetWidth() / 3, tab.GetHeight() / 2)));
    RunEventLoopFor(50ms);
    pointer.MouseClick(wxMOUSE_BTN_MIDDLE);
    ASSERT_TRUE(RunEventLoopUntil([&] { return tabs->GetPageCount() < before; }, 2s));
  };
  closeActiveTab();
  ASSERT_EQ(tabs->GetPageCount(), 1u);
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->GetTitle() == "Lumvia_V2.0.6 - Spectrum"; }, 2s))
      << m_frame->GetTitle();
  closeActiveTab();
  ASSERT_TRUE(RunEventLoopUntil([&] { return tabs->GetPageCount() == 0; }, 2s));
  EXPECT_TRUE(m_frame->m_avViewNumbers[1].empty());
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->GetTitle() == "Lumvia_V2.0.6"; }, 2s)) << m_frame->GetTitle();
}

TEST_F(MainFrameTest, DeviceManagerIsHiddenShownByItsCommandAndOnlyHiddenWhenClosed) {
  Start();
  CDevManager* manager = m_frame->m_devManager;
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->IsShown());
  Command(ID_DEVICE_MANAGER);
  EXPECT_TRUE(manager->IsShown());
  RunEventLoopFor(200ms);
  manager->Close();
  RunEventLoopFor(50ms);
  EXPECT_EQ(m_frame->m_devManager, manager);
  EXPECT_FALSE(manager->IsShown());
  EXPECT_FALSE(manager->IsRescanRequested());
  m_frame->OnDeviceChange();
  EXPECT_TRUE(manager->IsRescanRequested());
}

TEST_F(MainFrameTest, ApplicationLookIsStoredAndRead) {
  Start();
  EXPECT_EQ(wxGetApp().WorkspaceState().ReadLong("ApplicationLook", 0), CMainFrame::kStartAppLook);
  Command(kAppLookCommandBase + 208);
  EXPECT_EQ(m_frame->ApplicationLook(), 208);
  EXPECT_EQ(wxGetApp().WorkspaceState().ReadLong("ApplicationLook", 0), 208);
}

TEST_F(MainFrameTest, AboutItemNamesTheApplication) {
  const std::wstring name = wxGetApp().m_strAppName;
  wxGetApp().m_strAppName = L"Spectra Lab";
  Start();
  UpdateStates();
  EXPECT_EQ(Item(ID_APP_ABOUT)->GetItemLabel(), "About Spectra Lab(&A)...");
  wxGetApp().m_strAppName = name;
}
