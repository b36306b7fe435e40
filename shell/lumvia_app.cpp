#include "shell/lumvia_app.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <system_error>

#include <wx/artprov.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "platform/base/app_paths.h"
#include "platform/base/atomic_file.h"
#include "platform/base/folder_write_check.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "shell/about_dialog.h"
#include "shell/command_ids.h"
#include "shell/lumvia_art_provider.h"
#include "shell/main_frame.h"
#include "shell/modal_dialogs.h"
#include "shell/model/default_branding.h"
#include "shell/model/start_up_notes.h"
#include "shell/termination_signals.h"
#include "shell/ui_update_mode.h"
#include "shell/view_templates.h"

namespace {

// The name of the single-instance guard (a lock file in the data folder).
constexpr const wchar_t* kInstanceGuardName = L"TarnwellLumviaAPP";
constexpr const char* kWorkspaceFile = "workspace.ini";

// Runs inside the event loop (wx delivers the signal there, also while a modal dialog or a
// native message box runs its own loop): ends every open modal dialog, then, once their loops
// have returned, closes the main window by the same path as the user would, so settings are
// saved and the run log is written. During start-up the request is kept, and the start ends at
// its next step.
void HandleTerminationSignal(int) {
  if (auto* app = dynamic_cast<CLumviaApp*>(wxTheApp)) {
    app->OnTerminationSignal();
  } else if (wxTheApp) {
    EndModalDialogs();
    wxTheApp->ExitMainLoop();
  }
  wxWakeUpIdle();
}

// How often a termination looks again whether the modal loops it ended have returned.
constexpr int kTerminationRetryMs = 20;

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

  // Before the first box: SIGTERM and SIGINT end the program also while a start-up box is open.
  InstallSignalHandlers();
  if (RefuseSecondInstance()) return false;
  RemoveStaleTemporaryFiles();
  ShowStartUpNotes();
  if (m_bTerminationRequested) {
    // Told to end during start-up: the session ends at once, by the normal exit.
    CallAfter([this] { ExitMainLoop(); });
    return true;
  }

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

