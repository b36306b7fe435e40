#include "shell/desktop_opener.h"

#include <utility>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace {

constexpr const wchar_t* kOpenerProgram = L"xdg-open";

DesktopOpener& Current() {
  static DesktopOpener opener;
  return opener;
}

class COpenerProcess;

// The desktop's opener while it runs (wx owns its object until its end), or none.
COpenerProcess* g_running = nullptr;

// The opener's process: tells `done` its exit status when it ends and then goes (a process
// started without waiting deletes its own object).
class COpenerProcess final : public wxProcess {
 public:
  explicit COpenerProcess(DesktopOpenDone done) : m_done(std::move(done)) {}

  // Ends the opener, telling no one: only the opener itself, not what it started (the viewer
  // that shows the file is the user's).
  void End() {
    m_done = nullptr;
    (void)wxProcess::Kill(static_cast<int>(GetPid()), wxSIGTERM, wxKILL_NOCHILDREN);
  }

  void OnTerminate(int, int status) override {
    if (g_running == this) g_running = nullptr;
    const DesktopOpenDone done = std::move(m_done);
    delete this;
    // wx hears of the end through its signal handling, the same that hands SIGTERM and SIGINT
    // over: a box shown from here would keep those from being handled until it closed. The
    // caller hears after the pending events instead.
    if (done && wxTheApp) wxTheApp->CallAfter([done, opened = status == 0] { done(opened); });
  }

 private:
  DesktopOpenDone m_done;
};

}  // namespace

void OpenWithDesktop(const wxString& file, DesktopOpenDone done) {
  const DesktopOpener& opener = Current();
  if (opener)
    opener(file, std::move(done));
  else
    OpenWithDesktopOpener(file, std::move(done));
}

void OpenWithDesktopOpener(const wxString& file, DesktopOpenDone done) {
  // One at a time: an opener that hangs would otherwise be joined by one more at every click.
  if (g_running) return;
  // The program is looked up on the PATH; one that cannot be run ends at once with a status of
  // its own.
  const wxString program(kOpenerProgram);
  const wchar_t* const argv[] = {program.wc_str(), file.wc_str(), nullptr};
  auto* process = new COpenerProcess(done);
  long pid = 0;
  {
    wxLogNull noLog;  // the caller tells the user
    pid = wxExecute(argv, wxEXEC_ASYNC, process);
  }
  if (pid == 0) {
    // Not started: wx never calls the process object back.
    delete process;
    if (done) done(false);
    return;
  }
  g_running = process;
}

void EndDesktopOpener() {
  if (COpenerProcess* running = std::exchange(g_running, nullptr)) running->End();
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
  return std::exchange(Current(), std::move(opener));
}
