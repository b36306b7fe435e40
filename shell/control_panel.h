#pragma once

#include <wx/panel.h>

#include "core/acquisition_settings.h"

// The operator's acquisition console inside the "Measurement Setting" pane: integration time,
// boxcar, average, trigger mode and the display switches, kept in one AcquisitionSettings block
// that the frame, the device manager, the views and the wizard pages copy.
//
// TODO(control panel): build the controls and their handlers; until then the panel is an empty
// body in the panel colour that carries the start values and the minimum width.
class ControlPanel final : public wxPanel {
 public:
  // The panel colour (red 191, green 219, blue 255).
  static wxColour PanelColour() { return wxColour(191, 219, 255); }

  explicit ControlPanel(wxWindow* parent);

  AcquisitionSettings m_settings;
  // The narrowest width that shows every control; the frame widens the pane to it.
  int m_nMinWidth = 251;
};
