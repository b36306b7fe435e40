#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <wx/app.h>

#include "platform/base/run_log.h"
#include "shell/model/app_profile.h"
#include "views/model/view_template.h"

class wxDocManager;
class wxDocTemplate;
class wxFileConfig;
class wxSingleInstanceChecker;
class wxTimer;

// The application object: prepares the language, the data folder with its Record folder (and
// the default branding files it lacks), the settings paths, the branding texts, the run log, the
// single-instance guard and the ten document templates, then creates and shows the main frame.
// At exit it wipes the saved window layout when this instance owns the single-instance guard.
// Lives on the user-interface thread; WriteRunLog may be called from any thread.
class CLumviaApp : public wxApp {
 public:
  CLumviaApp();
  ~CLumviaApp() override;

  // overrides
  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;
  void OnUnhandledException() override;

  // Appends one line to the run log (printf-style template, see wformat.h); always 1.
  template <typename... Args>
  int WriteRunLog(int level, std::wstring_view format, const Args&... args) {
    return m_runLog.WriteF(level, format, args...);
  }
  CRunLog& RunLog() { return m_runLog; }

  // The saved window layout, toolbar state, look and recent files (a file in the data folder).
  wxFileConfig& WorkspaceState();
  void WipeWorkspaceState();

  const AppProfile& Profile() const { return m_profile; }
  // Why the data folder cannot be written (an empty code when it can), as found at start-up.
  const std::error_code& DataFolderError() const { return m_dataFolderError; }
  // Makes the data folder and its Record folder again when they are missing (removed while the
  // program runs), so a save lands there, and with the data folder the single-instance lock in
  // it; what it made goes into the run log.
  void RemakeDataFolders();
  // Set by the first SIGTERM or SIGINT: the program ends as soon as it can.
  bool IsTerminationRequested() const { return m_bTerminationRequested; }
  // What SIGTERM and SIGINT do (wx hands them over in the event loop, also inside a modal
  // dialog's): the first one ends every modal dialog and then closes the main window, once; any
  // later one changes nothing, so the close under way ends the program as after one signal.
  void OnTerminationSignal();

  // The document manager that owns the ten view templates.
  wxDocManager* DocManager() const { return m_docManager.get(); }
  // Registers the ten view templates when the manager holds none: at start-up, and again for a
  // new main frame after an earlier one has closed (closing the frame deletes the templates with
  // the documents).
  void RegisterViewTemplates();

  // The About box (the Help menu's About command, which reaches the application).
  void OnAppAbout(wxCommandEvent& event);

  // Members the other windows read, as set during start-up.
  std::wstring m_strVersion;
  std::wstring m_strDataDir;
  std::wstring m_strConfigIni;
  std::wstring m_strRecordDir;
  int m_wLangId = 1033;
  int m_nLanguage = 0;
  std::wstring m_strAppName;
  std::wstring m_strEmail;
  std::wstring m_strWebsiteText;
  std::wstring m_strWebsiteUrl;
  std::wstring m_strAppIconFile;
  std::wstring m_strStartPage;
  std::wstring m_strAboutBmp;
  std::wstring m_strAboutIcon;
  std::wstring m_strResIni;
  // One template per view class, in ViewTemplate order.
  std::array<wxDocTemplate*, kViewTemplateCount> m_pViewTemplates{};

 protected:
  // The start-up steps that need no window and no guard: the profile, the data folders, the run
  // log, the interface language, the image handlers and the program's images, and the document
  // templates. (Window-test programs that build the main frame themselves run these.)
  void PrepareSession();

 private:
  bool StartUp();
  // Copies the program folder's default branding files the data folder's res folder lacks and
  // logs what it copied and what it could not; true when it copied any.
  bool InstallDefaultBrandingFiles();
  bool RefuseSecondInstance();
  // Makes the single-instance lock again in a data folder made again (the lock file went with
  // the folder); without it a second instance would start, and the exit would find no file to
  // remove.
  void RemakeInstanceGuard();
  // Ends every modal dialog and closes the main window once no modal loop runs any more (looking
  // again every few milliseconds until then); without any window left the main loop ends.
  void EndSessionAfterModalDialogs();
  // The one box of what keeps this session from working as usual (application name, data
  // folder, lock), when there is any.
  void ShowStartUpNotes();
  // Removes the temporary files an interrupted settings or record save left in the data and
  // Record folders (this instance owns the single-instance guard by then).
  void RemoveStaleTemporaryFiles();
  void InstallSignalHandlers();
  void CloseWorkspaceState();

  AppProfile m_profile;
  CRunLog m_runLog;
  std::unique_ptr<wxSingleInstanceChecker> m_instanceChecker;
  bool m_bOwnsInstanceGuard = false;
  // Why the lock file could not be made, when it could not (the session runs without the lock).
  std::optional<std::error_code> m_instanceGuardError;
  std::error_code m_dataFolderError;
  bool m_bTerminationRequested = false;
  std::unique_ptr<wxTimer> m_terminationTimer;
  bool m_bWorkspaceTouched = false;
  std::unique_ptr<wxFileConfig> m_workspace;
  // Declared last: it goes first, before the profile and the run log its views may still use.
  std::unique_ptr<wxDocManager> m_docManager;
};

wxDECLARE_APP(CLumviaApp);
