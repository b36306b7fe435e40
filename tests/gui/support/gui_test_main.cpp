// The main function of window-test programs: a plain wxApp, wx asserts reported as test
// failures, the unexpected-dialog guard, then every test.

#include <clocale>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/gui/support/gui_test.h"

namespace {

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);  // wx log messages never become dialogs here
    return true;
  }
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override {
    ADD_FAILURE_AT(wxString(file).utf8_string().c_str(), line)
        << "wx assert in " << wxString(func).utf8_string() << ": " << wxString(cond).utf8_string() << " "
        << wxString(msg).utf8_string();
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  testing::InitGoogleTest(&argc, argv);
  if (!wxEntryStart(argc, argv)) return 1;
  if (!wxTheApp->CallOnInit()) return 1;
  InstallUnexpectedDialogGuard();
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
