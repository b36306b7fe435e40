/*
 * Builds the relative-irradiance first page with its two grouped radio buttons and rebuilds the
 * pages that follow it. OnInitDialog checks the button matching the sheet's m_nRelIrraMethod,
 * appends that choice's sequence and updates the buttons. Each radio click goes through Choose,
 * which stores the new method and rebuilds the sequence the same way. AppendSequence first removes
 * every page after this one, then walks RelIrraSequence, adding shared member pages or a new file
 * page. m_bPagesAdded, set after every append, is what OnSetActive hands to the sheet's button
 * update.
 */
#include "wizards/wizard_rel_irra_page1.h"

#include <memory>

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/rel_irra_settings.h"
#include "wizards/model/rel_irra_pages.h"
#include "wizards/prop_sheet.h"
#include "wizards/wizard_rel_irra_page2.h"

namespace {

constexpr int kGapPx = 6;

}  // namespace

CWizardRelIrraPage1::CWizardRelIrraPage1() : CWizardPage(LoadResString(IDS_REL_IRRA_PAGE_CAPTION)) {}

CWizardRelIrraPage1::~CWizardRelIrraPage1() {
  DestroyWindow();
}

bool CWizardRelIrraPage1::OnInitDialog() {
  wxPanel* window = GetWindow();
  m_pCreateNew = new wxRadioButton(window, kCreateNewId, ToWx(LoadResString(IDS_REL_IRRA_CREATE_NEW)),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pLoadFile = new wxRadioButton(window, kLoadFileId, ToWx(LoadResString(IDS_REL_IRRA_LOAD_FILE)));
  // Each button passes its own fixed method, so the handler never reads the radio's state.
  m_pCreateNew->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Choose(RelIrraSettings::kCreateCalibration); });
  m_pLoadFile->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Choose(RelIrraSettings::kLoadCalFile); });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer(1);
  sizer->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_REL_IRRA_SELECT_MODEL))), 0, wxALL, kGapPx * 2);
  sizer->Add(m_pCreateNew, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapPx * 4);
  sizer->Add(m_pLoadFile, 0, wxLEFT | wxRIGHT, kGapPx * 4);
  sizer->AddStretchSpacer(2);
  window->SetSizer(sizer);

  (Sheet().m_nRelIrraMethod != RelIrraSettings::kCreateCalibration ? m_pLoadFile : m_pCreateNew)->SetValue(true);
  AppendSequence();
  m_bPagesAdded = true;
  Sheet().UpdateWizardButtons(true, *this);
  return true;
}

bool CWizardRelIrraPage1::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bPagesAdded, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}

void CWizardRelIrraPage1::Choose(int createMethod) {
  Sheet().m_nRelIrraMethod = createMethod;
  AppendSequence();
  m_bPagesAdded = true;
  Sheet().UpdateWizardButtons(m_bPagesAdded, *this);
}

void CWizardRelIrraPage1::AppendSequence() {
  CPropSheet& sheet = Sheet();
  // Removing first keeps exactly one sequence behind this page however often the choice flips, for
  // example create, then load, then create again.
  sheet.RemovePagesAfter(sheet.GetPageIndex(*this));
  // Any method but load builds the create sequence, so RelIrraSequence only ever receives one of
  // the two known constants.
  const bool create = sheet.m_nRelIrraMethod != RelIrraSettings::kLoadCalFile;
  for (RelIrraStep step : RelIrraSequence(create ? RelIrraSettings::kCreateCalibration : RelIrraSettings::kLoadCalFile,
                                          sheet.m_nWizardKind)) {
    switch (step) {
      case RelIrraStep::ReferenceTemp:
        (void)sheet.AddMemberPage(WizardPageId::ReferenceTemp);
        break;
      case RelIrraStep::Background:
        (void)sheet.AddMemberPage(WizardPageId::Background);
        break;
      case RelIrraStep::CalFilePage:
        // The file page is made afresh on each rebuild and told by create whether it offers the
        // export; the other steps reuse the sheet's member pages.
        sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(create));
        break;
      case RelIrraStep::ColorOptions:
        (void)sheet.AddMemberPage(WizardPageId::ColorOptions);
        break;
    }
  }
}

void CWizardRelIrraPage1::OnDestroyWindow() {
  // Only the control pointers are cleared; m_bPagesAdded and the pages already added stay as they
  // are.
  m_pCreateNew = m_pLoadFile = nullptr;
}
