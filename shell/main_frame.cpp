#include "shell/main_frame.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "core/spectrum_file_result.h"
#include "platform/base/folder_write_check.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/connection_state.h"
#include "shell/control_panel.h"
#include "shell/create_new_meas.h"
#include "shell/desktop_opener.h"
#include "shell/dev_manager.h"
#include "shell/frame_menus.h"
#include "shell/frame_toolbars.h"
#include "shell/lumvia_app.h"
#include "shell/lumvia_art_provider.h"
#include "shell/main_status_bar.h"
#include "shell/model/frame_command_state.h"
#include "shell/model/measurement_views.h"
#include "shell/model/tab_group_layout.h"
#include "shell/model/toolbar_row.h"
#include "shell/model/view_command_state.h"
#include "shell/model/window_adjust.h"
#include "shell/screen_fit.h"
#include "shell/setting_view.h"
#include "shell/simple_splash_wnd.h"
#include "shell/wave_cal.h"
#include "views/abs_irradiance_view.h"
#include "views/base_view.h"
#include "views/model/view_numbers.h"
#include "wizards/concentration_wizard.h"

namespace {

using namespace cmd;
using CMainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

constexpr int kOpenViewDelayMs = 1000;
constexpr int kProgressPeriodMs = 500;
constexpr int kConnectionPeriodMs = 1000;
// The pause after the acquisition thread has started, before the window is shown.
constexpr std::chrono::milliseconds kDriverStartWait{1000};
// The size of the window before it is maximised.
const wxSize kRestoredSize(1200, 800);
// Workspace-state keys (the layout file in the data folder).
constexpr const char* kAppLookKey = "ApplicationLook";
constexpr const char* kPerspectiveKey = "Perspective";

ToolbarPlace PlaceOf(const wxAuiPaneInfo& pane) {
  return {pane.IsShown(), pane.IsDocked(), pane.dock_row, pane.dock_pos};
}

void ApplyPlace(wxAuiPaneInfo& pane, const ToolbarPlace& place) {
  pane.Show(place.visible);
  if (place.visible && place.docked) pane.Dock().Top().Row(place.row).Position(place.position);
}

// Whether the page is the visible one of the tab group that holds its tab.
bool IsActiveInItsTabGroup(wxAuiNotebook& notebook, size_t page) {
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  return notebook.FindTab(notebook.GetPage(page), &tabs, &index) && tabs && tabs->GetActivePage() == index;
}

// Colour and power views stand in side groups of their own.
bool IsSideViewTemplate(ViewTemplate viewTemplate) {
  return viewTemplate == ViewTemplate::Color || viewTemplate == ViewTemplate::Power;
}

bool IsSideViewPage(wxWindow* page) {
  auto* child = dynamic_cast<CChildFrame*>(page);
  auto* view = child ? dynamic_cast<CBaseView*>(child->GetView()) : nullptr;
  return view && (view->m_nKind == MeasureKind::Color || view->m_nKind == MeasureKind::Power);
}

// One tab group of the tabbed client: its tab strip (as wide as the group) and what the
// placement rule needs to know of it.
struct ViewTabGroup {
  wxAuiTabCtrl* tabs = nullptr;
  TabGroupInfo info;
};

std::vector<ViewTabGroup> ViewTabGroups(wxAuiNotebook& notebook) {
  std::vector<ViewTabGroup> groups;
  for (size_t i = 0; i < notebook.GetPageCount(); ++i) {
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    if (!notebook.FindTab(notebook.GetPage(i), &tabs, &index) || !tabs) continue;
    if (std::any_of(groups.begin(), groups.end(), [&](const ViewTabGroup& g) { return g.tabs == tabs; })) continue;
    const wxRect r = tabs->GetRect();
    bool side = tabs->GetPageCount() > 0;
    for (size_t t = 0; t < tabs->GetPageCount(); ++t) side = side && IsSideViewPage(tabs->GetWindowFromIdx(t));
    groups.push_back({tabs, {{r.x, r.y, r.width, r.height}, side}});
  }
  return groups;
}


// Whether everything `window` is asked to repaint lies inside its child `child`, which covers it
// (a repaint of the views reaches every window under them).
bool IsRepaintInside(const wxWindow& window, const wxWindow* child) {
  return child && child->IsShown() && child->GetRect().Contains(window.GetUpdateRegion().GetBox());
}

// Shows or hides a toolbar of the top dock by `toggle`, which places both toolbars.
void ToggleToolbars(wxAuiManager& manager, ToolbarRow (*toggle)(const ToolbarRow&)) {
  wxAuiPaneInfo& measure = manager.GetPane(kMeasureToolBarPane);
  wxAuiPaneInfo& view = manager.GetPane(kViewToolBarPane);
  const ToolbarRow next = toggle({PlaceOf(measure), PlaceOf(view)});
  ApplyPlace(measure, next.measure);
  ApplyPlace(view, next.view);
  manager.Update();
}

// The last opened view of a class (null when none is open).
template <class View>
const View* NewestView(wxDocManager* manager) {
  const View* newest = nullptr;
  if (!manager) return newest;
  for (wxDocument* doc : manager->GetDocumentsVector())
    if (const auto* view = dynamic_cast<const View*>(doc->GetFirstView())) newest = view;
  return newest;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, CMainFrameBase)
  EVT_CLOSE(CMainFrame::OnClose)
  EVT_TIMER(kTimerOpenView, CMainFrame::OnTimer)
  EVT_TIMER(kTimerProgress, CMainFrame::OnTimer)
  EVT_TIMER(kTimerConnection, CMainFrame::OnTimer)
  // Measurement
  EVT_MENU(ID_NEW_MEASUREMENT, CMainFrame::OnNewMeasurement)
  EVT_MENU(ID_SAVE_BACKGROUND, CMainFrame::OnSaveBackground)
  EVT_MENU(ID_SAVE_REFERENCE, CMainFrame::OnSaveReference)
  EVT_MENU(ID_DEVICE_MANAGER, CMainFrame::OnDeviceManager)
  EVT_MENU(ID_WAVELENGTH_CALIBRATE_INFO, CMainFrame::OnWavelengthCalibrateInfo)
  EVT_MENU(ID_RUN, CMainFrame::OnRun)
  EVT_MENU(ID_PAUSE, CMainFrame::OnPause)
  EVT_MENU(ID_SINGLE_STEP, CMainFrame::OnSingleStep)
  // File
  EVT_MENU(ID_IMPORT_DATA, CMainFrame::OnImportData)
  EVT_MENU(ID_EXPORT_DATA, CMainFrame::OnExportData)
  EVT_MENU(ID_RECORD_MANAGER, CMainFrame::OnRecordManager)
  EVT_MENU(ID_FILE_PRINT, CMainFrame::OnFilePrint)
  EVT_MENU(ID_FILE_PRINT_DIRECT, CMainFrame::OnFilePrintDirect)
  EVT_MENU(ID_FILE_PRINT_PREVIEW, CMainFrame::OnFilePrintPreview)
  EVT_MENU(ID_APP_EXIT, CMainFrame::OnExit)
  // View
  EVT_MENU(ID_VIEW_MEASURE_TOOLBAR, CMainFrame::OnViewMeasureToolbar)
  EVT_MENU(ID_VIEW_CONTROL_TOOLBAR, CMainFrame::OnViewControlToolbar)
  EVT_MENU_RANGE(ID_XUNIT_NM, ID_XUNIT_PIXEL, CMainFrame::OnXAxisUnit)
  EVT_MENU(ID_X_AXIS_INVERTED, CMainFrame::OnXAxisInverted)
  // View-control toolbar
  EVT_MENU(ID_RECOVER, CMainFrame::OnRecover)
  EVT_MENU(ID_ZOOM_X_RANGE, CMainFrame::OnZoomXRange)
  EVT_MENU(ID_ZOOM_Y_RANGE, CMainFrame::OnZoomYRange)
  EVT_MENU(ID_BEST_X_AXIS, CMainFrame::OnBestXAxis)
  EVT_MENU(ID_BEST_Y_AXIS, CMainFrame::OnBestYAxis)
  EVT_MENU(ID_ZOOM_IN, CMainFrame::OnZoomIn)
  EVT_MENU(ID_ZOOM_OUT, CMainFrame::OnZoomOut)
  EVT_MENU(ID_SELECT_ZOOM, CMainFrame::OnSelectZoom)
  EVT_MENU(ID_COORDINATE_SETTING, CMainFrame::OnCoordinateSetting)
  EVT_MENU(ID_ADD_TABLE_VIEW, CMainFrame::OnAddTableView)
  // Option and Help
  EVT_MENU(ID_OPTIONS, CMainFrame::OnOptions)
  EVT_MENU(ID_USER_MANUAL, CMainFrame::OnUserManual)
  // The view openers of New Measurement (no menu item)
  EVT_MENU(ID_OPEN_SPECTRUM_VIEW, CMainFrame::OnOpenSpectrumView)
  EVT_MENU(ID_OPEN_TRANSMISSIVITY_VIEW, CMainFrame::OnOpenTransmissivityView)
  EVT_MENU(ID_OPEN_REFLECTIVITY_VIEW, CMainFrame::OnOpenReflectivityView)
  EVT_MENU(ID_OPEN_ABSORBANCE_VIEW, CMainFrame::OnOpenAbsorbanceView)
  // No menu item; these do nothing.
  EVT_MENU(ID_RESERVED_32798, CMainFrame::OnNothing)
  EVT_MENU(ID_RESERVED_32786, CMainFrame::OnNothing)
  EVT_MENU(ID_RESERVED_32787, CMainFrame::OnNothing)
  // Application looks
  EVT_MENU_RANGE(ID_APPLOOK_FIRST, ID_APPLOOK_LAST, CMainFrame::OnApplicationLookCommand)
  // Command states
  EVT_UPDATE_UI_RANGE(kFrameUpdateFirst, kFrameUpdateLast, CMainFrame::OnUpdateFrameCommand)
  EVT_UPDATE_UI(ID_APP_ABOUT, CMainFrame::OnUpdateFrameCommand)
  EVT_UPDATE_UI(ID_XUNIT_RAMAN_SHIFT, CMainFrame::OnUpdateRamanShift)
  EVT_UPDATE_UI_RANGE(ID_APPLOOK_FIRST, ID_APPLOOK_LAST, CMainFrame::OnUpdateApplicationLook)
wxEND_EVENT_TABLE()
    // clang-format on

