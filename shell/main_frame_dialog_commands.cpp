// The main frame's commands that run the shell dialogs: Options, Print (with the print preview
// and the direct print), the records manager and the user manual.

#include <memory>

#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include "chart/wx/chart_printout.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/desktop_opener.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/record_manager_model.h"
#include "shell/model/user_manual.h"
#include "shell/options_dialog.h"
#include "shell/print_setting.h"
#include "shell/record_manage.h"
#include "views/base_view.h"

namespace {

constexpr const wchar_t* kNoteCaption = L"Note";

}  // namespace

void CMainFrame::OnOptions(wxCommandEvent&) {
  // The dialog reads config.ini: what is only in memory is saved first, so nothing set elsewhere
  // is lost when the frame reloads its settings afterwards.
  SaveSettings();
  {
    CViewOptions dialog(this, *this);
    if (dialog.ShowModal() == wxID_OK && dialog.IsWriteFailed()) {
      // config.ini holds the old options: the choice holds for this run, and the user hears why
      // it is not saved.
      m_settings = WithOptionsChoice(m_settings, dialog.Choice(), m_app.m_strRecordDir);
      NoteSettingsWrite(false, dialog.WriteCause());
      return;
    }
  }
  LoadSettings();
}

CTWChartCtrl* CMainFrame::ActiveChart() const {
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  return view ? view->GetChart() : nullptr;
}

void CMainFrame::OnFilePrint(wxCommandEvent&) {
  CTWChartCtrl* chart = ActiveChart();
  if (!chart) return;
  CPrintSetting dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  chart->SetPrintSubTitle(dialog.m_strNotes);
  (void)(m_printJob ? m_printJob(*chart, dialog.m_strTitle) : chart->Print(dialog.m_strTitle));
}

void CMainFrame::OnFilePrintDirect(wxCommandEvent&) {
  // The view's page on the current printer, without the settings dialog.
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  if (!view || !view->GetChart()) return;
  wxPrintDialogData data;
  CTWChartCtrl& chart = *view->GetChart();
  (void)(m_printJob ? m_printJob(chart, view->m_strTitle) : chart.Print(view->m_strTitle, &data));
}

void CMainFrame::OnFilePrintPreview(wxCommandEvent&) {
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  if (!view || !view->GetChart()) return;
  CTWChartCtrl& chart = *view->GetChart();
  auto* preview = new wxPrintPreview(new CChartPrintout(chart, view->m_strTitle), new CChartPrintout(chart, view->m_strTitle));
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  // Modal to the program, so the chart outlives the preview.
  auto* frame = new wxPreviewFrame(preview, this, ToWx(view->m_strTitle));
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  frame->Show();
}

void CMainFrame::OnRecordManager(wxCommandEvent&) {
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  {
    CRecordManage dialog(this, &m_store, view ? view->m_nDataType : 0);
    dialog.ShowModal();
  }
  RemoveDeletedRecords(m_store);
}

void CMainFrame::OnUserManual(wxCommandEvent&) {
  const std::filesystem::path& folder = m_app.Profile().programDir;
  const std::wstring name = UserManualName(folder / "system.ini", m_app.m_nLanguage);
  const std::optional<std::filesystem::path> path = UserManualPath(folder, name);
  // Without a box owner the notes also go to the run log.
  if (!path) {
    (void)AppMessageBox(nullptr, kNoteCaption, platform::FormatW(LoadResString(IDS_MANUAL_NOT_IN_FOLDER), name),
                        wxOK | wxICON_WARNING);
    return;
  }
  // The note names the manual's full path, so the user can open it by hand. Once a signal ends
  // the program it would only hold the end up.
  const auto noteOpenFailure = [&app = m_app, manual = path->wstring()] {
    if (app.IsTerminationRequested()) return;
    (void)AppMessageBox(nullptr, kNoteCaption, platform::FormatW(LoadResString(IDS_MANUAL_OPEN_FAIL), manual),
                        wxOK | wxICON_WARNING);
  };
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error)) {
    noteOpenFailure();
    return;
  }
  // The desktop's opener runs on its own while the window goes on; the note comes when it ends
  // without having opened the manual (it refers to no frame: the frame may be gone by then).
  // While the opener of an earlier click still runs, a click starts no other and shows nothing.
  OpenWithDesktop(ToWx(path->wstring()), [noteOpenFailure](bool opened) {
    if (!opened) noteOpenFailure();
  });
}
