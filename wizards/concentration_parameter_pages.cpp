/*
 * Runs three concentration wizard pages: the Beer-Lambert values, the band of the standard curve,
 * and a compensation-file page. The first two load their values from config.ini and the store when
 * the window is built and write them back on leaving. CWizardConPage2 refuses to leave or finish
 * while its wavelength lies outside the device's range. CWizardConPage3 enables one of three band
 * methods at a time and moves band wavelengths to the background spectrum's grid by spinning or on
 * leaving an edit. The compensation-file page builds a path edit and two text edits and sets the
 * sheet buttons on entry.
 */
#include "wizards/concentration_parameter_pages.h"

#include <cmath>
#include <span>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/concentration_wave_range.h"
#include "wizards/model/concentration_grid.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr int kGapPx = 6;
constexpr int kEditWidthPx = 120;

// The number at the start of the edit's text, or 0.0 when none can be read.
double Decimal(const wxTextCtrl* edit) {
  return platform::ParseNumberPrefix(FromWx(edit->GetValue())).value_or(0.0);
}
std::wstring Text(const wxTextCtrl* edit) { return FromWx(edit->GetValue()); }
void Show(wxTextCtrl* edit, const wchar_t* format, double value) {
  edit->ChangeValue(ToWx(platform::FormatW(format, value)));
}
// A stored interval of 0 shows as 1; any other value shows as it is.
int ShownInterval(int interval) { return interval == 0 ? 1 : interval; }

// One "label  edit  unit" row into a flex grid.
wxTextCtrl* AddRow(wxWindow* parent, wxFlexGridSizer* grid, int id, const std::wstring& label, const wchar_t* unit) {
  // Three cells per row, so the grid needs three columns; the edit is 240 px wide.
  grid->Add(new wxStaticText(parent, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(kEditWidthPx * 2, -1));
  grid->Add(edit, 0, wxEXPAND);
  grid->Add(new wxStaticText(parent, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
  return edit;
}

}  // namespace

// ---- Beer-Lambert parameters -------------------------------------------------------------------

CWizardConPage2::CWizardConPage2() : CWizardPage(LoadResString(IDS_CONC_WIZARD_CAPTION)) {}

CWizardConPage2::~CWizardConPage2() {
  DestroyWindow();
}

bool CWizardConPage2::OnInitDialog() {
  wxPanel* window = GetWindow();
  auto* grid = new wxFlexGridSizer(3, kGapPx, kGapPx * 2);
  m_pExtinction = AddRow(window, grid, kExtinctionId, LoadResString(IDS_CONC_MOLAR_EXTINCTION), L"1/c*1/cm");
  m_pPathLength = AddRow(window, grid, kPathLengthId, LoadResString(IDS_CONC_PATH_LENGTH), L"cm");
  m_pWavelength = AddRow(window, grid, kWavelengthId, LoadResString(IDS_CONC_WAVELENGTH), L"nm");
  m_pCompound = AddRow(window, grid, kCompoundId, LoadResString(IDS_CONC_COMPOUND_NAME), L"");
  m_pUnit = AddRow(window, grid, kUnitId, LoadResString(IDS_CONC_UNITS), L"");
  m_pInterval = AddRow(window, grid, kIntervalId, LoadResString(IDS_CONC_SAMPLING), L"ms");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxALL, kGapPx * 4);
  window->SetSizer(sizer);

  // The values come from the config and the store's concentration settings together.
  m_values = LoadBeerLambert(Host().ConfigIni(), Host().Store().m_conc);
  Show(m_pExtinction, L"%.3f", m_values.m_dMolarExtinction);
  Show(m_pPathLength, L"%.3f", m_values.m_dPathLength);
  Show(m_pWavelength, L"%.3f", m_values.m_dWavelength);
  m_pCompound->ChangeValue(ToWx(m_values.m_strCompound));
  m_pUnit->ChangeValue(ToWx(m_values.m_strUnit));
  m_pInterval->ChangeValue(ToWx(platform::FormatW(L"%d", ShownInterval(m_values.m_nSamplingInterval))));
  return true;
}

bool CWizardConPage2::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bDone, *this);
  return true;
}

void CWizardConPage2::ReadEdits() {
  // Unreadable numbers become 0.0; the interval takes its leading integer.
  m_values.m_dMolarExtinction = Decimal(m_pExtinction);
  m_values.m_dPathLength = Decimal(m_pPathLength);
  m_values.m_dWavelength = Decimal(m_pWavelength);
  m_values.m_strCompound = ConcSingleLine(Text(m_pCompound));
  m_values.m_strUnit = ConcSingleLine(Text(m_pUnit));
  m_values.m_nSamplingInterval = platform::LeadingInt(Text(m_pInterval));
}

