#include "kivra/wx/kivra_app.h"

#include <clocale>
#include <cstdio>

#include "kivra/kivra_files.h"
#include "kivra/wx/kivra_dlg.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"

bool CKivraApp::OnInit() {
  // wx needs a UTF-8 character type for non-ASCII text; numbers stay in the "C" locale.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // The program takes no command-line arguments, so wxApp's own parsing is not called.
  // Kivra's texts are Simplified Chinese only.
  SetUiLanguage(UiLanguage::SimplifiedChinese);
  return true;
}

int CKivraApp::OnRun() {
  CKivraDlg dialog(nullptr, KivraFiles::ForCurrentUser());
  SetTopWindow(&dialog);
  dialog.ShowModal();
  SetTopWindow(nullptr);
  // The dialog shows a failure only briefly before it closes; the caller sees it here as well.
  if (!dialog.FailureText().empty())
    std::fprintf(stderr, "kivra: %s\n", platform::ToUtf8(dialog.FailureText()).c_str());
  return dialog.ExitCode();
}