    CMainFrame::CMainFrame(CLumviaApp& app, const IConnectionState* connectionState)
    : m_store(app.RunLog()), m_app(app), m_pConnectionOverride(connectionState), m_panelHost(*this, app.RunLog()) {
  // The display settings (background 0, big icons on) take their real values from config.ini
  // in Create.
  m_nAppLook = static_cast<int>(m_app.WorkspaceState().ReadLong(kAppLookKey, kDefaultAppLook));
  // A save into the data folder or its Record folder makes them again when they were removed.
  m_store.m_onMissingFolder = [this](const std::filesystem::path& folder) {
    if (IsDataFolder(m_app.Profile(), folder)) m_app.RemakeDataFolders();
  };
}

CMainFrame::~CMainFrame() {
  // Normally the close handler has already run all of this; a frame whose creation failed is
  // destroyed without one.
  m_timerOpenView.Stop();
  m_timerProgress.Stop();
  m_timerConnection.Stop();
  StopAcquisition();
  m_auiManager.UnInit();
}

bool CMainFrame::ProcessEvent(wxEvent& event) {
  // A command runs with what the control panel shows: a value the operator typed into a box and
  // did not confirm is taken first (menus and tools leave the focus in the box), and one that is
  // refused stops the command. The active view's frame hands the command back here, where
  // nothing is left to take.
  if (event.GetEventType() == wxEVT_MENU && m_wndSettingView && !m_wndSettingView->GetControlPanel().TakeTypedValues())
    return true;
  return CMainFrameBase::ProcessEvent(event);
}

// ---- building ---------------------------------------------------------------------------------

bool CMainFrame::Create() {
  m_strBaseTitle = platform::FormatW(L"%s_V%s", m_app.m_strAppName, m_app.m_strVersion);
  if (!CMainFrameBase::Create(m_app.DocManager(), nullptr, wxID_ANY, ToWx(m_strBaseTitle), wxDefaultPosition,
                              kRestoredSize))
    return false;

  LoadSettings();
  // The store has logged it already; the box must not log it again, so it has an owner.
  if (!m_store.HasCurrentArrays())
    (void)AppMessageBox(this, L"Note", std::wstring(CSpectrumStore::kAllocateMemoryFailText), wxOK | wxICON_WARNING);

  // The splash window lives while the window is built; without its picture there is none.
  auto* splash = new CSimpleSplashWnd;
  if (!splash->Create(this, m_app.m_strStartPage)) {
    delete splash;  // never became a window
    splash = nullptr;
    // Without its picture the start goes on, without a splash window. A refused program name has
    // already been noted as the reason the branding is missing.
    if (!m_app.Profile().refusedAppName) m_app.WriteRunLog(-1, CSimpleSplashWnd::kLoadFailText, m_app.m_strStartPage);
  }
  const auto splashStatus = [&](const wchar_t* text) {
    if (splash) splash->SetStatusText(text);
  };
  const auto endSplash = [&] {
    if (splash) splash->Destroy();
    splash = nullptr;
  };
  // A message box (the store's note above) runs the event loop: the program may have been told to
  // end meanwhile, and then it does not start.
  if (m_bShutDown) {
    endSplash();
    return false;
  }
  if (splash) splash->SetVersionText(m_app.m_strVersion);
  splashStatus(L"Initialize program ...");

  m_hIconConnected = CLumviaArtProvider::Image("connected", wxART_OTHER, CLumviaArtProvider::SmallImageSize());
  m_hIconDisconnected = CLumviaArtProvider::Image("disconnected", wxART_OTHER, CLumviaArtProvider::SmallImageSize());
  OnApplicationLook(kStartAppLook);
  SetUpTabs();

  if (!CreateBars()) {
    endSplash();
    return false;
  }
  splashStatus(L"Initialize toolbar ...");
  if (!CreateSettingPane()) {
    endSplash();
    return false;
  }

  // Hidden from the start; its own timers list the devices and connect one.
  m_devManager = NewDevManager();
  // The settings are loaded: the panel takes the nonlinearity flag and reaches the connection.
  m_wndSettingView->GetControlPanel().AttachHost(&m_panelHost);

  m_timerOpenView.StartOnce(kOpenViewDelayMs);
  m_timerProgress.Start(kProgressPeriodMs);
  m_timerConnection.Start(kConnectionPeriodMs);

  m_hAcqThread = std::make_unique<CAcquisitionThread>(m_devManager->Connection(), m_store, m_nRunState, m_app.RunLog());
  if (!m_hAcqThread->Start()) m_app.WriteRunLog(-1, L"The acquisition thread could not be started.");
  splashStatus(L"Initialize driver ...");
  std::this_thread::sleep_for(kDriverStartWait);

  SetWindowIcon();
  RealizeAtItsSize(*this);
  MaximizeOrFillDisplay(*this);
  endSplash();
  return true;
}

void CMainFrame::SetUpTabs() {
  // Tabs with a close button on the active one, which may be dragged into groups of their own;
  // no window menu and no tab list.
  SetWindowMenu(nullptr);
  wxAuiNotebook* notebook = GetNotebook();
  notebook->SetWindowStyleFlag(wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                               wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE);
  notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnTabChanged, this);
  notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &CMainFrame::OnTabChanged, this);
  // As for the frame (CreateBars): the tab groups' layout manager paints what the pages leave
  // and takes the erase event; the paint gate runs before the manager's own handler. The
  // accessor is only const.
  auto& groups = const_cast<wxAuiManager&>(notebook->GetAuiManager());
  groups.Bind(wxEVT_PAINT, &CMainFrame::OnTabsPaint, this);
  notebook->SetBackgroundStyle(wxBG_STYLE_PAINT);
}

