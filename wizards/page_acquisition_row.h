#pragma once

#include <array>

#include "platform/wx/typed_edit.h"
#include "wizards/model/acquisition_controls.h"

class CCursorSpin;
class IWizardHost;
class wxChoice;
class wxCommandEvent;
class wxSizer;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The acquisition controls of the background and reference pages as windows: the scans to
// average, the boxcar width and the integration time, each an edit with its label and a small
// spin (the views' 16-pixel CCursorSpin), the unit list ("ms", "s", "us"), and optionally the
// colour temperature. Return in an edit, leaving it, the page's buttons that use the values and
// the spins go to CAcquisitionControls; what it answers is shown, and its messages appear in a
// box owned by the page with the application's title.
//
// Held by the page; the windows are children of the page's window and go with it.
// User-interface thread only.
class CPageAcquisitionRow {
 public:
  explicit CPageAcquisitionRow(IWizardHost& host) : m_model(host) {}

  // Builds the controls in `page` and fills them from the connection and the panel; returns the
  // sizer that holds them. The colour-temperature controls are made only with `withColorTemp`
  // and start hidden.
  wxSizer* Create(wxWindow* page, bool withColorTemp);
  // Shows or hides the ten acquisition controls (edits, spins, labels and the unit list).
  void Show(bool show);
  void ShowColorTemp(bool show);
  // The integration-time edit, its spin and the unit list (off in trigger-output mode).
  void EnableTime(bool enable);
  // Lets go of the windows, which go with the page's window.
  void ForgetWindows();
  // What a button that uses the values (Save, leaving the page) calls first: every value typed
  // and not yet taken is taken as Return takes it. False when one was refused or changed by its
  // check: the button stops, and the focus is back on that edit.
  [[nodiscard]] bool TakeTypedValues();

  // the windows, for the page and for tests (null before Create)
  wxTextCtrl* AverageEdit() const { return m_pAverage; }
  wxTextCtrl* BoxcarEdit() const { return m_pBoxcar; }
  wxTextCtrl* TimeEdit() const { return m_pTime; }
  wxTextCtrl* ColorTempEdit() const { return m_pColorTemp; }
  wxChoice* UnitList() const { return m_pUnit; }
  CCursorSpin* AverageSpin() const { return m_pAverageSpin; }
  CCursorSpin* BoxcarSpin() const { return m_pBoxcarSpin; }
  CCursorSpin* TimeSpin() const { return m_pTimeSpin; }
  CCursorSpin* ColorTempSpin() const { return m_pColorTempSpin; }
  TimeUnit SelectedUnit() const;

 private:
  static constexpr int kEditWidthPx = 64;
  wxTextCtrl* AddEdit(wxSizer* row, int labelId, int editId, int spinId, CCursorSpin*& spin, wxStaticText*& label,
                      int widthPx = kEditWidthPx);
  // Takes what `edit` shows, as Return does.
  TypedCommit Commit(wxTextCtrl* edit);
  void OnSpin(wxTextCtrl* edit, int delta);
  void OnUnit(wxCommandEvent& event);
  // Shows the answer on `edit` (and the unit list) and its messages; Refused when there were any.
  TypedCommit Present(const CAcquisitionControls::Result& result, wxTextCtrl* edit);

  CAcquisitionControls m_model;
  wxWindow* m_pPage = nullptr;
  wxTextCtrl* m_pAverage = nullptr;
  wxTextCtrl* m_pBoxcar = nullptr;
  wxTextCtrl* m_pTime = nullptr;
  wxTextCtrl* m_pColorTemp = nullptr;
  // the four edits' typed values, in the order of the row
  std::array<CTypedEdit, 4> m_typed;
  CCursorSpin* m_pAverageSpin = nullptr;
  CCursorSpin* m_pBoxcarSpin = nullptr;
  CCursorSpin* m_pTimeSpin = nullptr;
  CCursorSpin* m_pColorTempSpin = nullptr;
  wxChoice* m_pUnit = nullptr;
  std::array<wxStaticText*, 3> m_apLabels{};
  wxStaticText* m_pColorTempLabel = nullptr;
};
