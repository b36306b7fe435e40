#include "shell/lumvia_app.h"

#include <clocale>
#include <csignal>
#include <system_error>

#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>

#include "platform/base/app_paths.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "shell/about_dialog.h"
#include "shell/command_ids.h"
#include "shell/lumvia_art_provider.h"
#include "shell/main_frame.h"
#include "shell/ui_update_mode.h"
#include "shell/view_templates.h"

namespace {

// The name of the single-instance guard (a lock file in the data folder).
constexpr const wchar_t* kInstanceGuardName = L"TarnwellLumviaAPP";
constexpr const char* kWorkspaceFile = "workspace.ini";

// Runs inside the event loop (wx delivers the signal there): ends an open modal dialog, then
// closes the main window by the same path as the user would, so settings are saved and the run
// log is written.
void OnTerminationSignal(int) {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  }
  if (wxTheApp) {
    if (wxWindow* top = wxTheApp->GetTopWindow())
      top->Close(true);
    else
      wxTheApp->ExitMainLoop();
  }
  wxWakeUpIdle();
}

}  // namespace

CLumviaApp::CLumviaApp() { Bind(wxEVT_MENU, &CLumviaApp::OnAppAbout, this, cmd::ID_APP_ABOUT); }

void CLumviaApp::OnAppAbout(wxCommandEvent&) {
  CAboutDlg dialog(GetTopWindow(), *this);
  dialog.ShowModal();
}

CLumviaApp::~CLumviaApp() = default;

bool CLumviaApp::OnInit() {
  // wx needs a UTF-8 character type for any non-ASCII narrow text; numbers stay "C".
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const bool started = StartUp();
  if (!started) {
    // wx skips OnExit when OnInit fails: undo what was set up by hand.
    if (m_bOwnsInstanceGuard && m_bWorkspaceTouched) WipeWorkspaceState();
    CloseWorkspaceState();
    m_runLog.Flush();
    SetAppMessageBoxLog(nullptr);
  }
  return started;
}

bool CLumviaApp::StartUp() {
  PrepareSession();

  if (RefuseSecondInstance()) return false;
  InstallSignalHandlers();

  // The saved workspace state; a new installation starts once with the default layout.
  if (CheckInstallTime(m_profile.programDir, m_profile.configIni)) WipeWorkspaceState();

  auto* frame = new CMainFrame(*this);
  if (!frame->Create()) {
    frame->Destroy();
    return false;
  }
  SetTopWindow(frame);
  frame->Show();
  WriteRunLog(-1, L"%s V%s started.", m_strAppName, m_strVersion);
  return true;
}

void CLumviaApp::PrepareSession() {
  SetAppName(L"Lumvia");

  // The profile: application name, folders, branding.
  m_profile = LoadAppProfile(platform::ExeFolder(), platform::UserAppDataDir());
  m_strAppName = m_profile.appName;
  SetAppDisplayName(ToWx(m_strAppName));
  m_strDataDir = platform::WideFromPath(m_profile.dataDir);
  m_strRecordDir = platform::WideFromPath(m_profile.recordDir);
  m_strConfigIni = platform::WideFromPath(m_profile.configIni);
  m_strResIni = platform::WideFromPath(m_profile.resIni);
  m_strEmail = m_profile.email;
  m_strWebsiteText = m_profile.websiteText;
  m_strWebsiteUrl = m_profile.websiteUrl;
  m_strAppIconFile = platform::WideFromPath(m_profile.appIconFile);
  m_strStartPage = platform::WideFromPath(m_profile.startPage);
  m_strAboutIcon = platform::WideFromPath(m_profile.aboutIcon);
  m_strAboutBmp = m_profile.aboutBmp.empty() ? std::wstring() : platform::WideFromPath(m_profile.aboutBmp);
  m_strVersion = m_profile.version;

  // Folders and the run log.
  (void)CreateDataFolders(m_profile);
  m_runLog.SetPath(m_profile.runLogPath);
  SetAppMessageBoxLog(&m_runLog);
  if (m_profile.refusedAppName)
    WriteRunLog(-1, L"The application name '%s' in system.ini is not a plain folder name; using '%s'.",
                *m_profile.refusedAppName, m_profile.appName);

  // The interface language, chosen once.
  m_nLanguage = ReadLanguageIndex(m_profile.configIni);
  const UiLanguage language = UiLanguageFromIndex(m_nLanguage);
  SetUiLanguage(language);
  m_wLangId = LanguageIdOf(language);

  // The command line is ignored: the base start-up (which would parse it) is not run.
  wxInitAllImageHandlers();
  // wx's own log messages go to standard error, never into a dialog of their own.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxArtProvider::Push(new CLumviaArtProvider);
  SendUiUpdatesOnlyWhereAsked();

  // The document templates, one per view class; no document is opened at start.
  m_docManager = std::make_unique<wxDocManager>();
  RegisterViewTemplates();
}

