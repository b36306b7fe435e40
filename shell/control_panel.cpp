/*
 * Builds the acquisition panel's controls, forwards each operator action to the panel model and
 * shows the model's state on the controls again. Every handler calls one model method and passes
 * the messages it returns to ShowModel. ShowModel rewrites box texts and list selections only
 * where they differ, shows or hides the pulse group, brings the update-UI driven check and enable
 * states up to date, and then shows each message in a note box. Box text reaches the model on
 * every keystroke, but it is committed only through each box's CTypedEdit callback or
 * TakeTypedValues. The arrows never move: each step is vetoed and turned into a model spin.
 */
#include "shell/control_panel.h"

#include <algorithm>
#include <iterator>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/string_table.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/model/control_panel_host.h"
#include "shell/panel_arrows.h"
#include "shell/ui_update_mode.h"

namespace {

// Binds the control's enable or check state to `update`, which runs at idle time too.
template <typename Handler>
void FollowState(wxWindow* control, Handler update) {
  AskForUiUpdates(*control);
  control->Bind(wxEVT_UPDATE_UI, update);
}

// Layout, in pixels at the default DPI.
constexpr int kBorderPx = 5;
constexpr int kGapPx = 4;
// The starting width of each number box, scaled by FromDIP when the box is made.
constexpr int kBoxWidthPx = 64;

// The arrows never reach their ends: they sit in the middle of a wide range and every step is
// vetoed, so the position stays put and the model alone decides the values.
constexpr int kArrowRange = 1000000;

// The caption of every note box this panel shows; it is a literal, not a string-table text.
constexpr std::wstring_view kNoteCaption = L"Note";

// The trigger list's texts, in the order of kTriggerListOrder.
constexpr int kTriggerTextIds[] = {IDS_CP_TRIGGER_NORMAL, IDS_CP_TRIGGER_SOFTWARE, IDS_CP_TRIGGER_SYNCHRONIZATION,
                                   IDS_CP_TRIGGER_EXTERNAL_HARDWARE, IDS_CP_TRIGGER_OUTPUT};
// A trigger text added without a matching list position, or a position added without a text, fails
// to compile here.
static_assert(std::size(kTriggerTextIds) == kTriggerListOrder.size());

// The unit list's texts, in the order of the TimeUnit codes.
constexpr int kUnitTextIds[] = {IDS_CP_UNIT_MS, IDS_CP_UNIT_S, IDS_CP_UNIT_US};
// The unit list's index is used as the TimeUnit code (OnTimeUnit, ShowModel), so the two counts
// must agree.
static_assert(std::size(kUnitTextIds) == kTimeUnitCount);

// Loads a string-table text and converts it to the window library's string type.
wxString Text(int id) {
  return ToWx(LoadResString(id));
}

// A plain label owned by `parent`; the sizer it is added to only places it.
wxStaticText* Label(wxWindow* parent, int id) {
  return new wxStaticText(parent, wxID_ANY, Text(id));
}

}  // namespace

// The order matters: ComputeMinWidth measures the sizer that CreateControls sets, and ShowModel
// then fills the new controls from the model.
ControlPanel::ControlPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  SetBackgroundColour(PanelColour());
  SetForegroundColour(*wxBLACK);
  CreateControls();
  ComputeMinWidth();
  ShowModel();
}

void ControlPanel::AttachHost(IControlPanelHost* host) {
  m_model.AttachHost(host);
  ShowModel();
}

// Like the two entry points below, this changes the model and then shows it. No messages are
// passed, so no note box appears.
void ControlPanel::SetPanelValues(const AcquisitionSettings& values) {
  m_model.SetPanelValues(values);
  ShowModel();
}

void ControlPanel::AdoptConnectionSettings(const CSpectrometer& connection) {
  m_model.AdoptConnectionSettings(connection);
  ShowModel();
}

void ControlPanel::RefreshPanel() {
  m_model.RefreshPanel();
  ShowModel();
}

