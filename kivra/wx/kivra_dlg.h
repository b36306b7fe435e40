#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "kivra/device_detection.h"

class wxTextCtrl;

// Kivra's one dialog. Shown, it starts the detection run and drives it with a timer: the tool,
// then the passes over its listing. Its three read-only edits show the command and the paths of
// the listing and of device.ini (or, when the run fails, what went wrong in place of the
// command). When the run ends the dialog closes itself as with OK. OK, Cancel or closing the
// window earlier stops the run. A context menu holds the About item. Lives on the stack of the
// application's OnRun (or of a test).
class CKivraDlg final : public wxDialog {
 public:
  CKivraDlg(wxWindow* parent, const KivraFiles& files, const DetectionTiming& timing = {});
  ~CKivraDlg() override;

  // queries
  const DeviceDetection& Run() const { return m_run; }
  int ExitCode() const { return ExitCodeOf(m_run.Result()); }
  // What went wrong, in the interface language; empty while running, after success or cancel.
  const std::wstring& FailureText() const { return m_failureText; }

  // commands
  // Shows the About box (the context menu's About item).
  void ShowAboutBox();

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnStepTimer(wxTimerEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnAbout(wxCommandEvent& event);

  void StartRun();
  void ScheduleNextStep();
  void OnRunFinished();
  void StopRunAndEnd(int returnCode);
  std::wstring DescribeFailure() const;

  DeviceDetection m_run;
  wxTimer m_stepTimer;
  wxTextCtrl* m_commandEdit = nullptr;
  wxTextCtrl* m_listingEdit = nullptr;
  wxTextCtrl* m_resultEdit = nullptr;
  std::wstring m_failureText;
  bool m_isAboutBoxShown = false;
  bool m_isClosePending = false;

  wxDECLARE_EVENT_TABLE();
};