  // Folders and the run log.
  (void)CreateDataFolders(m_profile);
  m_dataFolderError = platform::FolderWriteError(m_profile.dataDir);
  m_runLog.SetPath(m_profile.runLogPath);
  SetAppMessageBoxLog(&m_runLog);
  // A new or reset data folder gets the program folder's default branding before it is read.
  if (InstallDefaultBrandingFiles()) ReadBranding(m_profile);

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

bool CLumviaApp::InstallDefaultBrandingFiles() {
  const BrandingInstall install = InstallDefaultBranding(m_profile.programDir / "res", m_profile.resDir);
  const std::wstring resDir = platform::WideFromPath(m_profile.resDir);
  if (!install.copied.empty()) {
    std::wstring names;
    for (const std::filesystem::path& file : install.copied)
      names += (names.empty() ? L"" : L", ") + platform::WideFromPath(file);
    WriteRunLog(-1, L"The default branding files %s were copied into %s.", names, resDir);
  }
  for (const auto& [file, error] : install.failed)
    WriteRunLog(-1, L"The default branding file %s could not be copied into %s (%s).", platform::WideFromPath(file),
                resDir, platform::ErrorText(error));
  return !install.copied.empty();
}

void CLumviaApp::RemakeDataFolders() {
  const std::optional<std::filesystem::path> made = RemakeMissingDataFolders(m_profile);
  if (!made) return;
  WriteRunLog(-1, L"The folder %s was missing and has been made again.", platform::WideFromPath(*made));
  if (*made == m_profile.dataDir) RemakeInstanceGuard();
}

void CLumviaApp::RemakeInstanceGuard() {
  // Only the lock this instance made at start: a session that runs without one goes on so.
  if (!m_instanceChecker) return;
  wxLogNull noLog;  // the old lock's file went with the folder: there is none to remove
  m_instanceChecker.reset();
  auto checker = std::make_unique<wxSingleInstanceChecker>();
  if (checker->Create(ToWx(kInstanceGuardName), ToWx(m_strDataDir)) && !checker->IsAnotherRunning())
    m_instanceChecker = std::move(checker);
  else
    WriteRunLog(-1, L"The single-instance lock could not be made again in %s.", m_strDataDir);
}

void CLumviaApp::RegisterViewTemplates() {
  if (m_docManager && m_docManager->GetTemplates().IsEmpty()) m_pViewTemplates = CreateViewTemplates(*m_docManager);
}

bool CLumviaApp::RefuseSecondInstance() {
  m_instanceChecker = std::make_unique<wxSingleInstanceChecker>();
  bool created = false;
  {
    wxLogNull noLog;  // a lock that cannot be made is reported in the start-up notes
    created = m_instanceChecker->Create(ToWx(kInstanceGuardName), ToWx(m_strDataDir));
    if (!created) m_instanceChecker.reset();
  }
  if (!created) {
    // Nothing says another copy runs: this one goes on without the lock, and says why.
    m_bOwnsInstanceGuard = true;
    std::error_code why = m_dataFolderError ? m_dataFolderError : platform::FolderWriteError(m_profile.dataDir);
    m_instanceGuardError = why ? why : std::make_error_code(std::errc::io_error);
    return false;
  }
  if (!m_instanceChecker->IsAnotherRunning()) {
    m_bOwnsInstanceGuard = true;
    return false;
  }
  m_instanceChecker.reset();
  m_bOwnsInstanceGuard = false;
  StandardMessageBox(nullptr, platform::FormatW(L"A %s program is already running ! ", m_strAppName),
                     wxOK | wxICON_WARNING);
  return true;
}

void CLumviaApp::ShowStartUpNotes() {
  StartUpProblems problems;
  problems.appName = m_strAppName;
  problems.refusedAppName = m_profile.refusedAppName;
  problems.dataDir = m_strDataDir;
  problems.dataFolderError = m_dataFolderError;
  problems.lockError = m_instanceGuardError;
  const std::wstring notes = StartUpNotesText(problems);
  if (notes.empty()) return;
  // Into the run log as well, one line a note (kept in memory while the log cannot be written).
  for (size_t start = 0; start < notes.size();) {
    const size_t end = std::min(notes.find(L"\n\n", start), notes.size());
    WriteRunLog(-1, L"%s", notes.substr(start, end - start));
    start = end + 2;
  }
  StandardMessageBox(nullptr, notes, wxOK | wxICON_WARNING);
}

void CLumviaApp::RemoveStaleTemporaryFiles() {
  // Only this instance writes to its folders; what an earlier one killed during a save left
  // there goes.
  for (const std::filesystem::path& folder : {m_profile.dataDir, m_profile.recordDir})
    for (const std::filesystem::path& file : platform::RemoveStaleTemporaryFiles(folder))
      WriteRunLog(-1, L"Removed %s, left by a save that was interrupted.", platform::WideFromPath(file));
}

void CLumviaApp::OnTerminationSignal() {
  // The first signal starts the end; a second one while it runs (Ctrl+C pressed twice) would
  // only close again what is closing.
  if (m_bTerminationRequested) return;
  m_bTerminationRequested = true;
  EndSessionAfterModalDialogs();
}

void CLumviaApp::EndSessionAfterModalDialogs() {
  EndModalDialogs();
  // A dialog lives on the stack of the code that runs it (the chooser in the frame's command,
  // the wizard sheet in the chooser's): the frame, which would destroy it as its child, closes
  // only after every modal loop has returned and that code has finished. A dialog opened
  // meanwhile is ended at the next look.
  if (IsModalLoopRunning()) {
    if (!m_terminationTimer) {
      m_terminationTimer = std::make_unique<wxTimer>();
      m_terminationTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndSessionAfterModalDialogs(); });
    }
    m_terminationTimer->StartOnce(kTerminationRetryMs);
    return;
  }
  if (wxWindow* top = GetTopWindow())
    top->Close(true);
  else if (wxTopLevelWindows.empty())
    ExitMainLoop();
  // Otherwise the last windows are being destroyed: the main loop ends once they are gone, and
  // not before, since they still reach the document manager.
}

void CLumviaApp::InstallSignalHandlers() {
  SetSignalHandler(SIGTERM, &HandleTerminationSignal);
  SetSignalHandler(SIGINT, &HandleTerminationSignal);
  RelayFirstTerminationSignal();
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
  m_terminationTimer.reset();
  // Windows whose destruction is still pending go first: their views reach the document
  // manager as they go.
  DeletePendingObjects();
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
