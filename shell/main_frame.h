#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <wx/defs.h>  // the library's configuration, which the AUI headers test

#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/bmpbndl.h>
#include <wx/docview.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "core/acquisition_thread.h"
#include "core/progress_indicator.h"
#include "core/run_state.h"
#include "core/spectrum_store.h"
#include "shell/frame_panel_host.h"
#include "shell/model/connection_indicator.h"
#include "shell/model/frame_settings.h"
#include "views/model/measure_kind.h"
#include "views/model/view_host.h"
#include "views/model/view_template.h"
#include "views/view_frame_factory.h"
#include "wizards/model/conc_point.h"
#include "wizards/model/wizard_host.h"
#include "wizards/settled_save.h"

class CDesktopAlert;
class CDevManager;
class CLumviaApp;
class CMainStatusBar;
class CSettingView;
class CTWChartCtrl;
class IConnectionState;
class wxAuiManagerEvent;
class wxAuiNotebookEvent;
class wxPaintEvent;
class wxAuiToolBar;

// The main window and the hub of the program: the menu bar, the measure and view-control
// toolbars, the status bar with the connection indicator, the docking "Measurement Setting" pane,
// the tabbed views, the hidden device-manager window, the three timers and the acquisition
// thread, and the display and file settings kept in config.ini. Views, wizard pages and dialogs
// reach it through the application's main window and read or write the public members below.
//
// Made by the application's start-up; Create builds the window in a fixed order. Closing it runs
// the whole shutdown from the close handler: the views, the device manager (which closes the
// device), the settings, then the acquisition thread, before any member goes. User-interface
// thread only, except the atomics the acquisition thread shares.
class CMainFrame final : public wxDocParentFrameAny<wxAuiMDIParentFrame>,
                         public IViewHost,
                         public IWizardHost,
                         public IViewFrameFactory {
 public:
  // Timer ids.
  static constexpr int kTimerOpenView = 1;    // once, 1000 ms after creation: the first view
  static constexpr int kTimerProgress = 2;    // 500 ms: the acquisition progress indicator
  static constexpr int kTimerConnection = 3;  // 1000 ms: the connection indicator
  // No import type forced (the active view's type is used).
  static constexpr int kImportTypeNone = 13;
  // The application look the frame installs at every start, and the stored default.
  static constexpr int kStartAppLook = 215;
  static constexpr int kDefaultAppLook = 216;

  // `connectionState` replaces the device manager as the source of the connection state (tests);
  // it must outlive the frame.
  explicit CMainFrame(CLumviaApp& app, const IConnectionState* connectionState = nullptr);
  ~CMainFrame() override;

  // Builds the window: settings, splash window, menus, toolbars, status bar, settings pane,
  // device manager, timers, acquisition thread, icon, maximised. False ends the start-up.
  [[nodiscard]] bool Create();

  // settings (config.ini)
  void LoadSettings();
  void SaveSettings();
  // Stores the views' background colour, colours the active view and writes BkColor.
  void SetBkColor(ColorRef color);
  // The reflectivity and nonlinearity settings, written to config.ini as soon as they change.
  void SetNoUseWhiteBoard(int value) override;
  void SetNonlinearCorrection(int value);
  FrameSettings& Settings() { return m_settings; }
  const FrameSettings& Settings() const { return m_settings; }

  // queries
  bool IsConnected() const;
  // The view of the active tab, or none.
  wxView* GetActiveView() const;
  int ApplicationLook() const { return m_nAppLook; }
  bool IsToolbarShown(const char* paneName) const;
  bool IsToolbarShown(wxAuiToolBar* toolbar) const;
  CMainStatusBar& StatusBar() const { return *m_wndStatusBar; }
  CSettingView& SettingView() const { return *m_wndSettingView; }
  wxAuiManager& LayoutManager() { return m_auiManager; }

  // commands other parts call
  // Opens a new view through its template: with `numbered`, the kind's next view number first;
  // then the view's background colour. The view opens in the main tab group; a colour or power
  // view then moves into a side group of its own at the right (after the current events, once
  // the page is laid out) when the main group can give one. Returns the view, or none when it
  // could not be made.
  wxView* OpenView(ViewTemplate viewTemplate, MeasureKind kind, bool numbered = true);
  // What New Measurement does once the chooser and its wizard have succeeded: with `pendingKind`
  // as the pending kind (and for colour the chooser's `colorSource`), opens that kind's views or
  // notes "Unknow Application"; then no kind is pending.
  void OpenMeasurementViews(int pendingKind, int colorSource);
  // Shows the small alert that confirms an operation, closing itself after three seconds.
  void ShowDesktopAlert(const std::wstring& text);
  // The alert shown last, while it is open.
  CDesktopAlert* GetDesktopAlert() const;
  // The labels of the active tab of every tab group.
  std::vector<std::wstring> ActiveTabLabels() const;
  // The system's device list changed: the device manager lists the devices again at its next
  // tick. User-interface thread (the device library's change callback posts it with CallAfter).
  void OnDeviceChange();
  // Stores and installs an application look (205 to 219); on this platform the look changes
  // nothing else.
  void OnApplicationLook(int look);

  // IViewHost and IWizardHost: what the views and the wizards reach in the frame
  CSpectrumStore& Store() override { return m_store; }
  const CSpectrometer& Connection() const override;
  CSpectrometer& Connection() override;
  const AcquisitionSettings& Acquisition() const override;
  void SetPanelValues(const AcquisitionSettings& values) override;
  RunState GetRunState() const override { return m_nRunState.Get(); }
  bool IsAcquisitionAsleep() const override { return m_nRunState.Get() == RunState::Pause && m_nRunState.HasWaiter(); }
  void SetRunState(RunState state) override { m_nRunState.Set(state); }
  std::vector<int>& ViewNumbers(MeasureKind kind) override;
  bool IsAbsIrradianceViewOpen() const override;
  bool IsViewTabActive(const std::wstring& title) const override;
  bool IsViewNumberGiven() const override { return m_bViewNumberGiven; }
  unsigned int ViewBackgroundColor() const override { return m_settings.m_crBkColor; }
  bool ShowLegend() const override { return m_settings.m_bShowLegend != 0; }
  const FileSettings& GetFileSettings() const override { return m_settings; }
  // The data-file header of a file of `type` (the device, the acquisition settings, the active
  // view's X unit, the concentration parameters for type 12, the program's name and version);
  // the store's header mode follows the file format. (main_frame_file_commands.cpp)
  std::wstring BuildFileHeader(SpectrumDataType type) override;
  bool ExportCalFile() const override { return m_bExportCalFile != 0; }
  void SetExportCalFile(bool on) override { m_bExportCalFile = on ? 1 : 0; }
  MeasureKind PendingKind() const override { return static_cast<MeasureKind>(m_nPendingKind); }
  void SetPendingKind(MeasureKind kind) override { m_nPendingKind = ToInt(kind); }
  ColorSource GetColorSource() const override { return static_cast<ColorSource>(m_nColorSource); }
  void SetColorSource(ColorSource source) override { m_nColorSource = static_cast<int>(source); }
  const ColorOptions& GetColorOptions() const override { return m_ColorOptions; }
  void SetColorOptions(const ColorOptions& options) override { m_ColorOptions = options; }
  const std::optional<std::wstring>& GetColorCalFile() const override { return m_colorCalFile; }
  void SetColorCalFile(std::optional<std::wstring> file) override { m_colorCalFile = std::move(file); }
  const std::optional<CalibrationFactors>& SetupCalibration() const override { return m_setupCalibration; }
  const std::optional<SpectrumSlot>& SetupBackground() const override { return m_setupBackground; }
  void SetSetupCalibration(std::optional<CalibrationFactors> calibration) override {
    m_setupCalibration = std::move(calibration);
  }
  std::vector<ConcPoint>& ConcPoints() override { return m_vecConcPoints; }
  int NoUseWhiteBoard() const override { return m_settings.m_bNoUseWhiteBoard; }
  const std::filesystem::path& ConfigIni() const override;
  const std::wstring& RecordDir() const override;
  ILogSink& RunLog() override;
  // The set-up pages of a kind run from its view (the concentration view's Setting): true when
  // they were finished. Only the concentration kind has them.
  bool RunSetupWizard(MeasureKind kind) override;
  bool HasSetupWizard(MeasureKind kind) const override { return kind == MeasureKind::Concentration; }

  // IViewFrameFactory: the tab page of a new view
  wxWindow* CreateViewFrame(wxDocument* doc, wxView* view, const wxString& title) override;

  // Every event the frame handles; a command first takes the control panel's typed values.
  bool ProcessEvent(wxEvent& event) override;

  // shared state (the names of the design's hub)
  CRunState m_nRunState;                       // Run at start, with the last run command; the thread reads it
  int m_nPendingKind = 0;                      // MeasureKind chosen in the New Measurement chooser
  int m_nColorSource = 0;                      // ColorSource chosen by the colour wizard
  ColorOptions m_ColorOptions;                 // the last colour options chosen; each new colour view copies them
  std::optional<std::wstring> m_colorCalFile;  // the calibration file the last colour set-up chose to load
  // The irradiance calibration of the set-up being finished, which the views it opens take.
  std::optional<CalibrationFactors> m_setupCalibration;
  std::optional<SpectrumSlot> m_setupBackground;  // with it, when it is an open view's
  std::vector<ConcPoint> m_vecConcPoints;  // the concentration standard curve, in entry order
  std::array<std::vector<int>, kViewNumberListCount> m_avViewNumbers;
  wxBitmapBundle m_hIconConnected;
  wxBitmapBundle m_hIconDisconnected;
  CDevManager* m_devManager = nullptr;  // a child window of the frame, with the connection
  CSpectrumStore m_store;               // the acquisition thread writes it; declared before the thread
  int m_bExportCalFile = 0;
  CSettingView* m_wndSettingView = nullptr;
  wxAuiToolBar* m_wndMeasureToolBar = nullptr;
  wxAuiToolBar* m_wndViewToolBar = nullptr;
  CMainStatusBar* m_wndStatusBar = nullptr;
  // Made in Create once the device manager (with the connection) exists; stopped and joined in
  // the close handler before the connection and the store go.
  std::unique_ptr<CAcquisitionThread> m_hAcqThread;
  int m_nImportType = kImportTypeNone;
  // Runs the print job of a chart's page (title, and the chart's notes); empty: the chart prints on
  // the platform's printer, which its print dialog asks for. Tests put a job of their own.
  std::function<bool(CTWChartCtrl& chart, const std::wstring& title)> m_printJob;
  int m_bWindowAdjusted = 0;

 private:
  // building (the steps of Create)
  bool CreateBars();
  bool CreateSettingPane();
  void SetUpTabs();
  void SetWindowIcon();

  // Tells of a settings write that failed (written false), with the system's reason.
  void NoteSettingsWrite(bool written, const std::error_code& cause);

  // shutdown
  void OnClose(wxCloseEvent& event);
  void ShutDown();

  // timers
  void OnTimer(wxTimerEvent& event);
  void OpenFirstView();
  void UpdateProgressIndicator();
  void StopAcquisition();
  void UpdateConnectionIndicator();
  void AdjustWindowOnce();

  // frame commands
  // The device-manager window with the frame's store, run log and control-panel settings.
  CDevManager* NewDevManager();
  void OnDeviceManager(wxCommandEvent& event);
  void OnViewMeasureToolbar(wxCommandEvent& event);
  void OnViewControlToolbar(wxCommandEvent& event);
  void OnApplicationLookCommand(wxCommandEvent& event);
  void OnRun(wxCommandEvent& event);
  void OnPause(wxCommandEvent& event);
  void OnSingleStep(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnNothing(wxCommandEvent& event);
  // the measurement and file commands
  void OnNewMeasurement(wxCommandEvent& event);
  void OnSaveBackground(wxCommandEvent& event);
  void OnSaveReference(wxCommandEvent& event);
  void OnWavelengthCalibrateInfo(wxCommandEvent& event);
  void OnImportData(wxCommandEvent& event);
  void OnExportData(wxCommandEvent& event);
  // Save Background and Save Reference: the store's save, the renewed reference of the view in
  // front (Save Reference only), its message, and the files of the record folder.
  // (main_frame_file_commands.cpp)
  void SaveRecordSpectrum(bool background);
  // SaveRecordSpectrum once the store holds a spectrum measured wholly under the settings in
  // force (a value just typed into the control panel changes them); without one coming, a "Note"
  // says why and nothing is saved. A command while one waits does nothing.
  void SaveWhenSettled(bool background);
  // the shell dialogs' commands (main_frame_dialog_commands.cpp)
  void OnRecordManager(wxCommandEvent& event);
  void OnFilePrint(wxCommandEvent& event);
  void OnFilePrintDirect(wxCommandEvent& event);
  void OnFilePrintPreview(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnUserManual(wxCommandEvent& event);
  // The chart of the active view, or none.
  CTWChartCtrl* ActiveChart() const;
  void OnOpenSpectrumView(wxCommandEvent& event);
  void OnOpenTransmissivityView(wxCommandEvent& event);
  void OnOpenReflectivityView(wxCommandEvent& event);
  void OnOpenAbsorbanceView(wxCommandEvent& event);

  // view commands (main_frame_view_commands.cpp)
  void OnRecover(wxCommandEvent& event);
  void OnZoomXRange(wxCommandEvent& event);
  void OnZoomYRange(wxCommandEvent& event);
  void OnBestXAxis(wxCommandEvent& event);
  void OnBestYAxis(wxCommandEvent& event);
  void OnZoomIn(wxCommandEvent& event);
  void OnZoomOut(wxCommandEvent& event);
  void OnSelectZoom(wxCommandEvent& event);
  void OnCoordinateSetting(wxCommandEvent& event);
  void OnAddTableView(wxCommandEvent& event);
  void OnXAxisUnit(wxCommandEvent& event);
  void OnXAxisInverted(wxCommandEvent& event);
  // The chooser with its wizard (true when it succeeded and a kind is pending).
  bool RunNewMeasurementChooser(int& colorSource);
  // Makes the tab group a new view of the template belongs in the notebook's current one (the
  // main group, or for a colour or power view the rightmost side group when the main group is too
  // narrow to give one); true when the view is to move into a side group of its own.
  bool SelectTabGroupFor(ViewTemplate viewTemplate);
  // Puts the page into a tab group of its own at the right of its group, which shows `keepShown`
  // (when it is one of its pages) as its visible page.
  void MakeSideTabGroup(const wxWeakRef<wxWindow>& page, const wxWeakRef<wxWindow>& keepShown);
  // Makes the next tab's view active, wrapping round.
  void ActivateNextView();
  // The chart commands' search for a visible view with a curve when the active one has none.
  void EnsureDataViewActive();

  // command states
  void OnUpdateFrameCommand(wxUpdateUIEvent& event);
  void OnUpdateToolbarTool(wxUpdateUIEvent& event);
  void OnUpdateRamanShift(wxUpdateUIEvent& event);
  void OnUpdateApplicationLook(wxUpdateUIEvent& event);

  // layout events
  void OnFramePaint(wxPaintEvent& event);
  void OnTabsPaint(wxPaintEvent& event);
  void OnPaneButton(wxAuiManagerEvent& event);
  void OnTabChanged(wxAuiNotebookEvent& event);
  void UpdateFrameTitle();

  CLumviaApp& m_app;
  const IConnectionState* m_pConnectionOverride;
  CFramePanelHost m_panelHost;  // what the control panel reaches of the frame
  FrameSettings m_settings;
  int m_nAppLook = kDefaultAppLook;
  std::wstring m_strBaseTitle;
  std::wstring m_strAboutText;     // the About item's text, made once
  bool m_bViewNumberGiven = true;  // the view being made got a number of its own
  // Per kind, the numbers shown by open views that hold none of their own (the irradiance
  // calibration's view): no other view of the kind is given them while those views are open.
  std::array<std::vector<int>, kViewNumberListCount> m_avBorrowedNumbers;
  CConnectionIndicator m_connectionIndicator;
  CProgressIndicator m_progress;
  bool m_bWasConnected = false;  // the connection state of the previous indicator tick
  bool m_bShutDown = false;
  bool m_bSettingsFailureTold = false;  // the user knows this run's settings are not saved
  wxAuiManager m_auiManager;
  wxTimer m_timerOpenView{this, kTimerOpenView};
  wxTimer m_timerProgress{this, kTimerProgress};
  wxTimer m_timerConnection{this, kTimerConnection};
  CSettledSave m_settledSave;  // the wait of Save Background and Save Reference
  wxWeakRef<CDesktopAlert> m_alert;

  wxDECLARE_EVENT_TABLE();
};