void CLumviaApp::RegisterViewTemplates() {
  if (m_docManager && m_docManager->GetTemplates().IsEmpty()) m_pViewTemplates = CreateViewTemplates(*m_docManager);
}

bool CLumviaApp::RefuseSecondInstance() {
  m_instanceChecker = std::make_unique<wxSingleInstanceChecker>();
  const bool created = m_instanceChecker->Create(ToWx(kInstanceGuardName), ToWx(m_strDataDir));
  if (created && !m_instanceChecker->IsAnotherRunning()) {
    m_bOwnsInstanceGuard = true;
    return false;
  }
  m_instanceChecker.reset();
  m_bOwnsInstanceGuard = false;
  // No signal handler yet: this instance holds nothing, so SIGTERM may simply end it.
  StandardMessageBox(nullptr, platform::FormatW(L"A %s program is already running ! ", m_strAppName),
                     wxOK | wxICON_WARNING);
  return true;
}

void CLumviaApp::InstallSignalHandlers() {
  SetSignalHandler(SIGTERM, &OnTerminationSignal);
  SetSignalHandler(SIGINT, &OnTerminationSignal);
}

wxFileConfig& CLumviaApp::WorkspaceState() {
  if (!m_workspace) {
    const auto file = m_profile.dataDir / kWorkspaceFile;
    m_workspace = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxString(file.string()),
                                                 wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
  }
  m_bWorkspaceTouched = true;
  return *m_workspace;
}

void CLumviaApp::WipeWorkspaceState() {
  if (m_workspace) m_workspace->DeleteAll();  // also removes the file
  m_workspace.reset();
  std::error_code ec;
  std::filesystem::remove(m_profile.dataDir / kWorkspaceFile, ec);
}

void CLumviaApp::CloseWorkspaceState() {
  if (m_workspace) m_workspace->Flush();
  m_workspace.reset();
}

int CLumviaApp::OnExit() {
  // The main frame and its views are gone by now; the templates go with their manager.
  m_pViewTemplates = {};
  m_docManager.reset();
  if (m_bOwnsInstanceGuard)
    WipeWorkspaceState();
  else
    CloseWorkspaceState();
  WriteRunLog(-1, L"%s exited.", m_strAppName);
  m_runLog.Flush();
  SetAppMessageBoxLog(nullptr);
  m_instanceChecker.reset();
  return wxApp::OnExit();
}

bool CLumviaApp::OnExceptionInMainLoop() {
  // The program throws nothing of its own; what reaches here comes from a library (for example
  // an exhausted allocation). Log it and carry on rather than lose the session.
  try {
    throw;
  } catch (const std::exception& e) {
    WriteRunLog(-1, L"Unexpected error: %s", std::string(e.what()));
  } catch (...) {
    WriteRunLog(-1, L"Unexpected error.");
  }
  return true;
}

void CLumviaApp::OnUnhandledException() {
  WriteRunLog(-1, L"Unhandled error; the program ends.");
  m_runLog.Flush();
}
