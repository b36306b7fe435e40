#include "views/view_note.h"

#include <utility>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "platform/wx/app_message_box.h"

void ShowNoteAfterEvent(std::wstring text) {
  if (!wxTheApp) return;
  wxTheApp->CallAfter([text = std::move(text)] {
    // An owner is given, so the box does not write the text to the run log a second time.
    if (wxWindow* main = wxTheApp->GetTopWindow()) (void)AppMessageBox(main, L"Note", text, wxOK | wxICON_WARNING);
  });
}
