/*
 * Starts, commands and closes the program's main frame for the window tests, all through the
 * application that wxGetApp returns. ResetSettingsFiles is called before StartMainFrame to give
 * the frame default settings and layout, SendFrameCommand routes a command id through the frame's
 * own event handling, and CloseMainFrame waits until the window is really gone.
 */
#include "tests/gui/shell/shell_test_support.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "tests/gui/support/gui_test.h"

using namespace std::chrono_literals;

void ResetSettingsFiles() {
  std::error_code ec;
  std::filesystem::remove(wxGetApp().Profile().configIni, ec);
  wxGetApp().WipeWorkspaceState();
}

CMainFrame* StartMainFrame(const IConnectionState* connection) {
  // The view templates are registered before the frame is built, so the frame can open its first
  // view.
  wxGetApp().RegisterViewTemplates();
  auto* frame = new CMainFrame(wxGetApp(), connection);
  // A frame that fails to build is destroyed and null returned, so the caller never gets a
  // half-built window.
  if (!frame->Create()) {
    ADD_FAILURE() << "the main frame could not be built";
    frame->Destroy();
    return nullptr;
  }
  wxGetApp().SetTopWindow(frame);
  frame->Show();
  // A timeout is reported, but the frame is still returned so the caller can close it.
  if (!RunEventLoopUntil([&] { return frame->GetActiveView() != nullptr; }, 10s))
    ADD_FAILURE() << "the first view did not open";
  return frame;
}

void SendFrameCommand(CMainFrame& frame, int commandId) {
  wxCommandEvent event(wxEVT_MENU, commandId);
  event.SetEventObject(&frame);
  frame.ProcessWindowEvent(event);
}

bool CloseMainFrame(CMainFrame* frame) {
  if (!frame) return false;
  // Close(true) only schedules the window's destruction; the weak reference turns null once the
  // frame is deleted, so the event loop runs until then or 10 s.
  wxWeakRef<wxWindow> alive(frame);
  frame->Close(true);
  return RunEventLoopUntil([&] { return !alive; }, 10s);
}

