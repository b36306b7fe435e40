#pragma once

#include <wx/frame.h>

class CLumviaApp;

// The main window of Lumvia. It shows the application name and version in its title and ends
// the program when it is closed.
class CMainFrame : public wxFrame {
 public:
  explicit CMainFrame(CLumviaApp& app);

  // Creates the window; false when it cannot be made.
  bool Create();

 private:
  CLumviaApp& m_app;
};