bool CMainFrame::CreateBars() {
  wxMenuBar* menuBar = CreateFrameMenuBar();
  if (!menuBar) return false;
  SetMenuBar(menuBar);
  // Print has its keyboard shortcut.
  wxAcceleratorEntry print(wxACCEL_CTRL, 'P', ID_FILE_PRINT);
  SetAcceleratorTable(wxAcceleratorTable(1, &print));

  m_wndMeasureToolBar = CreateMeasureToolBar(this);
  m_wndViewToolBar = CreateViewToolBar(this);
  if (!m_wndMeasureToolBar || !m_wndViewToolBar) return false;
  m_wndMeasureToolBar->Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToolbarTool, this);
  m_wndViewToolBar->Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToolbarTool, this);

  m_wndStatusBar = new CMainStatusBar(this, wxID_ANY, m_hIconConnected, m_hIconDisconnected);
  SetStatusBar(m_wndStatusBar);

  m_auiManager.SetManagedWindow(this);
  m_auiManager.Bind(wxEVT_AUI_PANE_BUTTON, &CMainFrame::OnPaneButton, this);
  // Bound to the layout manager, so it runs before the manager's own paint handler.
  m_auiManager.Bind(wxEVT_PAINT, &CMainFrame::OnFramePaint, this);
  // The layout manager paints every pixel of the frame that no child covers (and takes the
  // erase event without erasing), so the frame needs no erasing: no drawing context is made for
  // it at each paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!m_auiManager.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("Views").CenterPane().PaneBorder(false)))
    return false;
  const wxAuiPaneInfo toolbar =
      wxAuiPaneInfo().ToolbarPane().Top().Row(0).Gripper(true).LeftDockable(false).RightDockable(false).CloseButton(
          false);
  if (!m_auiManager.AddPane(m_wndMeasureToolBar, wxAuiPaneInfo(toolbar)
                                                     .Name(kMeasureToolBarPane)
                                                     .Caption(ToWx(LoadResString(IDS_MEASURE_TOOLBAR_TITLE)))
                                                     .Position(0)))
    return false;
  if (!m_auiManager.AddPane(m_wndViewToolBar,
                            wxAuiPaneInfo(toolbar).Name(kViewToolBarPane).Caption(ToWx(kViewToolBarTitle)).Position(1)))
    return false;
  return true;
}

