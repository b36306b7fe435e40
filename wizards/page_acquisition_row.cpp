#include "wizards/page_acquisition_row.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/string_table.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/cursor_spin.h"
#include "wizards/model/wizard_host.h"

namespace {

// The controls' ids (those of the page templates).
constexpr int kAverageEditId = 1049;
constexpr int kAverageSpinId = 1051;
constexpr int kBoxcarEditId = 1003;
constexpr int kBoxcarSpinId = 1006;
constexpr int kTimeEditId = 1050;
constexpr int kTimeSpinId = 1056;
constexpr int kUnitListId = 1041;
constexpr int kColorTempEditId = 1004;
constexpr int kColorTempSpinId = 1014;
constexpr int kAverageLabelId = 1063;
constexpr int kBoxcarLabelId = 1064;
constexpr int kTimeLabelId = 1065;
constexpr int kColorTempLabelId = 1055;

// The time edit holds a time to the µs in seconds ("0.100010") or ms ("10000.000").
constexpr int kTimeEditWidthPx = 84;
constexpr int kGapPx = 4;
constexpr int kGroupGapPx = 12;
// The unit list's items in the order of their codes (each with the run of blanks of the
// original list).
constexpr const wchar_t* kUnitItems[] = {L"ms    ", L"s    ", L"us    "};

}  // namespace

wxSizer* CPageAcquisitionRow::Create(wxWindow* page, bool withColorTemp) {
  m_pPage = page;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_pAverage = AddEdit(row, IDS_PAGE_AVERAGE, kAverageEditId, kAverageSpinId, m_pAverageSpin, m_apLabels[0]);
  m_apLabels[0]->SetId(kAverageLabelId);
  row->AddSpacer(kGroupGapPx);
  m_pBoxcar = AddEdit(row, IDS_PAGE_BOXCAR, kBoxcarEditId, kBoxcarSpinId, m_pBoxcarSpin, m_apLabels[1]);
  m_apLabels[1]->SetId(kBoxcarLabelId);
  row->AddSpacer(kGroupGapPx);
  m_pTime =
      AddEdit(row, IDS_PAGE_INTEGRATE_TIME, kTimeEditId, kTimeSpinId, m_pTimeSpin, m_apLabels[2], kTimeEditWidthPx);
  m_apLabels[2]->SetId(kTimeLabelId);
  m_pUnit = new wxChoice(page, kUnitListId);
  for (const wchar_t* item : kUnitItems) m_pUnit->Append(item);
  m_pUnit->Bind(wxEVT_CHOICE, &CPageAcquisitionRow::OnUnit, this);
  row->Add(m_pUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kGapPx);
  wxSizer* rows = row;
  if (withColorTemp) {
    // The colour temperature on a line of its own: one line of five edits is wider than a page.
    rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(row);
    auto* tempRow = new wxBoxSizer(wxHORIZONTAL);
    m_pColorTemp = AddEdit(tempRow, IDS_CP_TEMPERATURE, kColorTempEditId, kColorTempSpinId, m_pColorTempSpin,
                           m_pColorTempLabel);
    m_pColorTempLabel->SetId(kColorTempLabelId);
    rows->Add(tempRow, 0, wxTOP, kGapPx);
    ShowColorTemp(false);
  }

  // What the edits show at set-up: the connection's average and boxcar, the panel's time in the
  // panel's unit and its blackbody temperature.
  const IWizardHost& host = m_model.Host();
  const TimeUnit unit = TimeUnitFromCode(host.Acquisition().nTimeUnit).value_or(TimeUnit::Ms);
  m_pUnit->SetSelection(ToCode(unit));
  m_pAverage->ChangeValue(ToWx(m_model.AverageText()));
  m_pBoxcar->ChangeValue(ToWx(m_model.BoxcarText()));
  m_pTime->ChangeValue(ToWx(m_model.TimeText(unit)));
  if (m_pColorTemp) m_pColorTemp->ChangeValue(ToWx(m_model.ColorTempText()));
  // Return, leaving an edit and the page's buttons take what the edit shows, through one commit.
  const std::array<wxTextCtrl*, 4> edits{m_pAverage, m_pBoxcar, m_pTime, m_pColorTemp};
  for (size_t i = 0; i < edits.size(); ++i)
    if (wxTextCtrl* edit = edits[i]) m_typed[i].Attach(edit, [this, edit] { return Commit(edit); });
  return rows;
}

