// The Lumvia program with a driver that opens one modal dialog the way a user does, so that a
// process test can signal the program while that dialog runs. Argument: "chooser", "options", or
// the id of a New Measurement button (its wizard sheet, or the note the chooser shows instead).
// Once the dialog runs its loop, the run log gets "Probe: <dialog class> is open.".

#include <cstdlib>
#include <string>
#include <typeinfo>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include "shell/command_ids.h"
#include "shell/create_new_meas.h"
#include "shell/lumvia_app.h"

namespace {

// Tells the run log about every modal dialog once its loop runs; in the chooser it presses the
// button of the kind asked for.
class ProbeHook final : public wxModalDialogHook {
 public:
  explicit ProbeHook(int chooserButton) : m_chooserButton(chooserButton) {}

 protected:
  int Enter(wxDialog* dialog) override {
    wxWeakRef<wxDialog> alive(dialog);
    const std::string name = typeid(*dialog).name();
    const int button = m_chooserButton;
    wxTheApp->CallAfter([alive, name, button] {
      if (!alive) return;
      auto* app = static_cast<CLumviaApp*>(wxTheApp);
      app->WriteRunLog(-1, L"Probe: %s is open.", name);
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
};

class ModalProbeApp final : public CLumviaApp {
 public:
  bool OnInit() override {
    if (!CLumviaApp::OnInit()) return false;
    const std::string what = argc > 1 ? std::string(argv[1].utf8_string()) : std::string("chooser");
    const bool options = what == "options";
    const int button = options || what == "chooser" ? 0 : std::atoi(what.c_str());
    m_hook = new ProbeHook(button);
    m_hook->Register();
    // After the start: the frame's first timers have run.
    CallAfter([options] {
      if (wxWindow* frame = wxTheApp->GetTopWindow()) {
        wxCommandEvent command(wxEVT_MENU, options ? cmd::ID_OPTIONS : cmd::ID_NEW_MEASUREMENT);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
      }
    });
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