bool CMainFrame::CreateSettingPane() {
  m_wndSettingView = new CSettingView(this);
  if (!m_wndSettingView->AddToManager(m_auiManager)) return false;

  // A layout left in the workspace state (it is wiped at every normal exit) comes back; the
  // texts follow the interface language and the pane's auto-hide follows config.ini.
  const wxString perspective = m_app.WorkspaceState().Read(kPerspectiveKey, wxString());
  if (!perspective.empty() && m_auiManager.LoadPerspective(perspective, false)) {
    m_auiManager.GetPane(kMeasureToolBarPane).Caption(ToWx(LoadResString(IDS_MEASURE_TOOLBAR_TITLE)));
    m_auiManager.GetPane(kViewToolBarPane).Caption(ToWx(kViewToolBarTitle));
    m_wndSettingView->ApplyCaption();
  }
  m_wndSettingView->SetAutoHidden(m_settings.m_bHideControlPane != 0);
  m_auiManager.Update();
  return true;
}

void CMainFrame::SetWindowIcon() {
  wxIcon icon;
  const wxBitmapBundle fallback = CLumviaArtProvider::Image("lumvia", wxART_FRAME_ICON, wxSize(32, 32));
  if (fallback.IsOk()) icon = fallback.GetIcon(wxSize(32, 32));
  // The branding's window icon replaces the program's own when it can be read.
  wxImage picture;
  {
    wxLogNull noLog;
    if (!m_app.m_strAboutIcon.empty() && picture.LoadFile(ToWx(m_app.m_strAboutIcon)) && picture.IsOk())
      icon.CopyFromBitmap(wxBitmap(picture));
  }
  if (icon.IsOk()) SetIcon(icon);
}

// ---- settings ---------------------------------------------------------------------------------

void CMainFrame::LoadSettings() {
  m_settings = LoadFrameSettings(m_app.Profile().configIni, m_app.m_strRecordDir);
  m_store.m_bNonlinearCorrection = m_settings.m_bNonlinearCorrection != 0;
}

void CMainFrame::SaveSettings() {
  // The settings land in the data folder also when it was removed while the program ran.
  m_app.RemakeDataFolders();
  if (m_wndSettingView) m_settings.m_bHideControlPane = m_wndSettingView->IsAutoHidden() ? 1 : 0;
  std::error_code cause;
  const bool written = SaveFrameSettings(m_app.Profile().configIni, m_settings, &cause);
  NoteSettingsWrite(written, cause);
  m_store.m_bNonlinearCorrection = m_settings.m_bNonlinearCorrection != 0;
}

// A settings write that failed goes to the run log, and the user is told once a run that this
// run's settings are not saved, with the system's reason: not again after that, nor when the
// start-up box has named the data folder already, nor while a signal ends the program. The
// settings stay in memory.
void CMainFrame::NoteSettingsWrite(bool written, const std::error_code& cause) {
  if (written) return;
  if (cause)
    m_app.WriteRunLog(-1, L"The settings could not be written to %s (%s).", m_app.m_strConfigIni,
                      platform::ErrorText(cause));
  else
    m_app.WriteRunLog(-1, L"The settings could not be written to %s.", m_app.m_strConfigIni);
  if (m_bSettingsFailureTold || m_app.DataFolderError() || m_app.IsTerminationRequested()) return;
  m_bSettingsFailureTold = true;
  (void)AppMessageBox(this, L"Note",
                      WithCause(platform::FormatW(LoadResString(IDS_SETTINGS_NOT_SAVED), m_app.m_strConfigIni), cause),
                      wxOK | wxICON_WARNING);
}

void CMainFrame::SetBkColor(ColorRef color) {
  m_settings.m_crBkColor = color & 0xFFFFFF;
  // Only the active view takes the colours; the others keep theirs until they are coloured again.
  const ViewColors colors = ViewColorsFor(m_settings.m_crBkColor);
  if (auto* view = dynamic_cast<CBaseView*>(GetActiveView()))
    view->SetViewColors(colors.background, colors.foreground, colors.grid);
  m_app.RemakeDataFolders();
  std::error_code cause;
  const bool written = SaveBkColor(m_app.Profile().configIni, m_settings.m_crBkColor, &cause);
  NoteSettingsWrite(written, cause);
}

void CMainFrame::SetNoUseWhiteBoard(int value) {
  m_settings.m_bNoUseWhiteBoard = value;
  m_app.RemakeDataFolders();
  std::error_code cause;
  const bool written = SaveNoUseWhiteBoard(m_app.Profile().configIni, value, &cause);
  NoteSettingsWrite(written, cause);
}

void CMainFrame::SetNonlinearCorrection(int value) {
  m_settings.m_bNonlinearCorrection = value;
  SaveSettings();
}

// ---- queries ----------------------------------------------------------------------------------

