/*
 * Builds Kivra's dialog and drives a DeviceDetection run with a one-shot timer. OnInitDialog fills
 * the three edits and queues StartRun. StartRun and each timer event advance the run and then call
 * ScheduleNextStep, which either re-arms the timer for the run's next step or hands over to
 * OnRunFinished. OnRunFinished ends the dialog, unless the About box is open; in that case
 * m_isClosePending makes ShowAboutBox end it once the box returns. OK, Cancel and closing the
 * window stop the timer, abort the run and end the dialog.
 */
#include "kivra/wx/kivra_dlg.h"

#include <algorithm>
#include <chrono>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "kivra/wx/kivra_about_dlg.h"
#include "kivra/wx/kivra_icon.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"

namespace {

// The controls of the dialog and the About command of its menu.
constexpr int kIdCommandEdit = 1000;
constexpr int kIdListingEdit = 1001;
constexpr int kIdResultEdit = 1002;
constexpr int kIdAboutCommand = 16;

constexpr int kEditWidthPx = 680;
constexpr int kPaddingPx = 10;
// Ties m_stepTimer to its EVT_TIMER entry in the event table.
constexpr int kStepTimerId = 1;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CKivraDlg, wxDialog)
  EVT_INIT_DIALOG(CKivraDlg::OnInitDialog)
  EVT_TIMER(kStepTimerId, CKivraDlg::OnStepTimer)
  EVT_BUTTON(wxID_OK, CKivraDlg::OnOk)
  EVT_BUTTON(wxID_CANCEL, CKivraDlg::OnCancel)
  EVT_CLOSE(CKivraDlg::OnClose)
  EVT_CONTEXT_MENU(CKivraDlg::OnContextMenu)
  EVT_MENU(kIdAboutCommand, CKivraDlg::OnAbout)
wxEND_EVENT_TABLE()
// clang-format on

CKivraDlg::CKivraDlg(wxWindow* parent, const KivraFiles& files, const DetectionTiming& timing)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_KIVRA_CAPTION))),
      m_run(files, timing),
      m_stepTimer(this, kStepTimerId) {
  // Each edit is read-only, with a fixed width and the default height (-1); the sizer then
  // stretches it to the dialog's width.
  auto makeEdit = [this](int id) {
    auto* edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(kEditWidthPx, -1), wxTE_READONLY);
    return edit;
  };
  m_commandEdit = makeEdit(kIdCommandEdit);
  m_listingEdit = makeEdit(kIdListingEdit);
  m_resultEdit = makeEdit(kIdResultEdit);

  auto* top = new wxBoxSizer(wxVERTICAL);
  // The edits stack as command, listing, result, with padding above each and none below; the
  // button row's wxALL padding closes the last gap.
  for (wxTextCtrl* edit : {m_commandEdit, m_listingEdit, m_resultEdit})
    top->Add(edit, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kPaddingPx);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kPaddingPx);
  SetSizerAndFit(top);
  SetIcons(KivraIcons());
  CentreOnScreen();
}

CKivraDlg::~CKivraDlg() {
  // Stops the timer, so that no step event is delivered to a dialog that is being destroyed.
  m_stepTimer.Stop();
  // A tool still running is ended by the run itself.
}

void CKivraDlg::ShowAboutBox() {
  // OnRunFinished reads this flag, because it must not end the dialog while the modal About box is
  // still open over it.
  m_isAboutBoxShown = true;
  CKivraAboutDlg about(this);
  about.ShowModal();
  m_isAboutBoxShown = false;
  // The run may have ended while the box was open; the dialog closes now.
  if (m_isClosePending) {
    m_isClosePending = false;
    EndDialog(wxID_OK);
  }
}

void CKivraDlg::OnInitDialog(wxInitDialogEvent& event) {
  event.Skip();  // the default transfers data to the controls
  const KivraFiles& files = m_run.Files();
  m_commandEdit->ChangeValue(ToWx(files.CommandText()));
  m_listingEdit->ChangeValue(ToWx(platform::WideFromPath(files.ListingPath())));
  m_resultEdit->ChangeValue(ToWx(platform::WideFromPath(files.ResultPath())));
  // The run starts once the dialog's own event loop runs: a run that ends at once must find the
  // dialog already modal to close it.
  CallAfter(&CKivraDlg::StartRun);
}

void CKivraDlg::StartRun() {
  m_run.Start(DeviceDetection::Clock::now());
  ScheduleNextStep();
}