void CWizardConPage2::Save() {
  (void)SaveBeerLambert(Host().ConfigIni(), m_values, Host().Store().m_conc);
}

bool CWizardConPage2::RefusesWavelength() {
  // Without a known device range nothing is refused; otherwise an out-of-range wavelength is
  // logged and shown, focus returns to its edit, and true keeps the caller on the page.
  const std::optional<WaveRange> range = DeviceWaveRange(Host().Connection());
  if (!range || range->Holds(m_values.m_dWavelength)) return false;
  const std::wstring text = ConcWaveRefusal(m_values.m_dWavelength, *range);
  Host().RunLog().WriteRunLog(-1, text);
  AppMessageBox(GetWindow(), L"Note", text, wxOK | wxICON_WARNING);
  m_pWavelength->SetFocus();
  return true;
}

bool CWizardConPage2::OnKillActive() {
  // Without a window nothing is read or saved, and leaving is allowed.
  if (HasWindow()) {
    // Every value as the page shows it, the sampling interval too.
    ReadEdits();
    if (RefusesWavelength()) return false;
    Save();
  }
  return true;
}

bool CWizardConPage2::OnWizardFinish() {
  ReadEdits();
  // The refusal comes before m_bFinished is set and before saving, so a refused wavelength changes
  // neither.
  if (RefusesWavelength()) return false;
  Sheet().m_bFinished = m_bDone;
  Save();
  return true;
}

// ---- range of the standard curve ---------------------------------------------------------------

CWizardConPage3::CWizardConPage3() : CWizardPage(LoadResString(IDS_CONC_WIZARD_CAPTION)) {}

CWizardConPage3::~CWizardConPage3() {
  DestroyWindow();
}

// Edit index to field: 0 the single wavelength, 1 and 2 the averaging band, 3 and 4 the
// integration band; any other index maps to m_dIntHi.
double& CWizardConPage3::Field(int edit) {
  switch (edit) {
    case 0:
      return m_values.m_dSingleWavelength;
    case 1:
      return m_values.m_dAvgLo;
    case 2:
      return m_values.m_dAvgHi;
    case 3:
      return m_values.m_dIntLo;
    default:
      return m_values.m_dIntHi;
  }
}

