#include "shell/control_panel.h"

ControlPanel::ControlPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) { SetBackgroundColour(PanelColour()); }