wxTextCtrl* CPageAcquisitionRow::AddEdit(wxSizer* row, int labelId, int editId, int spinId, CCursorSpin*& spin,
                                         wxStaticText*& label, int widthPx) {
  label = new wxStaticText(m_pPage, wxID_ANY, ToWx(LoadResString(labelId)));
  // Return is taken by the edit's commit, once per press, and not passed on to the sheet.
  auto* edit =
      new wxTextCtrl(m_pPage, editId, wxEmptyString, wxDefaultPosition, wxSize(widthPx, -1), wxTE_PROCESS_ENTER);
  spin = new CCursorSpin(m_pPage, spinId, wxDefaultPosition, wxSize(CCursorSpin::kWidthPx, edit->GetBestSize().y));
  spin->Bind(wxEVT_SPIN_UP, [this, edit](wxSpinEvent&) { OnSpin(edit, 1); });
  spin->Bind(wxEVT_SPIN_DOWN, [this, edit](wxSpinEvent&) { OnSpin(edit, -1); });
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapPx);
  row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  return edit;
}

void CPageAcquisitionRow::Show(bool show) {
  for (wxWindow* window :
       std::initializer_list<wxWindow*>{m_pAverage, m_pAverageSpin, m_pBoxcar, m_pBoxcarSpin, m_pTime, m_pTimeSpin,
                                        m_pUnit, m_apLabels[0], m_apLabels[1], m_apLabels[2]})
    if (window) window->Show(show);
}

void CPageAcquisitionRow::ShowColorTemp(bool show) {
  for (wxWindow* window : std::initializer_list<wxWindow*>{m_pColorTemp, m_pColorTempSpin, m_pColorTempLabel})
    if (window) window->Show(show);
}

void CPageAcquisitionRow::EnableTime(bool enable) {
  for (wxWindow* window : std::initializer_list<wxWindow*>{m_pTime, m_pTimeSpin, m_pUnit})
    if (window) window->Enable(enable);
}

void CPageAcquisitionRow::ForgetWindows() {
  for (CTypedEdit& typed : m_typed) typed.Detach();
  m_pPage = nullptr;
  m_pAverage = m_pBoxcar = m_pTime = m_pColorTemp = nullptr;
  m_pAverageSpin = m_pBoxcarSpin = m_pTimeSpin = m_pColorTempSpin = nullptr;
  m_pUnit = nullptr;
  m_apLabels.fill(nullptr);
  m_pColorTempLabel = nullptr;
}

TimeUnit CPageAcquisitionRow::SelectedUnit() const {
  return m_pUnit ? TimeUnitFromCode(m_pUnit->GetSelection()).value_or(TimeUnit::Ms) : TimeUnit::Ms;
}

bool CPageAcquisitionRow::TakeTypedValues() {
  return ::TakeTypedValues({&m_typed[0], &m_typed[1], &m_typed[2], &m_typed[3]});
}

TypedCommit CPageAcquisitionRow::Commit(wxTextCtrl* edit) {
  const std::wstring text = FromWx(edit->GetValue());
  if (edit == m_pAverage) return Present(m_model.EnterAverage(text), edit);
  if (edit == m_pBoxcar) return Present(m_model.EnterBoxcar(text), edit);
  if (edit == m_pColorTemp) return Present(m_model.EnterColorTemp(text), edit);
  // The time only while the device is connected; otherwise Return goes on to the page.
  const std::optional<CAcquisitionControls::Result> result =
      m_model.EnterTime(text, SelectedUnit(), FromWx(m_pAverage->GetValue()));
  return result ? Present(*result, edit) : TypedCommit::Ignored;
}

void CPageAcquisitionRow::OnSpin(wxTextCtrl* edit, int delta) {
  const std::wstring text = FromWx(edit->GetValue());
  if (edit == m_pAverage)
    Present(m_model.SpinAverage(text, delta), edit);
  else if (edit == m_pBoxcar)
    Present(m_model.SpinBoxcar(text, delta), edit);
  else if (edit == m_pTime)
    Present(m_model.SpinTime(text, SelectedUnit(), delta), edit);
  else if (edit == m_pColorTemp)
    Present(m_model.SpinColorTemp(text, delta), edit);
}

void CPageAcquisitionRow::OnUnit(wxCommandEvent&) {
  Present(m_model.SelectTimeUnit(SelectedUnit()), m_pTime);
}

TypedCommit CPageAcquisitionRow::Present(const CAcquisitionControls::Result& result, wxTextCtrl* edit) {
  if (result.text && edit) edit->ChangeValue(ToWx(*result.text));
  if (result.unit && m_pUnit) m_pUnit->SetSelection(ToCode(*result.unit));
  // The page's own box with the application's title; these messages are not logged by the box.
  for (const std::wstring& message : result.messages)
    (void)AppMessageBox(m_pPage, LoadResString(IDS_APP_TITLE), message, wxOK);
  return result.messages.empty() ? TypedCommit::Taken : TypedCommit::Refused;
}