bool CWizardConPage3::OnInitDialog() {
  wxPanel* window = GetWindow();
  auto* box = new wxStaticBoxSizer(wxVERTICAL, window, ToWx(LoadResString(IDS_CONC_RANGE_SELECTION)));
  wxWindow* boxWindow = box->GetStaticBox();
  const int choiceTexts[3] = {IDS_CONC_ONE_WAVELENGTH, IDS_CONC_AVERAGE, IDS_CONC_INTEGRATE};
  // A 0 entry means the single-wavelength row has an empty label.
  const int labelTexts[kEditCount] = {0, IDS_CONC_AVERAGE_FROM, IDS_CONC_AVERAGE_OVER, IDS_CONC_INTEGRATE_OVER,
                                      IDS_CONC_INTEGRATE_TO};
  // One row per edit: choice (on the group's first row), label, edit, spin, unit (on its last).
  const int groupOf[kEditCount] = {0, 1, 1, 2, 2};
  auto* rows = new wxFlexGridSizer(5, kGapPx, kGapPx);
  for (int edit = 0; edit < kEditCount; ++edit) {
    const int group = groupOf[edit];
    const size_t at = static_cast<size_t>(edit);
    // With groupOf {0, 1, 1, 2, 2}, edits 0, 1 and 3 start groups and get the radio buttons; edits
    // 0, 2 and 4 end them and get "nm".
    const bool firstOfGroup = edit == 0 || groupOf[edit - 1] != group;
    const bool lastOfGroup = edit + 1 == kEditCount || groupOf[edit + 1] != group;
    if (firstOfGroup) {
      // Button ids run from kOneWavelengthId by group; wxRB_GROUP on the first button starts the
      // radio group.
      auto* choice = new wxRadioButton(boxWindow, kOneWavelengthId + group, ToWx(LoadResString(choiceTexts[group])),
                                       wxDefaultPosition, wxDefaultSize, group == 0 ? wxRB_GROUP : 0);
      choice->Bind(wxEVT_RADIOBUTTON, [this, group](wxCommandEvent&) { ChooseDealMethod(group); });
      m_apChoices[static_cast<size_t>(group)] = choice;
      rows->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapPx * 2);
    } else {
      rows->AddSpacer(0);
    }
    m_apLabels[at] = new wxStaticText(boxWindow, wxID_ANY, labelTexts[edit] ? ToWx(LoadResString(labelTexts[edit])) : wxString());
    m_apEdits[at] = new wxTextCtrl(boxWindow, kSingleEditId + edit, wxEmptyString, wxDefaultPosition, wxSize(kEditWidthPx, -1));
    m_apSpins[at] = new wxSpinButton(boxWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Spin steps the number in the edit, so the spin control's own position is never read.
    m_apSpins[at]->SetRange(-1000000, 1000000);
    m_apSpins[at]->Bind(wxEVT_SPIN_UP, [this, edit](wxSpinEvent&) { Spin(edit, true); });
    m_apSpins[at]->Bind(wxEVT_SPIN_DOWN, [this, edit](wxSpinEvent&) { Spin(edit, false); });
    // Edit 0 has no focus handler, so only band edits snap on leaving; the single wavelength moves
    // to the grid only by spinning.
    if (edit > 0) {
      m_apEdits[at]->Bind(wxEVT_KILL_FOCUS, [this, edit](wxFocusEvent& event) {
        LeaveEdit(edit);
        // Skip lets the default focus handling run too.
        event.Skip();
      });
    }
    rows->Add(m_apLabels[at], 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_apEdits[at], 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_apSpins[at], 0, wxALIGN_CENTER_VERTICAL);
    if (lastOfGroup) {
      m_apUnits[static_cast<size_t>(group)] = new wxStaticText(boxWindow, wxID_ANY, L"nm");
      rows->Add(m_apUnits[static_cast<size_t>(group)], 0, wxALIGN_CENTER_VERTICAL);
    } else {
      rows->AddSpacer(0);
    }
  }
  m_pRuleLabel = new wxStaticText(boxWindow, wxID_ANY, ToWx(LoadResString(IDS_CONC_METHOD)));
  m_pRule = new wxChoice(boxWindow, kRuleListId);
  for (int id : {IDS_CONC_RULE_RECTANGULAR, IDS_CONC_RULE_SIMPSON, IDS_CONC_RULE_TRAPEZOID})
    m_pRule->Append(ToWx(LoadResString(id)));
  // The rule row starts in the second column, under the labels.
  rows->AddSpacer(0);
  rows->Add(m_pRuleLabel, 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(m_pRule, 0, wxALIGN_CENTER_VERTICAL);
  box->Add(rows, 0, wxALL, kGapPx);

  auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
  intervalRow->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_CONC_SAMPLING))), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapPx);
  m_pInterval = new wxTextCtrl(window, kIntervalId, wxEmptyString, wxDefaultPosition, wxSize(kEditWidthPx, -1));
  intervalRow->Add(m_pInterval, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapPx);
  intervalRow->Add(new wxStaticText(window, wxID_ANY, L"ms"), 0, wxALIGN_CENTER_VERTICAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 0, wxEXPAND | wxALL, kGapPx * 2);
  sizer->Add(intervalRow, 0, wxALL, kGapPx * 2);
  window->SetSizer(sizer);

  m_values = LoadConcRange(Host().ConfigIni(), Host().Store().m_conc);
  // All groups are disabled, then the saved method's group is enabled; any saved method other than
  // 1 or 2 counts as 0.
  DisableRangeGroups();
  const int method = m_values.m_nDealMethod == 1 || m_values.m_nDealMethod == 2 ? m_values.m_nDealMethod : 0;
  m_apChoices[static_cast<size_t>(method)]->SetValue(true);
  EnableGroup(method);
  for (int edit = 0; edit < kEditCount; ++edit) Show(Edit(edit), L"%f", Field(edit));
  // An index outside 0 to 2 leaves no selection, and OnKillActive saves GetSelection as it is.
  m_pRule->SetSelection(m_values.m_nIntMethod >= 0 && m_values.m_nIntMethod < 3 ? m_values.m_nIntMethod : wxNOT_FOUND);
  m_pInterval->ChangeValue(ToWx(platform::FormatW(L"%d", ShownInterval(m_values.m_nSamplingInterval))));
  return true;
}

void CWizardConPage3::DisableRangeGroups() {
  for (int edit = 0; edit < kEditCount; ++edit) {
    const size_t at = static_cast<size_t>(edit);
    m_apEdits[at]->Disable();
    m_apSpins[at]->Disable();
    m_apLabels[at]->Disable();
  }
  for (wxStaticText* unit : m_apUnits) unit->Disable();
  m_pRuleLabel->Disable();
  m_pRule->Disable();
}

