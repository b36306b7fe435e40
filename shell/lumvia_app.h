#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <wx/app.h>

#include "platform/base/run_log.h"
#include "shell/model/app_profile.h"

class wxFileConfig;
class wxSingleInstanceChecker;

// The application object: prepares the language, the data folder with its Record folder, the
// settings paths, the branding texts, the run log and the single-instance guard, then creates
// and shows the main frame. At exit it wipes the saved window layout when this instance owns the
// single-instance guard. Lives on the user-interface thread; WriteRunLog may be called from any
// thread.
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

 private:
  bool StartUp();
  bool RefuseSecondInstance();
  void InstallSignalHandlers();
  void CloseWorkspaceState();

  AppProfile m_profile;
  CRunLog m_runLog;
  std::unique_ptr<wxSingleInstanceChecker> m_instanceChecker;
  bool m_bOwnsInstanceGuard = false;
  bool m_bWorkspaceTouched = false;
  std::unique_ptr<wxFileConfig> m_workspace;
};

wxDECLARE_APP(CLumviaApp);