bool CMainFrame::IsConnected() const {
  if (m_pConnectionOverride) return m_pConnectionOverride->IsConnected();
  return m_devManager && m_devManager->IsConnected();
}

wxView* CMainFrame::GetActiveView() const {
  auto* child = dynamic_cast<CChildFrame*>(GetActiveChild());
  return child ? child->GetView() : nullptr;
}

bool CMainFrame::IsToolbarShown(const char* paneName) const {
  // GetPane is not const in the layout manager, though it only looks the pane up.
  const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_auiManager).GetPane(paneName);
  return pane.IsOk() && pane.IsShown();
}

bool CMainFrame::IsToolbarShown(wxAuiToolBar* toolbar) const {
  // By its window: every toolbar tool asks at every idle time, and a look-up by name would
  // convert and compare the names each time.
  if (!toolbar) return false;
  const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_auiManager).GetPane(toolbar);
  return pane.IsOk() && pane.IsShown();
}

// ---- views ------------------------------------------------------------------------------------

bool CMainFrame::SelectTabGroupFor(ViewTemplate viewTemplate) {
  wxAuiNotebook* notebook = GetNotebook();
  if (!notebook) return false;
  const std::vector<ViewTabGroup> groups = ViewTabGroups(*notebook);
  std::vector<TabGroupInfo> infos;
  for (const ViewTabGroup& group : groups) infos.push_back(group.info);
  const TabGroupPlacement placed = PlaceNewView(infos, IsSideViewTemplate(viewTemplate), kSideTabGroupWidthPx);
  if (placed.group < 0) return false;
  // A new page joins the group of the notebook's current page: that becomes the group's shown page.
  wxAuiTabCtrl* tabs = groups[static_cast<size_t>(placed.group)].tabs;
  const int shown =
      notebook->GetPageIndex(tabs->GetWindowFromIdx(static_cast<size_t>(std::max(0, tabs->GetActivePage()))));
  if (shown != wxNOT_FOUND && notebook->GetSelection() != shown) notebook->SetSelection(static_cast<size_t>(shown));
  return placed.ownSideGroup;
}

wxView* CMainFrame::OpenView(ViewTemplate viewTemplate, MeasureKind kind, bool numbered) {
  const bool ownSideGroup = SelectTabGroupFor(viewTemplate);
  // The page shown in the group before the view came stays shown there when the view moves on.
  const wxWeakRef<wxWindow> shownBefore(GetActiveChild());
  std::vector<int>& numbers = ViewNumbers(kind);
  std::vector<int>& borrowed = m_avBorrowedNumbers[static_cast<size_t>(ToInt(kind))];
  // A view without a number of its own shows one no open view of its kind shows; it stands at
  // the end of the list while the view is made, which reads it there and does not hold it.
  const int number = numbered ? NextFreeViewNumber(numbers, borrowed) : BorrowViewNumber(numbers, borrowed);
  if (!numbered) {
    borrowed.pop_back();
    numbers.push_back(number);
  }
  wxDocTemplate* docTemplate = m_app.m_pViewTemplates[static_cast<size_t>(ToInt(viewTemplate))];
  // The view asks while it is made whether the number at the end of its list is its own.
  m_bViewNumberGiven = numbered;
  wxDocument* doc = docTemplate ? docTemplate->CreateDocument(wxEmptyString, wxDOC_NEW) : nullptr;
  m_bViewNumberGiven = true;
  if (!numbered && !numbers.empty() && numbers.back() == number) numbers.pop_back();
  if (!doc || !doc->OnNewDocument()) {
    if (doc) doc->DeleteAllViews();
    if (numbered) RemoveViewNumber(numbers, number);
    return nullptr;
  }
  if (!numbered) {
    // The borrowed number is taken until the view's page goes.
    borrowed.push_back(number);
    if (wxWindow* page = doc->GetFirstView() ? doc->GetFirstView()->GetFrame() : nullptr)
      page->Bind(wxEVT_DESTROY, [this, kind, number, page](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetWindow() != page) return;
        std::vector<int>& list = m_avBorrowedNumbers[static_cast<size_t>(ToInt(kind))];
        if (const auto at = std::find(list.begin(), list.end(), number); at != list.end()) list.erase(at);
      });
  }
  SetBkColor(m_settings.m_crBkColor);
  CallAfter(&CMainFrame::UpdateFrameTitle);
  wxView* view = doc->GetFirstView();
  // The new page is laid out only after the current events; the split waits for that.
  if (ownSideGroup && view && view->GetFrame()) {
    const wxWeakRef<wxWindow> page(view->GetFrame());
    CallAfter([this, page, shownBefore] { MakeSideTabGroup(page, shownBefore); });
  }
  return view;
}

void CMainFrame::OpenMeasurementViews(int pendingKind, int colorSource) {
  m_nPendingKind = pendingKind;
  if (pendingKind == ToInt(MeasureKind::Color)) m_nColorSource = colorSource;
  const MeasurementViews plan = MeasurementViewsFor(pendingKind, m_nColorSource, IsAbsIrradianceViewOpen());
  if (plan.isUnknown) {
    const std::wstring text(kUnknownApplicationText);
    m_app.WriteRunLog(-1, L"%s", text);
    (void)AppMessageBox(this, L"Note", text, wxOK);
  }
  // A power measurement opened beside an absolute-irradiance view (its set-up chose no
  // calibration file) measures with the calibration of the newest one, numbered or not, and
  // against the background that calibration goes with: that view's own.
  if (pendingKind == ToInt(MeasureKind::Power) && !m_setupCalibration)
    if (const CAbsIrradianceView* beside = NewestView<CAbsIrradianceView>(GetDocumentManager()))
      if (const CalibrationFactors* factors = beside->GetOwnCalibration()) {
        m_setupCalibration = *factors;
        m_setupBackground = beside->GetOwnBackground();
      }
  // Each view finds its tab group as it opens: a colour or power view its own at the right.
  for (const ViewOpening& opening : plan.views) (void)OpenView(opening.viewTemplate, opening.kind, opening.numbered);
  m_nPendingKind = 0;
  // The views have taken their copies; the next set-up starts without.
  m_setupCalibration.reset();
  m_setupBackground.reset();
}

