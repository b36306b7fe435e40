// The main function of window-test programs: a plain wxApp, wx asserts reported as test
// failures, the unexpected-dialog guard, then every test.

#include <clocale>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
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
    ReportWxAssert(file, line, func, cond, msg);
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  testing::InitGoogleTest(&argc, argv);
  return RunGuiTests(argc, argv);
}
