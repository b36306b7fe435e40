// The main function of the shell's window tests: the program's own application object with its
// session prepared on a new, empty temporary data folder (the program fills its res folder from
// the program folder's defaults, as at a first start), wx asserts reported as test failures, the
// unexpected-dialog guard, then every test. The tests build and close main frames themselves.

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "shell/lumvia_app.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "tests/support/temp_dir.h"

namespace {

class ShellTestApp final : public CLumviaApp {
 public:
  bool OnInit() override {
    PrepareSession();
    SetExitOnFrameDelete(false);
    return true;
  }
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override {
    ReportWxAssert(file, line, func, cond, msg);
  }
};

wxAppConsole* CreateShellTestApp() { return new ShellTestApp; }
wxAppInitializer theAppInitializer(&CreateShellTestApp);

TempDir* g_dataHome = nullptr;

}  // namespace

CLumviaApp& wxGetApp() { return *static_cast<CLumviaApp*>(wxApp::GetInstance()); }

const std::filesystem::path& TestDataHome() { return g_dataHome->Path(); }

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  testing::InitGoogleTest(&argc, argv);
  TempDir dataHome;
  g_dataHome = &dataHome;
  ScopedEnv xdg("XDG_DATA_HOME", dataHome.Path().string());
  return RunGuiTests(argc, argv);
}