void CMainFrame::MakeSideTabGroup(const wxWeakRef<wxWindow>& page, const wxWeakRef<wxWindow>& keepShown) {
  wxAuiNotebook* notebook = GetNotebook();
  if (!page || !notebook) return;
  const int index = notebook->GetPageIndex(page.get());
  if (index == wxNOT_FOUND || notebook->GetPageCount() < 2) return;
  // The notebook's own layout manager holds one pane per tab group; the accessor is only const.
  auto& groups = const_cast<wxAuiManager&>(notebook->GetAuiManager());
  const auto groupOf = [&]() -> wxAuiPaneInfo* {
    wxAuiTabCtrl* tabs = nullptr;
    int tabIndex = -1;
    if (!notebook->FindTab(page.get(), &tabs, &tabIndex) || !tabs) return nullptr;
    wxAuiPaneInfoArray& panes = groups.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
      if (panes.Item(i).IsShown() && panes.Item(i).rect.Contains(tabs->GetPosition())) return &panes.Item(i);
    return nullptr;
  };
  const wxAuiPaneInfo* before = groupOf();
  if (!before) return;
  const wxRect r = before->rect;
  const TabGroupSplit split = SplitTabGroup({r.x, r.y, r.width, r.height}, kSideTabGroupWidthPx);

  notebook->Split(static_cast<size_t>(index), wxRIGHT);
  wxAuiPaneInfo* added = groupOf();
  if (!added) return;
  // A dock keeps the size it was first given; the new group's dock is made once more with the
  // wanted width (hidden, its dock goes; shown, it comes back at its best size).
  groups.SetDockSizeConstraint(0.9, 0.9);
  added->BestSize(split.added.width, split.added.height).Hide();
  groups.Update();
  added->Show();
  groups.Update();
  // The group left behind shows its former page again (a power view's absolute-irradiance view
  // stays in sight beside it), and the moved view stays the active one.
  if (keepShown && keepShown.get() != page.get() && notebook->GetPageIndex(keepShown.get()) != wxNOT_FOUND)
    notebook->SetSelection(static_cast<size_t>(notebook->GetPageIndex(keepShown.get())));
  notebook->SetSelection(static_cast<size_t>(notebook->GetPageIndex(page.get())));
  Layout();
}

std::vector<std::wstring> CMainFrame::ActiveTabLabels() const {
  std::vector<std::wstring> labels;
  wxAuiNotebook* notebook = GetNotebook();
  if (!notebook) return labels;
  for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    if (IsActiveInItsTabGroup(*notebook, i)) labels.push_back(FromWx(notebook->GetPageText(i)));
  return labels;
}

wxWindow* CMainFrame::CreateViewFrame(wxDocument* doc, wxView* view, const wxString& title) {
  auto* frame = new CChildFrame(doc, view, this, title);
  // A closed view's tab leaves without a page change when it was the last one: the caption then
  // names no view any more. The windows inside the tab send their own destroy events up here.
  frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetWindow() == frame) CallAfter(&CMainFrame::UpdateFrameTitle);
  });
  return frame;
}

void CMainFrame::OnTabChanged(wxAuiNotebookEvent& event) {
  event.Skip();  // the tabbed client makes the page's child active in its own handler
  CallAfter(&CMainFrame::UpdateFrameTitle);
}

void CMainFrame::UpdateFrameTitle() {
  // The caption names the active view after the program, as "Lumvia_V2.0.6 - Spectrum View".
  wxString title = ToWx(m_strBaseTitle);
  if (wxView* view = GetActiveView(); view && view->GetDocument())
    title += " - " + view->GetDocument()->GetUserReadableName();
  if (GetTitle() != title) SetTitle(title);
}

// ---- shutdown ---------------------------------------------------------------------------------

void CMainFrame::OnClose(wxCloseEvent& event) {
  // The document machinery has already closed every view (each gave back its number) and
  // deleted the templates with the documents.
  m_app.m_pViewTemplates.fill(nullptr);
  ShutDown();
  event.Skip();  // the frame classes below close what is left and destroy the window
}

void CMainFrame::ShutDown() {
  if (m_bShutDown) return;
  m_bShutDown = true;
  m_timerOpenView.Stop();
  m_timerProgress.Stop();
  m_timerConnection.Stop();
  // A save that waits saves nothing; its connection goes below.
  m_settledSave.Cancel();
  m_app.WorkspaceState().Write(kPerspectiveKey, m_auiManager.SavePerspective());
  // An opener of the user manual that still runs (one that hangs) ends with the program.
  EndDesktopOpener();

  // The device manager closes the device; the acquisition thread then idles until it sees Quit.
  if (m_devManager) m_devManager->CloseDevice();
  SaveSettings();
  StopAcquisition();
  // Only now may the connection go: the window (and the connection in it) is deleted after this
  // handler, and the store with the frame after that.
  if (m_devManager) {
    m_devManager->Destroy();
    m_devManager = nullptr;
  }
}

// ---- timers -----------------------------------------------------------------------------------

void CMainFrame::OnTimer(wxTimerEvent& event) {
  switch (event.GetId()) {
    case kTimerOpenView:
      OpenFirstView();
      break;
    case kTimerProgress:
      UpdateProgressIndicator();
      if (m_wndSettingView) m_settings.m_bHideControlPane = m_wndSettingView->IsAutoHidden() ? 1 : 0;
      break;
    case kTimerConnection:
      UpdateConnectionIndicator();
      break;
    default:
      event.Skip();
      break;
  }
}

