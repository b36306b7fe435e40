#pragma once

#include <wx/app.h>

// Kivra's application object: it runs the dialog modally and ends when the dialog ends, with the
// run's exit code.
class CKivraApp final : public wxApp {
 public:
  bool OnInit() override;
  int OnRun() override;
};