// Asks the sizer rather than the model, so ShowModel can compare the two and lay out again only on
// a change.
bool ControlPanel::IsPulseGroupShown() const {
  return m_pAcquisitionGroup->IsShown(m_pPulseGroup);
}

// Example: a client of 180 by 400 with a sizer that needs 220 by 350 is laid out at 220 by 400,
// and the right 40 pixels are clipped. Without a sizer, nothing is laid out and false is returned.
bool ControlPanel::Layout() {
  wxSizer* sizer = GetSizer();
  if (!sizer) return false;
  const wxSize client = GetClientSize();
  const wxSize needed = sizer->GetMinSize();
  sizer->SetDimension(wxPoint(0, 0), wxSize(std::max(client.x, needed.x), std::max(client.y, needed.y)));
  return true;
}

// ---- building ----------------------------------------------------------------------------------

void ControlPanel::CreateControls() {
  auto* root = new wxBoxSizer(wxVERTICAL);

  // Data acquiring set: time, boxcar, average, trigger mode, and the pulse group below them. The
  // boxes line up in one column, the arrows in the next, the time unit beside the time's arrows.
  m_pAcquisitionGroup = new wxStaticBoxSizer(wxVERTICAL, this, Text(IDS_CP_ACQUISITION_GROUP));
  // The group's controls take its static box as their parent.
  wxWindow* acquisition = m_pAcquisitionGroup->GetStaticBox();
  // One DIP-scaled gap serves as both the row gap and the column gap of both grids.
  const int gap = FromDIP(kGapPx);
  auto* grid = new wxGridBagSizer(gap, gap);
  // Puts label, box and arrows in columns 0 to 2 of `row`. CreateBox and CreateArrows also record
  // the controls in m_boxes and m_arrows, indexed by `box`.
  const auto boxRow = [&](wxGridBagSizer* rows, wxWindow* parent, int row, int labelId, PanelBox box) {
    rows->Add(Label(parent, labelId), wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    rows->Add(CreateBox(parent, box), wxGBPosition(row, 1), wxDefaultSpan, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    rows->Add(CreateArrows(parent, box), wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
  };
  boxRow(grid, acquisition, 0, IDS_CP_INTEGRATION_TIME, PanelBox::IntegrationTime);
  // Column 3 of the time row, beside the time's arrows.
  m_pTimeUnitList = new wxChoice(acquisition, wxID_ANY);
  m_pTimeUnitList->SetName(kTimeUnitListName);
  for (const int id : kUnitTextIds) m_pTimeUnitList->Append(Text(id));
  m_pTimeUnitList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTimeUnit(); });
  // The unit list is enabled under the same rule as the time box and its arrows.
  FollowState(m_pTimeUnitList, [this](wxUpdateUIEvent& event) { event.Enable(m_model.IsTimeEditable()); });
  grid->Add(m_pTimeUnitList, wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
  boxRow(grid, acquisition, 1, IDS_CP_BOXCAR_WIDTH, PanelBox::Boxcar);
  boxRow(grid, acquisition, 2, IDS_CP_SCANS_AVERAGE, PanelBox::Average);
  grid->Add(Label(acquisition, IDS_CP_TRIGGER_MODE), wxGBPosition(3, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
  m_pTriggerList = new wxChoice(acquisition, wxID_ANY);
  m_pTriggerList->SetName(kTriggerListName);
  for (const int id : kTriggerTextIds) m_pTriggerList->Append(Text(id));
  m_pTriggerList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTrigger(); });
  // Spans columns 1 to 3, so it reaches as far right as the unit list on the row above.
  grid->Add(m_pTriggerList, wxGBPosition(3, 1), wxGBSpan(1, 3), wxEXPAND);
  // Column 1, the boxes, takes any extra width.
  grid->AddGrowableCol(1);
  m_pAcquisitionGroup->Add(grid, 0, wxEXPAND | wxALL, FromDIP(kBorderPx));

  // Nested inside the acquisition group's static box, below the grid.
  m_pPulseGroup = new wxStaticBoxSizer(wxVERTICAL, acquisition, Text(IDS_CP_TRIGGER_PULSE_GROUP));
  wxWindow* pulses = m_pPulseGroup->GetStaticBox();
  auto* pulseGrid = new wxGridBagSizer(gap, gap);
  boxRow(pulseGrid, pulses, 0, IDS_CP_PULSE_HIGH, PanelBox::PulseHigh);
  boxRow(pulseGrid, pulses, 1, IDS_CP_PULSE_LOW, PanelBox::PulseLow);
  boxRow(pulseGrid, pulses, 2, IDS_CP_PULSE_COUNT, PanelBox::PulseCount);
  pulseGrid->AddGrowableCol(1);
  m_pPulseGroup->Add(pulseGrid, 0, wxEXPAND | wxALL, FromDIP(kBorderPx));
  m_pAcquisitionGroup->Add(m_pPulseGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorderPx));
  // Hidden at first. ShowModel shows it when the model says so, and ComputeMinWidth shows it
  // briefly to measure it.
  m_pAcquisitionGroup->Show(m_pPulseGroup, false);
  root->Add(m_pAcquisitionGroup, 0, wxEXPAND | wxALL, FromDIP(kBorderPx));

  // Display switches.
  auto* display = new wxStaticBoxSizer(wxVERTICAL, this, Text(IDS_CP_DISPLAY_GROUP));
  // Builds one display check box. A click passes its value to the model through the member pointer
  // `setter`; its checked state is read back from `field` of m_settings at update time, so
  // model-side changes show without a click.
  const auto flag = [&](int textId, const char* name, int AcquisitionSettings::*field, auto setter) {
    auto* check = new wxCheckBox(display->GetStaticBox(), wxID_ANY, Text(textId));
    check->SetName(name);
    check->Bind(wxEVT_CHECKBOX, [this, check, setter](wxCommandEvent&) { (m_model.*setter)(check->GetValue()); });
    FollowState(check, [this, field](wxUpdateUIEvent& event) { event.Check(m_settings.*field != 0); });
    display->Add(check, 0, wxALL, FromDIP(kGapPx));
    return check;
  };
  flag(IDS_CP_SHOW_PEAK, kShowPeakName, &AcquisitionSettings::bShowPeak, &CControlPanelModel::SetShowPeak);
  flag(IDS_CP_SHOW_FWHM, kShowFwhmName, &AcquisitionSettings::bShowFwhm, &CControlPanelModel::SetShowFwhm);
  flag(IDS_CP_SHOW_CWL, kShowCwlName, &AcquisitionSettings::bShowCwl, &CControlPanelModel::SetShowCwl);
  // Unlike the other display switches, its handler goes through OnRemoveBackground, so the model's
  // messages for it are shown.
  m_pRemoveBackground = new wxCheckBox(display->GetStaticBox(), wxID_ANY, Text(IDS_CP_REMOVE_BACKGROUND));
  m_pRemoveBackground->SetName(kRemoveBackgroundName);
  m_pRemoveBackground->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRemoveBackground(); });
  FollowState(m_pRemoveBackground,
              [this](wxUpdateUIEvent& event) { event.Check(m_settings.bRemoveBackground != 0); });
  display->Add(m_pRemoveBackground, 0, wxALL, FromDIP(kGapPx));
  root->Add(display, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorderPx));

  // Blackbody temperature.
  auto* blackbody = new wxStaticBoxSizer(wxHORIZONTAL, this, Text(IDS_CP_BLACKBODY_GROUP));
  wxWindow* blackbodyBox = blackbody->GetStaticBox();
  blackbody->Add(Label(blackbodyBox, IDS_CP_TEMPERATURE), 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(kBorderPx));
  blackbody->Add(CreateBox(blackbodyBox, PanelBox::BlackbodyTemp), 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM,
                 FromDIP(kBorderPx));
  blackbody->Add(CreateArrows(blackbodyBox, PanelBox::BlackbodyTemp), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                 FromDIP(kGapPx / 2));
  blackbody->Add(Label(blackbodyBox, IDS_CP_KELVIN), 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(kBorderPx));
  root->Add(blackbody, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorderPx));

  // Nonlinearity correction, saved with the frame's settings at once.
  auto* nonlinear = new wxCheckBox(this, wxID_ANY, Text(IDS_CP_NONLINEAR_CORRECTION));
  nonlinear->SetName(kNonlinearName);
  nonlinear->Bind(wxEVT_CHECKBOX,
                  [this, nonlinear](wxCommandEvent&) { m_model.SetNonlinearCorrection(nonlinear->GetValue()); });
  FollowState(nonlinear, [this](wxUpdateUIEvent& event) { event.Check(m_settings.bNonlinearCorrection != 0); });
  // It sits outside any group box, so it gets twice the border as its indent.
  root->Add(nonlinear, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorderPx) * 2);

  SetSizer(root);
}

