/*
 * Binds a key hook that turns a plain Esc into the end of the dialog; every other key, and Esc
 * with a modifier, goes on.
 */
#include "shell/escape_close.h"

#include <wx/dialog.h>

void CloseWithEscape(wxDialog& dialog) {
  dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    if (dialog.IsModal())
      dialog.EndModal(wxID_CANCEL);
    else
      dialog.Close();
  });
}
