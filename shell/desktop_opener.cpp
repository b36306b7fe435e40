#include "shell/desktop_opener.h"

#include <utility>

#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace {

constexpr const wchar_t* kOpenerProgram = L"xdg-open";

DesktopOpener& Current() {
  static DesktopOpener opener;
  return opener;
}

// The opener's process: tells `done` its exit status when it ends and then goes (a process
// started without waiting deletes its own object).
class COpenerProcess final : public wxProcess {
 public:
  explicit COpenerProcess(DesktopOpenDone done) : m_done(std::move(done)) {}

  void OnTerminate(int, int status) override {
    const DesktopOpenDone done = std::move(m_done);
    delete this;
    if (done) done(status == 0);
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
  }
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
  return std::exchange(Current(), std::move(opener));
}
