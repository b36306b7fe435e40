#pragma once

#include <array>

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
// colour temperature. Return in an edit and the spins go to CAcquisitionControls; what it answers
// is shown, and its messages appear in a box owned by the page with the application's title.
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
  void OnEnter(wxCommandEvent& event);
  void OnSpin(wxTextCtrl* edit, int delta);
  void OnUnit(wxCommandEvent& event);
  // Shows the answer on `edit` (and the unit list) and its messages.
  void Present(const CAcquisitionControls::Result& result, wxTextCtrl* edit);

  CAcquisitionControls m_model;
  wxWindow* m_pPage = nullptr;
  wxTextCtrl* m_pAverage = nullptr;
  wxTextCtrl* m_pBoxcar = nullptr;
  wxTextCtrl* m_pTime = nullptr;
  wxTextCtrl* m_pColorTemp = nullptr;
  CCursorSpin* m_pAverageSpin = nullptr;
  CCursorSpin* m_pBoxcarSpin = nullptr;
  CCursorSpin* m_pTimeSpin = nullptr;
  CCursorSpin* m_pColorTempSpin = nullptr;
  wxChoice* m_pUnit = nullptr;
  std::array<wxStaticText*, 3> m_apLabels{};
  wxStaticText* m_pColorTempLabel = nullptr;
};