void CMainFrame::OpenFirstView() {
  m_timerOpenView.Stop();
  (void)OpenView(ViewTemplate::Spectrum, MeasureKind::Spectrum);
  m_wndSettingView->WidenTo(m_wndSettingView->GetControlPanel().m_nMinWidth);
  m_auiManager.Update();
}

void CMainFrame::UpdateProgressIndicator() {
  if (!m_hAcqThread || !m_wndSettingView) return;
  const AcquisitionSettings& settings = m_wndSettingView->GetControlPanel().m_settings;
  const auto nowMs = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  const ProgressTick tick = m_progress.Tick(nowMs, settings.nIntegrationTime, settings.nAverage,
                                            [this] { return m_hAcqThread->TakeNewData(); });
  if (tick.paneChange == StatusPaneChange::ShowProgress) m_wndStatusBar->ShowProgressPane(true);
  if (tick.paneChange == StatusPaneChange::HideProgress) m_wndStatusBar->ShowProgressPane(false);
  if (tick.repaint) Refresh();
  if (tick.progress) m_wndStatusBar->SetProgress(*tick.progress);
}

void CMainFrame::UpdateConnectionIndicator() {
  const bool connected = IsConnected();
  // A new connection: the control panel shows what the device now runs with.
  if (connected && !m_bWasConnected && m_devManager && m_wndSettingView)
    m_wndSettingView->GetControlPanel().AdoptConnectionSettings(m_devManager->Connection());
  m_bWasConnected = connected;
  const ConnectionIndication shown = m_connectionIndicator.Tick(connected);
  m_wndStatusBar->ShowConnection(shown.icon, LoadResString(shown.paneTextId));
  if (shown.messageTextId) m_wndStatusBar->SetMessage(LoadResString(*shown.messageTextId));
  AdjustWindowOnce();
}

void CMainFrame::AdjustWindowOnce() {
  if (m_bWindowAdjusted) return;
  const WindowShowState state = IsIconized()    ? WindowShowState::Minimised
                                : IsMaximized() ? WindowShowState::Maximised
                                                : WindowShowState::Restored;
  const wxRect rect = GetRect();
  const auto moved =
      AdjustedWindowRect(state, {rect.x, rect.y, rect.width, rect.height}, wxGetClientDisplayRect().GetHeight());
  if (!moved) return;
  SetSize(moved->x, moved->y, moved->width, moved->height);
  m_bWindowAdjusted = 1;
}

// ---- frame commands ---------------------------------------------------------------------------

void CMainFrame::OnDeviceChange() {
  if (m_devManager) m_devManager->RequestRescan();
}

CDevManager* CMainFrame::NewDevManager() {
  // A device in the Trigger Output mode gets the control panel's pulses when it is connected.
  return new CDevManager(this, m_app.RunLog(), m_store, [this] { return Acquisition(); });
}

void CMainFrame::OnDeviceManager(wxCommandEvent&) {
  if (!m_devManager) m_devManager = NewDevManager();
  m_devManager->Show();
  m_devManager->Raise();
}

void CMainFrame::OnViewMeasureToolbar(wxCommandEvent&) {
  ToggleToolbars(m_auiManager, ToggleMeasureToolbar);
}

void CMainFrame::OnViewControlToolbar(wxCommandEvent&) {
  ToggleToolbars(m_auiManager, ToggleViewToolbar);
}

void CMainFrame::OnApplicationLook(int look) {
  // The visual styles are the GTK theme's here: the number is kept and stored, nothing else.
  wxBusyCursor wait;
  m_nAppLook = look;
  m_app.WorkspaceState().Write(kAppLookKey, static_cast<long>(look));
  Refresh();
}

void CMainFrame::OnApplicationLookCommand(wxCommandEvent& event) {
  OnApplicationLook(event.GetId() - kAppLookCommandBase);
}

void CMainFrame::OnRun(wxCommandEvent&) {
  m_nRunState.ApplyCommand(RunCommand::Run);
}

void CMainFrame::OnPause(wxCommandEvent&) {
  m_nRunState.ApplyCommand(RunCommand::Pause);
}

void CMainFrame::OnSingleStep(wxCommandEvent&) {
  m_nRunState.ApplyCommand(RunCommand::SingleStep);
}

const CSpectrometer& CMainFrame::Connection() const {
  return m_devManager->Connection();
}

CSpectrometer& CMainFrame::Connection() {
  return m_devManager->Connection();
}

const AcquisitionSettings& CMainFrame::Acquisition() const {
  return m_wndSettingView->GetControlPanel().m_settings;
}

void CMainFrame::SetPanelValues(const AcquisitionSettings& values) {
  m_wndSettingView->GetControlPanel().SetPanelValues(values);
}

const std::filesystem::path& CMainFrame::ConfigIni() const {
  return m_app.Profile().configIni;
}

const std::wstring& CMainFrame::RecordDir() const {
  return m_app.m_strRecordDir;
}

ILogSink& CMainFrame::RunLog() {
  return m_app.RunLog();
}

std::vector<int>& CMainFrame::ViewNumbers(MeasureKind kind) {
  return m_avViewNumbers[static_cast<size_t>(ToInt(kind))];
}

bool CMainFrame::IsAbsIrradianceViewOpen() const {
  // The view of an irradiance calibration holds no number of its kind: the views are counted.
  return NewestView<CAbsIrradianceView>(GetDocumentManager()) != nullptr;
}

bool CMainFrame::IsViewTabActive(const std::wstring& title) const {
  // A view is visible when its tab is the active page of its own tab group: a power view and the
  // absolute-irradiance view beside it both redraw. Every view asks at each of its update ticks,
  // so the pages are compared in place rather than through a list of labels.
  wxAuiNotebook* notebook = GetNotebook();
  if (!notebook) return false;
  const wxString wanted = ToWx(title);
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
    if (notebook->GetPageText(i) != wanted) continue;
    if (IsActiveInItsTabGroup(*notebook, i)) return true;
  }
  return false;
}

