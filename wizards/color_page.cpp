/*
 * Builds the colour source page: three radio buttons behind a hidden one that holds the first
 * selection. Choosing a source records it on the page and on the sheet, drops every page after
 * this one, appends that source's pages and enables the buttons. Finishing counts as finished only
 * after a choice has been made.
 */
#include "wizards/color_page.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/model/color_source_pages.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr int kGapPx = 6;

}  // namespace

CColorPage::CColorPage() : CWizardPage(LoadResString(IDS_PAGE_COLOR_CAPTION)) {}

CColorPage::~CColorPage() {
  DestroyWindow();
}

bool CColorPage::OnInitDialog() {
  wxPanel* window = GetWindow();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_COLOR_SOURCE_PROMPT))), 0, wxALL, kGapPx * 2);
  // No source is chosen at first: a hidden first member of the group holds the selection.
  auto* none = new wxRadioButton(window, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  none->Hide();
  const struct {
    int id;
    int textId;
    ColorSource source;
  } kSources[] = {{kReflectivityId, IDS_COLOR_SOURCE_REFLECTIVITY, ColorSource::Reflectivity},
                  {kRelIrradianceId, IDS_COLOR_SOURCE_REL_IRRADIANCE, ColorSource::RelIrradiance},
                  {kAbsIrradianceId, IDS_COLOR_SOURCE_ABS_IRRADIANCE, ColorSource::AbsIrradiance}};
  for (const auto& entry : kSources) {
    auto* radio = new wxRadioButton(window, entry.id, ToWx(LoadResString(entry.textId)));
    radio->Bind(wxEVT_RADIOBUTTON, [this, source = entry.source](wxCommandEvent&) { ChooseSource(source); });
    sizer->Add(radio, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapPx * 2);
  }
  // This is set after the visible buttons exist, so the hidden first member of the group ends up
  // selected.
  none->SetValue(true);
  window->SetSizer(sizer);
  window->Layout();
  return true;
}

bool CColorPage::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bSourceChosen, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}

bool CColorPage::OnWizardFinish() {
  Sheet().m_bFinished = m_bSourceChosen;
  return true;
}

void CColorPage::ChooseSource(ColorSource source) {
  CPropSheet& sheet = Sheet();
  m_nColorSource = source;
  sheet.m_nColorSource = source;
  // Removing the later pages first means that switching from one source to another leaves only the
  // new source's pages, never both sets.
  sheet.RemovePagesAfter(sheet.GetPageIndex(*this));
  for (WizardPageId page : ColorSourcePages(source)) (void)sheet.AddMemberPage(page);
  m_bSourceChosen = true;
  // This enables moving on at once; otherwise OnSetActive would do so only when the page is
  // entered again.
  sheet.UpdateWizardButtons(true, *this);
}
