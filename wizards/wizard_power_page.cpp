/*
 * A wizard page that chooses the wavelength band and the integration rule used for power
 * integration. OnInitDialog places the from and to edits and the rule choice under the base
 * class's preview, filled from the settings in the host's configuration file. The spin arrows
 * rewrite the edit's text through StepBandText. OnWizardFinish checks the typed band against the
 * device range and either refuses it, pointing at the faulty edit, or writes the settings and
 * hands the parsed band to the store.
 */
#include "wizards/wizard_power_page.h"

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/cursor_spin.h"
#include "wizards/model/wizard_host.h"

namespace {

constexpr int kGapPx = 6;

}  // namespace

CWizardPowerPage::CWizardPowerPage() : CPreviewSettingPage(LoadResString(IDS_POWER_PAGE_CAPTION)) {}

CCursorSpin* CWizardPowerPage::MakeSpin(wxWindow* parent, int id, wxTextCtrl* edit) {
  // The arrows hold no position of their own: each press is one step of the edit's number.
  auto* spin = new CCursorSpin(parent, id, wxDefaultPosition, wxSize(CCursorSpin::kWidthPx, edit->GetBestSize().y));
  spin->Bind(wxEVT_SPIN_UP, [this, edit](wxSpinEvent&) { StepEdit(edit, 1.0); });
  spin->Bind(wxEVT_SPIN_DOWN, [this, edit](wxSpinEvent&) { StepEdit(edit, -1.0); });
  return spin;
}

bool CWizardPowerPage::OnInitDialog() {
  wxPanel* window = GetWindow();
  // The stored text fills the edits as it stands and is checked only in OnWizardFinish.
  const PowerBandSettings stored = ReadPowerBandSettings(Host().ConfigIni());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  AddPreview(*sizer);

  auto* group = new wxStaticBoxSizer(
      new wxStaticBox(window, kOptionsGroupId, ToWx(LoadResString(IDS_POWER_INTEGRATE_OPTIONS))), wxVERTICAL);
  wxWindow* box = group->GetStaticBox();
  m_pFrom = new wxTextCtrl(box, kFromId, ToWx(stored.strFrom));
  m_pTo = new wxTextCtrl(box, kToId, ToWx(stored.strTo));
  m_pMethod = new wxChoice(box, kMethodId);
  for (int textId : {IDS_POWER_RULE_RECTANGLE, IDS_POWER_RULE_SIMPSON, IDS_POWER_RULE_TRAPEZIUM})
    m_pMethod->Append(ToWx(LoadResString(textId)));
  // stored.nMethod indexes the rules in the order they are appended: 0 is the rectangle rule, 1
  // Simpson's and 2 the trapezium rule.
  m_pMethod->SetSelection(stored.nMethod);
  const auto label = [box](int textId) { return new wxStaticText(box, wxID_ANY, ToWx(LoadResString(textId))); };
  const auto centred = [](int borders) { return wxSizerFlags().CentreVertical().Border(borders, kGapPx); };
  auto* band = new wxBoxSizer(wxHORIZONTAL);
  band->Add(label(IDS_POWER_INTEGRATE_FROM), centred(wxLEFT | wxRIGHT));
  band->Add(m_pFrom, centred(0));
  band->Add(MakeSpin(box, kFromSpinId, m_pFrom), centred(wxRIGHT));
  band->Add(label(IDS_POWER_INTEGRATE_TO), centred(wxRIGHT));
  band->Add(m_pTo, centred(0));
  band->Add(MakeSpin(box, kToSpinId, m_pTo), centred(0));
  band->Add(label(IDS_UNIT_NM), centred(wxLEFT | wxRIGHT));
  auto* rule = new wxBoxSizer(wxHORIZONTAL);
  rule->Add(label(IDS_POWER_INTEGRATE_METHOD), centred(wxLEFT | wxRIGHT));
  rule->Add(m_pMethod, centred(wxRIGHT));
  group->Add(band, 0, wxBOTTOM, kGapPx);
  group->Add(rule, 0);
  // The preview's bottom edge lies 15 pixels above the group.
  sizer->AddSpacer(15);
  sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapPx);
  window->SetSizer(sizer);
  return true;
}

void CWizardPowerPage::StepEdit(wxTextCtrl* edit, double stepNm) {
  // ChangeValue sends no text-changed event, unlike SetValue. A null edit changes nothing.
  if (edit) edit->ChangeValue(ToWx(StepBandText(FromWx(edit->GetValue()), stepNm)));
}

bool CWizardPowerPage::OnWizardFinish() {
  const int method = m_pMethod->GetSelection();
  // An unselected choice (-1), or an index at or past kMethodCount, is checked as method 0.
  const bool known = method >= 0 && method < PowerBandSettings::kMethodCount;
  const std::optional<DeviceWavelengthRange> range = DeviceRange();
  const PowerBand band =
      CheckPowerBand({FromWx(m_pFrom->GetValue()), FromWx(m_pTo->GetValue()), known ? method : 0}, range);
  std::wstring refusal;
  switch (band.problem) {
    case PowerBand::Problem::None:
      break;
    case PowerBand::Problem::NotANumber:
      refusal = LoadResString(IDS_POWER_BAND_NOT_NUMBER);
      break;
    case PowerBand::Problem::Empty:
      refusal = LoadResString(IDS_POWER_BAND_EMPTY);
      break;
    case PowerBand::Problem::OutOfRange:
      // The message quotes the device's start and end wavelengths as text.
      refusal = platform::FormatW(LoadResString(IDS_POWER_BAND_OUT_OF_RANGE), range->StartText(), range->EndText());
      break;
  }
  if (!refusal.empty()) {
    // The edit named by problemEnd is passed on; any answer other than From points at the To edit.
    Refuse(refusal, band.problemEnd == PowerBand::End::From ? m_pFrom : m_pTo);
    return false;
  }
  FinishPage();
  // The edits show the text that the check returned, so the edits and the file hold the same band.
  m_pFrom->ChangeValue(ToWx(band.settings.strFrom));
  m_pTo->ChangeValue(ToWx(band.settings.strTo));
  // The view takes the band from the store, so a failed write loses nothing of this run.
  if (std::error_code cause; !WritePowerBandSettings(Host().ConfigIni(), band.settings, &cause))
    NoteSettingsNotWritten(cause);
  CSpectrumStore& store = Host().Store();
  // The store takes the parsed numbers, while the file holds the text.
  store.m_dIntegrateFrom = band.dFrom;
  store.m_dIntegrateTo = band.dTo;
  store.m_nIntegrateMethod = band.settings.nMethod;
  return true;
}

void CWizardPowerPage::OnDestroyWindow() {
  CPreviewSettingPage::OnDestroyWindow();
  // The controls go with the panel, so the pointers are cleared after the base class's cleanup.
  m_pFrom = m_pTo = nullptr;
  m_pMethod = nullptr;
}
