/*
 * Shows the program's modal message boxes through wxMessageDialog and maps the dialog's wxID_*
 * answer to wxOK, wxYES, wxNO or wxCANCEL, with any other answer giving 0. AppMessageBox also logs
 * the text of an ownerless box to the sink set by SetAppMessageBoxLog.
 */
#include "platform/wx/app_message_box.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "platform/base/log_sink.h"
#include "platform/wx/wx_text.h"

namespace {

ILogSink* g_messageLog = nullptr;

// wxMessageDialog::ShowModal gives wxID_* values; callers get the wxMessageBox-style values.
int ToButton(int id) {
  switch (id) {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return 0;
  }
}

int ShowBox(wxWindow* owner, const wxString& caption, const wxString& text, long style) {
  wxMessageDialog dialog(owner, text, caption, style);
  return ToButton(dialog.ShowModal());
}

}  // namespace

void SetAppMessageBoxLog(ILogSink* log) { g_messageLog = log; }

int AppMessageBox(wxWindow* owner, const std::wstring& caption, const std::wstring& text, long style) {
  if (!owner) {
    if (g_messageLog) g_messageLog->WriteRunLog(-1, text);
    owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!owner) return 0;
  }
  return ShowBox(owner, ToWx(caption), ToWx(text), style);
}

int StandardMessageBox(wxWindow* owner, const std::wstring& text, long style) {
  // Unlike AppMessageBox, a null owner reaches the dialog unchanged and nothing is logged. Without
  // an app, the caption is empty.
  const wxString title = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
  return ShowBox(owner, title, ToWx(text), style);
}