wxTextCtrl* ControlPanel::CreateBox(wxWindow* parent, PanelBox box) {
  // wxTE_PROCESS_ENTER lets the control receive Enter, which the typed-edit helper needs.
  auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(kBoxWidthPx), -1),
                              wxTE_PROCESS_ENTER);
  text->SetName(kBoxNames[static_cast<int>(box)]);
  // Every text change, typing included, goes to the model. ShowModel writes with ChangeValue, so
  // its own writes do not come back here.
  text->Bind(wxEVT_TEXT, [this, box](wxCommandEvent&) { OnBoxText(box); });
  // The CTypedEdit calls CommitBox when this box's typed text is to be taken. m_typed, m_boxes and
  // m_arrows share the PanelBox index.
  m_typed[static_cast<size_t>(box)].Attach(text, [this, box] { return CommitBox(box); });
  if (box == PanelBox::IntegrationTime)
    FollowState(text, [this](wxUpdateUIEvent& event) { event.Enable(m_model.IsTimeEditable()); });
  m_boxes[static_cast<size_t>(box)] = text;
  return text;
}

wxSpinButton* ControlPanel::CreateArrows(wxWindow* parent, PanelBox box) {
  auto* arrows = new CPanelArrows(parent);
  arrows->SetName(kArrowNames[static_cast<int>(box)]);
  arrows->SetRange(-kArrowRange, kArrowRange);
  arrows->SetValue(0);
  arrows->Bind(wxEVT_SPIN_UP, [this, box](wxSpinEvent& event) {
    // Vetoed before the model step, so the arrow's own value stays 0 whatever the model does with
    // the step.
    event.Veto();
    OnArrow(box, +1);
  });
  arrows->Bind(wxEVT_SPIN_DOWN, [this, box](wxSpinEvent& event) {
    event.Veto();
    OnArrow(box, -1);
  });
  if (box == PanelBox::IntegrationTime)
    FollowState(arrows, [this](wxUpdateUIEvent& event) { event.Enable(m_model.IsTimeEditable()); });
  m_arrows[static_cast<size_t>(box)] = arrows;
  return arrows;
}