void CWizardConPage3::EnableGroup(int method) {
  // Method 0 enables edit 0, method 1 edits 1 and 2, method 2 edits 3 and 4 and also the rule
  // choice.
  const int first = method == 0 ? 0 : method == 1 ? 1 : 3;
  const int count = method == 0 ? 1 : 2;
  for (int edit = first; edit < first + count; ++edit) {
    const size_t at = static_cast<size_t>(edit);
    m_apEdits[at]->Enable();
    m_apSpins[at]->Enable();
    m_apLabels[at]->Enable();
  }
  m_apUnits[static_cast<size_t>(method)]->Enable();
  if (method == 2) {
    m_pRuleLabel->Enable();
    m_pRule->Enable();
  }
}

void CWizardConPage3::ChooseDealMethod(int method) {
  DisableRangeGroups();
  EnableGroup(method);
  // The method lives in m_values and reaches the config on OnKillActive.
  m_values.m_nDealMethod = method;
}

void CWizardConPage3::Spin(int edit, bool up) {
  const SpectrumSlot& background = Host().Store().m_background;
  // The grid is the background spectrum's X values, cut to the smaller of m_nCount and the vector
  // size; a negative count gives an empty grid.
  const std::span<const double> grid(background.m_pX.data(),
                                     std::min(background.m_pX.size(), static_cast<size_t>(std::max(background.m_nCount, 0))));
  const double value = SpinGridWavelength(grid, Decimal(Edit(edit)), up);
  // A spun value goes into m_values at once; typed values only on OnKillActive.
  Field(edit) = value;
  Show(Edit(edit), L"%.3f", value);
}

void CWizardConPage3::LeaveEdit(int edit) {
  // Edit 0 and out-of-range indices are ignored, as is a focus loss after the window is gone.
  if (edit < 1 || edit >= kEditCount || !HasWindow()) return;
  const SpectrumSlot& background = Host().Store().m_background;
  const std::span<const double> grid(background.m_pX.data(),
                                     std::min(background.m_pX.size(), static_cast<size_t>(std::max(background.m_nCount, 0))));
  // Only the edit's text changes here; OnKillActive reads it into m_values.
  Show(Edit(edit), L"%.3f", SnapToGrid(grid, Decimal(Edit(edit))));
}

bool CWizardConPage3::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bDone, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}

bool CWizardConPage3::OnKillActive() {
  if (!HasWindow()) return true;
  // Every edit is read, including those of disabled groups.
  for (int edit = 0; edit < kEditCount; ++edit) Field(edit) = Decimal(Edit(edit));
  const double interval = Decimal(m_pInterval);
  // The interval is read as a decimal and truncated, e.g. 12.7 saves 12; a non-finite value or one
  // of magnitude 2e9 and up saves 0, which shows as 1 next time.
  m_values.m_nSamplingInterval = std::isfinite(interval) && std::fabs(interval) < 2e9 ? static_cast<int>(interval) : 0;
  m_values.m_nIntMethod = m_pRule->GetSelection();
  (void)SaveConcRange(Host().ConfigIni(), m_values, Host().Store().m_conc);
  return true;
}

// ---- compensation file -------------------------------------------------------------------------

CWizardConPage5::CWizardConPage5() : CWizardPage(LoadResString(IDS_CONC_WIZARD_CAPTION)) {}

CWizardConPage5::~CWizardConPage5() {
  DestroyWindow();
}

// A label and a full-width path edit, then a two-column grid of labelled text edits.
bool CWizardConPage5::OnInitDialog() {
  wxPanel* window = GetWindow();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(window, wxID_ANY, L"请选择浓度补偿文件"), 0, wxLEFT | wxTOP | wxRIGHT, kGapPx * 2);
  sizer->Add(new wxTextCtrl(window, 1080, wxEmptyString), 0, wxEXPAND | wxALL, kGapPx * 2);
  auto* grid = new wxFlexGridSizer(2, kGapPx, kGapPx * 2);
  grid->Add(new wxStaticText(window, wxID_ANY, L"化合物"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(window, 1057, wxEmptyString, wxDefaultPosition, wxSize(kEditWidthPx * 2, -1)));
  grid->Add(new wxStaticText(window, wxID_ANY, L"浓度单位"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(window, 1087, wxEmptyString, wxDefaultPosition, wxSize(kEditWidthPx * 2, -1)));
  sizer->Add(grid, 0, wxALL, kGapPx * 2);
  window->SetSizer(sizer);
  return true;
}

bool CWizardConPage5::OnSetActive() {
  // The buttons follow m_bDone as on the other pages.
  Sheet().UpdateWizardButtons(m_bDone, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}
