// The Lumvia program with a driver that opens one modal dialog the way a user does, so that a
// process test can signal the program while that dialog runs. Argument: "chooser", "options", or
// the id of a New Measurement button (its wizard sheet, or the note the chooser shows instead);
// "manual" runs Help, User Manual, and "chooser+manual" or "options+manual" runs it once that
// dialog is open; "none" opens nothing. Once a dialog runs its loop, the run log gets
// "Probe: <dialog class> is open.". SIGUSR1 saves the settings, as a change of a setting does,
// and logs "Probe: the settings were saved.".

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include "shell/command_ids.h"
#include "shell/create_new_meas.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"

namespace {

// A menu command to the main window, as its menu sends it.
void SendToFrame(int command) {
  if (wxWindow* frame = wxTheApp->GetTopWindow()) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
  }
}

// SIGUSR1: the settings saved, as a changed setting saves them.
void OnSaveSignal(int) {
  if (auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow())) {
    frame->SaveSettings();
    static_cast<CLumviaApp*>(wxTheApp)->WriteRunLog(-1, L"Probe: the settings were saved.");
  }
}

// Tells the run log about every modal dialog once its loop runs; in the chooser it presses the
// button of the kind asked for, and from the first dialog it runs User Manual when asked to.
class ProbeHook final : public wxModalDialogHook {
 public:
  ProbeHook(int chooserButton, bool manualInDialog) : m_chooserButton(chooserButton), m_manual(manualInDialog) {}

 protected:
  int Enter(wxDialog* dialog) override {
    wxWeakRef<wxDialog> alive(dialog);
    const std::string name = typeid(*dialog).name();
    const int button = m_chooserButton;
    // The manual from the first dialog, once: its note is the next dialog.
    const bool manual = std::exchange(m_manual, false);
    wxTheApp->CallAfter([alive, name, button, manual] {
      if (!alive) return;
      auto* app = static_cast<CLumviaApp*>(wxTheApp);
      app->WriteRunLog(-1, L"Probe: %s is open.", name);
      if (manual) SendToFrame(cmd::ID_USER_MANUAL);
      if (button == 0 || !dynamic_cast<CCreateNewMeas*>(alive.get())) return;
      if (wxWindow* kind = alive->FindWindow(button)) {
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(kind);
        kind->ProcessWindowEvent(click);
      }
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  int m_chooserButton;
  bool m_manual;
};

class ModalProbeApp final : public CLumviaApp {
 public:
  bool OnInit() override {
    if (!CLumviaApp::OnInit()) return false;
    std::string what = argc > 1 ? std::string(argv[1].utf8_string()) : std::string("chooser");
    constexpr std::string_view kThenManual = "+manual";
    const bool thenManual = what.ends_with(kThenManual);
    if (thenManual) what.resize(what.size() - kThenManual.size());
    SetSignalHandler(SIGUSR1, &OnSaveSignal);
    if (what == "none") return true;
    const bool options = what == "options";
    const bool manual = what == "manual";
    const int button = options || manual || what == "chooser" ? 0 : std::atoi(what.c_str());
    m_hook = new ProbeHook(button, thenManual);
    m_hook->Register();
    // After the start: the frame's first timers have run.
    const int command = manual ? cmd::ID_USER_MANUAL : options ? cmd::ID_OPTIONS : cmd::ID_NEW_MEASUREMENT;
    CallAfter([command] { SendToFrame(command); });
    return true;
  }
  int OnExit() override {
    if (m_hook) m_hook->Unregister();
    delete m_hook;
    m_hook = nullptr;
    return CLumviaApp::OnExit();
  }

 private:
  ProbeHook* m_hook = nullptr;
};

wxAppConsole* CreateProbeApp() { return new ModalProbeApp; }
wxAppInitializer theAppInitializer(&CreateProbeApp);

}  // namespace

CLumviaApp& wxGetApp() { return *static_cast<CLumviaApp*>(wxApp::GetInstance()); }

int main(int argc, char** argv) { return wxEntry(argc, argv); }