void ControlPanel::ComputeMinWidth() {
  // Measured with the pulse group shown, so the pane never clips it when Trigger Output shows it.
  m_pAcquisitionGroup->Show(m_pPulseGroup, true);
  // The sizer's minimum width, less one outer border, is where the widest group ends; the model
  // turns that into the pane's minimum width.
  const int widestGroupRight = GetSizer()->CalcMin().GetWidth() - FromDIP(kBorderPx);
  // Hidden again; ShowModel in the constructor then decides visibility from the model.
  m_pAcquisitionGroup->Show(m_pPulseGroup, false);
  m_nMinWidth = CControlPanelModel::MinWidthFor(widestGroupRight, 0);
  // Only the width is fixed; -1 leaves the height free.
  SetMinSize(wxSize(m_nMinWidth, -1));
}

// ---- handlers ----------------------------------------------------------------------------------

void ControlPanel::OnBoxText(PanelBox box) {
  // The model may reformat the text, so the whole state is shown again.
  ShowModel(m_model.TypeText(box, FromWx(m_boxes[static_cast<size_t>(box)]->GetValue())));
}

// Ignored when the model takes no Enter for this box. Otherwise Taken when PressEnter returns no
// messages, and Refused when it returns any, after ShowModel has shown them.
TypedCommit ControlPanel::CommitBox(PanelBox box) {
  if (!m_model.TakesEnter(box)) return TypedCommit::Ignored;
  const PanelMessages messages = m_model.PressEnter(box);
  ShowModel(messages);
  return messages.empty() ? TypedCommit::Taken : TypedCommit::Refused;
}

