/*
 * Runs the first page of the concentration wizard, which offers two model radio buttons. A choice
 * rebuilds the sheet's page list behind this page from the pages set through SetModelPages; pages
 * never set stay null and are skipped. ChooseModel records the method in the sheet and the config,
 * sets the store's direct flag for the two button models and posts the wizard button states.
 * OnInitDialog replays the method saved in the config, so its pages are in place before the user
 * moves on.
 */
#include "wizards/concentration_method_page.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/model/concentration_config.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prop_sheet.h"

namespace {
constexpr int kGapPx = 8;
}  // namespace

CWizardConPage1::CWizardConPage1() : CWizardPage(LoadResString(IDS_CONC_WIZARD_CAPTION)) {}

CWizardConPage1::~CWizardConPage1() {
  DestroyWindow();
}

void CWizardConPage1::SetModelPages(CWizardPage& beerLambert, CWizardPage& range, CWizardPage& curve,
                                    CWizardPage& file) {
  m_pBeerLambert = &beerLambert;
  m_pRange = &range;
  m_pCurve = &curve;
  m_pFile = &file;
}

bool CWizardConPage1::OnInitDialog() {
  wxPanel* window = GetWindow();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_CONC_SELECT_MODEL))), 0, wxALL, kGapPx * 2);
  m_pBeerButton = new wxRadioButton(window, kBeerLambertId, ToWx(LoadResString(IDS_CONC_BEER_LAMBERT)),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pCurveButton = new wxRadioButton(window, kStandardCurveId, ToWx(LoadResString(IDS_CONC_CALIBRATE)));
  for (wxRadioButton* button : {m_pBeerButton, m_pCurveButton}) sizer->Add(button, 0, wxLEFT | wxBOTTOM, kGapPx * 4);
  m_pBeerButton->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseModel(kConcMethodBeerLambert); });
  m_pCurveButton->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseModel(kConcMethodStandardCurve); });
  window->SetSizer(sizer);

  // A GTK radio group always has one button on: a hidden third one holds the group's state while
  // neither model button shows the choice (model 2, or none).
  m_pNoneButton = new wxRadioButton(window, wxID_ANY, wxEmptyString);
  m_pNoneButton->Hide();
  m_pNoneButton->SetValue(true);
  // A saved method picks its button and replays ChooseModel; model 2 is replayed with the hidden
  // button left on, and any other value leaves no choice.
  switch (const int method = ReadConMethod(Host().ConfigIni())) {
    case kConcMethodBeerLambert:
      m_pBeerButton->SetValue(true);
      ChooseModel(method);
      break;
    case kConcMethodStandardCurve:
      m_pCurveButton->SetValue(true);
      ChooseModel(method);
      break;
    case kConcMethodCompensationFile:
      ChooseModel(method);
      break;
    default:
      break;
  }
  return true;
}

bool CWizardConPage1::OnSetActive() {
  CPropSheet& sheet = Sheet();
  const int index = sheet.GetPageIndex(*this);
  const bool last = index == sheet.GetPageCount() - 1;
  // At index 0 the buttons are the same whether or not a model was chosen.
  if (index == 0)
    sheet.PostWizardButtons({false, true, false});
  else if (m_bChoiceMade)
    sheet.PostWizardButtons({!last, true, false});
  else
    sheet.PostWizardButtons({true, false, false});
  sheet.SetWizardButtonTexts();
  return true;
}

void CWizardConPage1::ChooseModel(int method) {
  CPropSheet& sheet = Sheet();
  const int index = sheet.GetPageIndex(*this);
  m_nMethod = method;
  // Pages after this one are removed only when the method changes; choosing the same model again
  // keeps them, and append skips pages already in the sheet.
  if (sheet.m_nConMethod != method) {
    sheet.m_nConMethod = method;
    sheet.RemovePagesAfter(index);
  }
  auto append = [&sheet](CWizardPage* page) {
    if (page && sheet.GetPageIndex(*page) < 0) sheet.AddPage(*page);
  };
  switch (method) {
    case kConcMethodBeerLambert:
      append(m_pBeerLambert);
      break;
    case kConcMethodStandardCurve:
      append(m_pRange);
      append(m_pCurve);
      break;
    case kConcMethodCompensationFile:
      append(m_pFile);
      append(m_pCurve);
      break;
    default:
      break;
  }
  ConcentrationSettings& settings = Host().Store().m_conc;
  // Model 2 and unknown methods leave m_bDirect as it was.
  if (method == kConcMethodBeerLambert) settings.m_bDirect = true;
  if (method == kConcMethodStandardCurve) settings.m_bDirect = false;
  // Finish is offered instead of Next when no page follows this one, e.g. an unknown method after
  // a change of method.
  const bool pagesFollow = sheet.GetPageCount() > index + 1;
  sheet.PostWizardButtons({index > 0, pagesFollow, !pagesFollow});
  (void)WriteConMethod(Host().ConfigIni(), method);
  m_bChoiceMade = true;
}