void CKivraDlg::OnStepTimer(wxTimerEvent&) {
  m_run.Advance(DeviceDetection::Clock::now());
  ScheduleNextStep();
}

void CKivraDlg::ScheduleNextStep() {
  if (m_run.IsFinished()) {
    OnRunFinished();
    return;
  }
  using std::chrono::milliseconds;
  // duration_cast truncates, so a step due in 0.4 ms gives 0; a step already past due gives a
  // negative wait, such as -30.
  const auto wait = std::chrono::duration_cast<milliseconds>(m_run.NextStepAt() - DeviceDetection::Clock::now());
  // Clamping to at least 1 ms means a step that is due, or overdue, still runs from a timer event
  // on the event loop and not inside this call.
  m_stepTimer.StartOnce(static_cast<int>(std::max<milliseconds::rep>(wait.count(), 1)));
}

void CKivraDlg::OnRunFinished() {
  m_failureText = DescribeFailure();
  // A failure message takes the place of the command text in the first edit.
  if (!m_failureText.empty()) m_commandEdit->ChangeValue(ToWx(m_failureText));
  // Closing is deferred; ShowAboutBox ends the dialog once the box returns.
  if (m_isAboutBoxShown) {
    m_isClosePending = true;
    return;
  }
  EndDialog(wxID_OK);
}

void CKivraDlg::OnOk(wxCommandEvent&) { StopRunAndEnd(wxID_OK); }

void CKivraDlg::OnCancel(wxCommandEvent&) { StopRunAndEnd(wxID_CANCEL); }

void CKivraDlg::OnClose(wxCloseEvent&) { StopRunAndEnd(wxID_CANCEL); }

// The timer is stopped before the abort, so no further step runs on an aborted run.
void CKivraDlg::StopRunAndEnd(int returnCode) {
  m_stepTimer.Stop();
  m_run.Abort();
  // Clears any deferred close, so that a later return from ShowAboutBox does not end the dialog a
  // second time.
  m_isClosePending = false;
  EndDialog(returnCode);
}

void CKivraDlg::OnContextMenu(wxContextMenuEvent&) {
  const std::wstring aboutText = LoadResString(IDS_KIVRA_ABOUT_MENU);
  // An empty resource string means the menu is not shown at all.
  if (aboutText.empty()) return;
  wxMenu menu;
  menu.Append(kIdAboutCommand, ToWx(aboutText));
  PopupMenu(&menu);
}

void CKivraDlg::OnAbout(wxCommandEvent&) { ShowAboutBox(); }

std::wstring CKivraDlg::DescribeFailure() const {
  const KivraFiles& files = m_run.Files();
  const std::wstring tool = platform::WideFromPath(files.ToolPath());
  const std::wstring listing = platform::WideFromPath(files.ListingPath());
  const std::wstring result = platform::WideFromPath(files.ResultPath());
  using platform::FormatW;
  // Running, Success and Cancelled fall through to an empty text, so FailureText stays empty and
  // ExitCode alone reports the outcome.
  switch (m_run.Result()) {
    case KivraResult::ToolMissing: return FormatW(LoadResString(IDS_KIVRA_TOOL_MISSING), tool);
    case KivraResult::ToolNotStarted: return FormatW(LoadResString(IDS_KIVRA_TOOL_NOT_STARTED), tool);
    case KivraResult::ToolFailed: return FormatW(LoadResString(IDS_KIVRA_TOOL_FAILED), tool, m_run.ToolStatus());
    case KivraResult::ToolKilled: return FormatW(LoadResString(IDS_KIVRA_TOOL_KILLED), tool, m_run.ToolStatus());
    case KivraResult::ToolTimedOut: {
      // The timeout is shown in whole seconds and truncated; for example, 90500 ms is shown as 90.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_run.Timing().toolTimeout).count();
      return FormatW(LoadResString(IDS_KIVRA_TOOL_TIMED_OUT), tool, static_cast<long long>(seconds));
    }
    case KivraResult::ListingNotCreated: return FormatW(LoadResString(IDS_KIVRA_LISTING_NOT_CREATED), listing);
    case KivraResult::NoListing: return FormatW(LoadResString(IDS_KIVRA_NO_LISTING), listing);
    case KivraResult::ResultNotWritten: return FormatW(LoadResString(IDS_KIVRA_RESULT_NOT_WRITTEN), result);
    case KivraResult::Running:
    case KivraResult::Success:
    case KivraResult::Cancelled: break;
  }
  return {};
}
