#include "shell/modal_dialogs.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

void EndModalDialogs() {
  // A native message box or file chooser runs its own loop and is no wxDialog of ours: it ends
  // with its cancel answer, which leaves its own loop. It is the innermost: nothing else ends now.
  GList* windows = gtk_window_list_toplevels();
  bool native = false;
  for (GList* item = windows; item; item = item->next) {
    auto* window = static_cast<GtkWindow*>(item->data);
    if (GTK_IS_DIALOG(window) && gtk_window_get_modal(window) && gtk_widget_get_visible(GTK_WIDGET(window))) {
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
      native = true;
    }
  }
  g_list_free(windows);
  if (native) return;
  // Ending a dialog quits the innermost loop, whichever dialog runs it: only the innermost dialog
  // (the one made last, as each runs from inside the one before) can end now.
  wxDialog* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) innermost = dialog;
  }
  if (innermost) innermost->EndModal(wxID_CANCEL);
}

bool IsModalLoopRunning() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) return true;
  }
  // Every modal loop, wx's own and a native dialog's, dispatches inside the dispatch of the loop
  // below it: at the main loop's level the depth is 1 (0 before the main loop runs).
  if (g_main_depth() > 1) return true;
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  return active && wxTheApp && active != wxTheApp->GetMainLoop();
}
