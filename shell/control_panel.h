#pragma once

#include <array>

#include <wx/panel.h>

#include "core/acquisition_settings.h"
#include "platform/wx/typed_edit.h"
#include "shell/model/control_panel_model.h"

class IControlPanelHost;
class wxCheckBox;
class wxChoice;
class wxSpinButton;
class wxStaticBoxSizer;
class wxTextCtrl;

// The operator's acquisition console inside the "Measurement Setting" pane: integration time
// with its unit, boxcar, scans to average, trigger mode and (for Trigger Output) the trigger
// pulses, the display switches, the blackbody temperature and the nonlinearity correction. The
// values live in m_settings, which the frame, the device manager, the views and the wizard pages
// copy; the rules live in CControlPanelModel, and this window only forwards the operator's input
// to it and shows its state. A box's text is taken as Enter takes it also when the operator
// leaves the box, and before any command of the main window runs (TakeTypedValues).
//
// A child of the settings pane; the frame hands it the program's services through AttachHost.
// User-interface thread only.
class ControlPanel final : public wxPanel {
 public:
  // The panel colour (red 191, green 219, blue 255).
  static wxColour PanelColour() { return wxColour(191, 219, 255); }

  // Window names of the controls (tests find them by name).
  static constexpr const char* kBoxNames[kPanelBoxCount] = {"IntegrationTimeBox", "AverageBox",   "BoxcarBox",
                                                            "BlackbodyTempBox",   "PulseHighBox", "PulseLowBox",
                                                            "PulseCountBox"};
  static constexpr const char* kArrowNames[kPanelBoxCount] = {
      "IntegrationTimeArrows", "AverageArrows",  "BoxcarArrows",    "BlackbodyTempArrows",
      "PulseHighArrows",       "PulseLowArrows", "PulseCountArrows"};
  static constexpr const char* kTimeUnitListName = "TimeUnitList";
  static constexpr const char* kTriggerListName = "TriggerList";
  static constexpr const char* kShowPeakName = "ShowPeakBox";
  static constexpr const char* kShowFwhmName = "ShowFwhmBox";
  static constexpr const char* kShowCwlName = "ShowCwlBox";
  static constexpr const char* kRemoveBackgroundName = "RemoveBackgroundBox";
  static constexpr const char* kNonlinearName = "NonlinearCorrectionBox";

  explicit ControlPanel(wxWindow* parent);

  // Connects the panel to the program: the spectrometer connection, the store's background, the
  // nonlinearity setting (read now) and the run log. Until then the panel has no device. The host
  // must outlive the panel, or be detached with nullptr first.
  void AttachHost(IControlPanelHost* host);

  // The wizard pages hand their settings back (fields 0 to 9 and 11, and the time unit).
  void SetPanelValues(const AcquisitionSettings& values);
  // The boxes show the settings again.
  void RefreshPanel();
  // Shows and keeps the values the newly connected device runs with.
  void AdoptConnectionSettings(const CSpectrometer& connection);
  // Takes every box's text the operator typed and that was not taken yet, as Enter takes it.
  // False when one was refused or changed by its check (its note was shown; the focus goes back
  // to that box).
  [[nodiscard]] bool TakeTypedValues();

  // Lays the controls out at the client size, but never narrower or lower than they need: a pane
  // that is still too narrow clips the panel at its right instead of squeezing the boxes.
  bool Layout() override;

  // queries
  const CControlPanelModel& Model() const { return m_model; }
  // Whether the window shows the pulse group.
  bool IsPulseGroupShown() const;

  AcquisitionSettings m_settings;
  // The narrowest width that shows every control; the frame widens the pane to it.
  int m_nMinWidth = CControlPanelModel::kStartMinWidthPx;

 private:
  void CreateControls();
  wxTextCtrl* CreateBox(wxWindow* parent, PanelBox box);
  wxSpinButton* CreateArrows(wxWindow* parent, PanelBox box);
  void ComputeMinWidth();

  // handlers
  void OnBoxText(PanelBox box);
  // Enter in a box, leaving it, or a command that uses it.
  TypedCommit CommitBox(PanelBox box);
  void OnArrow(PanelBox box, int direction);
  void OnTimeUnit();
  void OnTrigger();
  void OnRemoveBackground();

  // Shows the model's state (box texts, list selections, the pulse group), then its messages.
  void ShowModel(const PanelMessages& messages = {});

  // m_settings is declared first, so it exists before the model that works on it.
  CControlPanelModel m_model{m_settings};
  std::array<wxTextCtrl*, kPanelBoxCount> m_boxes{};
  std::array<CTypedEdit, kPanelBoxCount> m_typed;
  std::array<wxSpinButton*, kPanelBoxCount> m_arrows{};
  wxChoice* m_pTimeUnitList = nullptr;
  wxChoice* m_pTriggerList = nullptr;
  wxCheckBox* m_pRemoveBackground = nullptr;
  wxStaticBoxSizer* m_pAcquisitionGroup = nullptr;
  wxStaticBoxSizer* m_pPulseGroup = nullptr;
};
