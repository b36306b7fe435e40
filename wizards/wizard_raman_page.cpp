/*
 * Builds the Raman page's controls and checks its one entry on Finish. OnInitDialog puts the base
 * class's preview above a single row of label, wavelength edit and unit, with the edit filled from
 * config.ini. OnWizardFinish parses that edit and refuses a bad or out-of-range value through
 * Refuse. Only then does it finish the page, write the text and set the store's wavelength.
 * OnDestroyWindow drops the edit pointer once the base class has torn the window down.
 */
#include "wizards/wizard_raman_page.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/model/incident_wavelength.h"
#include "wizards/model/wizard_host.h"

namespace {

constexpr int kGapPx = 6;

}  // namespace

CWizardRamanPage::CWizardRamanPage() : CPreviewSettingPage(LoadResString(IDS_RAMAN_PAGE_CAPTION)) {}

bool CWizardRamanPage::OnInitDialog() {
  wxPanel* window = GetWindow();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  AddPreview(*sizer);
  // The edit starts with the text as stored in config.ini, not a reformatted number, so Finish
  // writes back exactly what the user sees.
  m_pWavelength = new wxTextCtrl(window, kWavelengthId, ToWx(ReadIncidentWavelength(Host().ConfigIni())));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_RAMAN_INCIDENT_WAVELENGTH))), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapPx);
  row->Add(m_pWavelength, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapPx);
  row->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_UNIT_NM))), 0, wxALIGN_CENTER_VERTICAL);
  // The row gets twice the gap on every side, which sets it off from the preview above.
  sizer->Add(row, 0, wxALL, kGapPx * 2);
  window->SetSizer(sizer);
  return true;
}

bool CWizardRamanPage::OnWizardFinish() {
  const std::wstring text = FromWx(m_pWavelength->GetValue());
  const std::optional<double> wavelength = ParseIncidentWavelength(text);
  if (!wavelength) {
    Refuse(LoadResString(IDS_RAMAN_WAVELENGTH_INVALID), m_pWavelength);
    return false;
  }
  // With no range available, only the number check applies and any parsed wavelength passes.
  if (const std::optional<DeviceWavelengthRange> range = DeviceRange(); range && !range->Contains(*wavelength)) {
    Refuse(platform::FormatW(LoadResString(IDS_RAMAN_WAVELENGTH_OUT_OF_RANGE), range->StartText(), range->EndText()),
           m_pWavelength);
    return false;
  }
  // Both refusals return before this call, so FinishPage runs only for an accepted wavelength.
  FinishPage();
  // The view takes the wavelength from the store, so a failed write loses nothing of this run.
  if (std::error_code cause; !WriteIncidentWavelength(Host().ConfigIni(), text, &cause))
    NoteSettingsNotWritten(cause);
  Host().Store().m_dIncidentWavelength = *wavelength;
  return true;
}

void CWizardRamanPage::OnDestroyWindow() {
  CPreviewSettingPage::OnDestroyWindow();
  m_pWavelength = nullptr;
}