// Stops at the first refused box and leaves the typed text of later boxes untaken. True means
// every box was taken or ignored.
bool ControlPanel::TakeTypedValues() {
  for (CTypedEdit& typed : m_typed)
    if (typed.TakeTyped() == TypedCommit::Refused) return false;
  return true;
}

void ControlPanel::OnArrow(PanelBox box, int direction) {
  // `direction` is +1 for the up arrow and -1 for the down arrow.
  ShowModel(m_model.Spin(box, direction));
}

void ControlPanel::OnTimeUnit() {
  // When the selection maps to no unit, the model is left alone, and ShowModel puts back the
  // model's unit.
  const std::optional<TimeUnit> unit = TimeUnitFromCode(m_pTimeUnitList->GetSelection());
  if (unit) m_model.SelectTimeUnit(*unit);
  ShowModel();
}

void ControlPanel::OnTrigger() {
  // The list index is passed as it is; the model maps it to a trigger mode.
  ShowModel(m_model.SelectTrigger(m_pTriggerList->GetSelection()));
}

void ControlPanel::OnRemoveBackground() {
  ShowModel(m_model.SetRemoveBackground(m_pRemoveBackground->GetValue()));
}

// ---- showing the model -------------------------------------------------------------------------

void ControlPanel::ShowModel(const PanelMessages& messages) {
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    const wxString text = ToWx(m_model.BoxText(static_cast<PanelBox>(i)));
    // ChangeValue sends no change event, and an unchanged box keeps its caret.
    if (m_boxes[i]->GetValue() != text) m_boxes[i]->ChangeValue(text);
  }
  // Set only on a difference, as with the boxes.
  if (m_pTimeUnitList->GetSelection() != ToCode(m_model.GetTimeUnit()))
    m_pTimeUnitList->SetSelection(ToCode(m_model.GetTimeUnit()));
  if (m_pTriggerList->GetSelection() != m_model.TriggerListIndex())
    m_pTriggerList->SetSelection(m_model.TriggerListIndex());
  // Only a change in visibility changes the acquisition group's height, so layout and repaint
  // happen only then.
  if (IsPulseGroupShown() != m_model.IsPulseGroupShown()) {
    m_pAcquisitionGroup->Show(m_pPulseGroup, m_model.IsPulseGroupShown());
    Layout();
    Refresh();
  }
  // The check boxes and enable states follow through their update handlers; a message box
  // below runs the event loop, so they are brought up to date first.
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (const PanelMessage& message : messages) {
    // Any icon other than Warning shows no icon.
    const long icon = message.icon == PanelMessageIcon::Warning ? wxICON_WARNING : 0;
    // The model has already logged the text; with an owner the box logs nothing itself.
    AppMessageBox(wxGetTopLevelParent(this), std::wstring(kNoteCaption), message.text, wxOK | icon);
  }
}
