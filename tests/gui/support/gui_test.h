#pragma once

// Support for window tests: dialog answering that reports to GoogleTest and never blocks,
// bounded event-loop runs, and screenshots.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#define wxTEST_DIALOG_HOOK_CLASS GuiTestHook
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/image.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

class wxRadioButton;
class wxTextCtrl;

// The wxTEST_DIALOG hook: failures become test failures, and a dialog that was not expected is
// answered with Cancel instead of being shown (which would block a headless run).
class GuiTestHook : public wxTestingModalHook {
 public:
  GuiTestHook(const char* file, int line, const char* func)
      : wxTestingModalHook(file, line, func), m_file(file), m_line(line) {}

 protected:
  int Enter(wxDialog* dialog) override {
    const int result = wxTestingModalHook::Enter(dialog);
    return result == wxID_NONE ? wxID_CANCEL : result;
  }
  void ReportFailure(const wxString& message) override {
    ADD_FAILURE_AT(m_file ? m_file : __FILE__, m_line) << message.utf8_string();
  }

 private:
  const char* m_file;
  int m_line;
};

// Installs the program-wide guard: any modal dialog shown outside wxTEST_DIALOG fails the test
// and is answered with Cancel. Called by the test main.
void InstallUnexpectedDialogGuard();

// While it lives, the guard lets the dialogs that `wanted` picks run for real (a test then drives
// them from inside their modal loop, for example with CallAfter); every other dialog is still
// refused.
class AllowRealModalDialogs {
 public:
  explicit AllowRealModalDialogs(std::function<bool(wxDialog*)> wanted);
  ~AllowRealModalDialogs();
  AllowRealModalDialogs(const AllowRealModalDialogs&) = delete;
  AllowRealModalDialogs& operator=(const AllowRealModalDialogs&) = delete;

 private:
  std::function<bool(wxDialog*)> m_previous;
};

// Reports a failed wx assert as a test failure at the assert's place (the test apps'
// OnAssertFailure).
void ReportWxAssert(const wxChar* file, int line, const wxChar* func, const wxChar* cond, const wxChar* msg);

// Starts wx, initialises the application, installs the unexpected-dialog guard, runs every test
// and ends wx; returns the tests' result (1 when wx or the application does not start). GoogleTest
// is initialised before.
int RunGuiTests(int argc, char** argv);

// Runs the event loop for the given time, so timers fire and events are delivered.
void RunEventLoopFor(std::chrono::milliseconds duration);

// Runs the event loop until `done` returns true (checked every 10 ms) or the timeout passes.
bool RunEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// The newest open view of class View, shown or not; nullptr when none is open.
template <class View>
View* NewestView(const wxDocManager& documents) {
  View* newest = nullptr;
  for (wxDocument* doc : documents.GetDocumentsVector())
    for (wxView* view : doc->GetViewsVector())
      if (auto* found = dynamic_cast<View*>(view)) newest = found;
  return newest;
}

// The modal dialog of type Dialog being shown, or nullptr.
template <class Dialog>
Dialog* ShownModal() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) return dialog;
  return nullptr;
}

// Clicks a button of a window the way the user does: a button event from the button itself.
// False when the window has no button of that id.
bool ClickButton(wxWindow* parent, int id);

// Clicks the button once it is enabled, as a user waits for it (a dialog may set its buttons
// only after the events its last step posted, later on a slow machine). False when there is no
// such button or it stayed disabled for the whole timeout.
bool ClickWhenEnabled(wxWindow* parent, int id, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Handles at once the events posted so far (CallAfter, QueueEvent) and those they post in turn, so
// that a state a posted event sets is there afterwards.
void HandlePostedEvents();

// Runs the event loop until the input simulated so far (wxUIActionSimulator, which returns once
// the X server has taken it) has reached the windows and their handlers have run, then handles
// the events those posted: what a click, a move or a key leads to is there afterwards, however
// loaded the machine. False when it was not handled within the timeout.
bool HandleSimulatedInput(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Clicks into the edit, selects its text and types `text`, as the user does; no Return.
void TypeInto(wxTextCtrl* edit, const char* text);

// A click with the mouse in the middle of the window.
void ClickOn(wxWindow* window);

// Chooses a radio button as a click on it does: it becomes the chosen button of its group and its
// wxEVT_RADIOBUTTON event goes through the window's handlers. A missing button is a failure.
void ChooseRadioButton(wxRadioButton* radio);

// Where tests leave screenshots: $LUMVIA_TEST_ARTIFACTS (build/artifacts under CTest).
std::filesystem::path ArtifactPath(std::string_view fileName);

// Renders the window (with its children, native controls included) into a PNG file.
bool SaveWindowScreenshot(wxWindow* window, const std::filesystem::path& file);

// The window's client pixels as the display shows them (read back from the X server), not as
// the window would draw them now; not OK when they cannot be read.
wxImage WindowPixelsOnScreen(wxWindow* window);
