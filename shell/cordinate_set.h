#pragma once

#include <array>

#include <wx/dialog.h>

class wxTextCtrl;

// The "Coordinate Setting" dialog behind the view-control toolbar's command: the X and Y ranges
// of the active chart in four edits. The caller sets the four members before it runs the dialog
// and, after OK, applies them; OK stays in the dialog with a note while an edit is empty or holds
// no number, a maximum lies below its minimum, or a range is narrower than its axis allows. A
// modal dialog on the stack of the frame's command; user-interface thread.
class CCordinateSet final : public wxDialog {
 public:
  // Control ids of the four edits: X minimum, X maximum, Y minimum, Y maximum.
  static constexpr int kIdXMinEdit = 1030;
  static constexpr int kIdXMaxEdit = 1031;
  static constexpr int kIdYMinEdit = 1032;
  static constexpr int kIdYMaxEdit = 1033;

  explicit CCordinateSet(wxWindow* parent);

  // overrides
  bool TransferDataToWindow() override;

  double m_dXMin = 0.0;
  double m_dXMax = 0.0;
  double m_dYMin = 0.0;
  double m_dYMax = 0.0;
  // The least spans the chart's axes keep; a narrower range is refused.
  double m_dXLeastSpan = 0.0;
  double m_dYLeastSpan = 0.0;

 private:
  void OnOK(wxCommandEvent& event);

  std::array<wxTextCtrl*, 4> m_edits{};
};
