/*
 * Switches wx to sending update-UI events only to windows that set the matching extra style.
 */
#include "shell/ui_update_mode.h"

#include <wx/event.h>
#include <wx/window.h>

void SendUiUpdatesOnlyWhereAsked() { wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED); }

void AskForUiUpdates(wxWindow& window) { window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES); }
