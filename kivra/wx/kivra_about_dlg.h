#pragma once

#include <wx/dialog.h>

// Kivra's About box: the icon and the program's name and version. Lives on the stack of the
// command that shows it.
class CKivraAboutDlg final : public wxDialog {
 public:
  explicit CKivraAboutDlg(wxWindow* parent);
};