void CMainFrame::StopAcquisition() {
  // Quit, then wait until the thread has left its loop: after this nothing reads the device or
  // writes the store.
  if (m_hAcqThread)
    m_hAcqThread->Stop();
  else
    m_nRunState.Set(RunState::Quit);
}

void CMainFrame::OnExit(wxCommandEvent&) {
  Close();
}

void CMainFrame::OnNothing(wxCommandEvent&) {}

void CMainFrame::OnNewMeasurement(wxCommandEvent&) {
  int colorSource = m_nColorSource;
  if (!RunNewMeasurementChooser(colorSource)) return;
  OpenMeasurementViews(m_nPendingKind, colorSource);
}

bool CMainFrame::RunNewMeasurementChooser(int& colorSource) {
  // What an earlier, cancelled set-up made is not this one's.
  m_setupCalibration.reset();
  CCreateNewMeas chooser(*this, this);
  (void)chooser.ShowModal();
  if (!chooser.m_bCreated) return false;
  colorSource = static_cast<int>(chooser.m_nColorSource);
  return true;
}

bool CMainFrame::RunSetupWizard(MeasureKind kind) {
  if (!HasSetupWizard(kind)) return false;
  return RunConcentrationSetup(*this, this) == wxID_OK;
}
// The coefficients of the connected device, read and (in one language) written.
void CMainFrame::OnWavelengthCalibrateInfo(wxCommandEvent&) {
  if (!m_devManager) return;
  CWaveCal dialog(this, m_devManager->Connection());
  dialog.ShowModal();
}

void CMainFrame::OnOpenSpectrumView(wxCommandEvent&) {
  (void)OpenView(ViewTemplate::Spectrum, MeasureKind::Spectrum);
}
void CMainFrame::OnOpenTransmissivityView(wxCommandEvent&) {
  (void)OpenView(ViewTemplate::Transmission, MeasureKind::Transmissivity);
}
void CMainFrame::OnOpenReflectivityView(wxCommandEvent&) {
  (void)OpenView(ViewTemplate::Reflectivity, MeasureKind::Reflectivity);
}
void CMainFrame::OnOpenAbsorbanceView(wxCommandEvent&) {
  (void)OpenView(ViewTemplate::Absorptivity, MeasureKind::Absorbance);
}

// ---- command states ---------------------------------------------------------------------------

void CMainFrame::OnUpdateFrameCommand(wxUpdateUIEvent& event) {
  const int id = event.GetId();
  FrameCommandInputs inputs{IsConnected(), RunCommandId(m_nRunState.GetLastCommand()),
                            IsToolbarShown(m_wndMeasureToolBar), IsToolbarShown(m_wndViewToolBar)};
  if (id == ID_IMPORT_DATA)
    if (const auto* view = dynamic_cast<const CBaseView*>(GetActiveView()))
      inputs.importable = IsImportableDataType(view->m_nDataType);
  const CommandUiState state = FrameCommandState(id, inputs);
  if (state.enable) event.Enable(*state.enable);
  // Only items made as check items take a check mark (the others could never show one).
  if (state.check && IsCheckableCommand(id)) event.Check(*state.check);
  if (id == ID_APP_ABOUT) {
    if (m_strAboutText.empty() && GetMenuBar())
      m_strAboutText = AboutMenuText(FromWx(GetMenuBar()->GetLabel(ID_APP_ABOUT)), m_app.m_strAppName);
    if (!m_strAboutText.empty()) event.SetText(ToWx(m_strAboutText));
  }
}

void CMainFrame::OnUpdateToolbarTool(wxUpdateUIEvent& event) {
  // A toolbar asks for the state of each of its tools at every idle time (after every refresh
  // tick of a view). Travelling up, each request would first pass the active page, its view, its
  // document and the document manager, none of which sets a frame command's state: the frame's
  // own handler answers at once. Any other id travels on as usual.
  if (IsFrameUpdateCommand(event.GetId()))
    OnUpdateFrameCommand(event);
  else
    event.Skip();
}

void CMainFrame::OnUpdateRamanShift(wxUpdateUIEvent& event) {
  // The Raman shift needs the Raman view's incident wavelength; without a view the item stays as is.
  std::optional<MeasureKind> kind;
  if (auto* view = dynamic_cast<CBaseView*>(GetActiveView())) kind = view->m_nKind;
  if (const std::optional<bool> enabled = RamanShiftEnabled(kind)) event.Enable(*enabled);
}

void CMainFrame::OnUpdateApplicationLook(wxUpdateUIEvent& event) {
  event.Check(event.GetId() - kAppLookCommandBase == m_nAppLook);
}

// ---- layout events ----------------------------------------------------------------------------

void CMainFrame::OnFramePaint(wxPaintEvent& event) {
  // A repaint of a view (a live chart redraws twenty times a second) reaches the frame too, but
  // only with the view's area, which the tabbed client covers and the layout manager does not
  // draw: such a paint ends here. Any other goes on to the layout manager.
  if (IsRepaintInside(*this, GetClientWindow())) return;
  event.Skip();
}

void CMainFrame::OnTabsPaint(wxPaintEvent& event) {
  // The same for the tabbed client, whose own layout manager draws the tab groups' borders
  // around the pages.
  wxAuiNotebook* notebook = GetNotebook();
  for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
    if (IsRepaintInside(*notebook, notebook->GetPage(i))) return;
  event.Skip();
}

void CMainFrame::OnPaneButton(wxAuiManagerEvent& event) {
  // The settings pane's pin switches its auto-hide; every other button keeps its usual meaning.
  if (event.GetButton() == wxAUI_BUTTON_PIN && event.GetPane() && event.GetPane()->window == m_wndSettingView) {
    m_wndSettingView->OnPinButton();
    return;
  }
  event.Skip();
}
