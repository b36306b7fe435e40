#pragma once

#include "wizards/wizard_page.h"

class wxRadioButton;

// The first page of the concentration wizard: the concentration model (ConMethod 0 Beer-Lambert
// law, 1 standard curve from known solutions, 2 compensation file, which has no button and is
// reached only through config.ini). Choosing a model puts exactly that model's pages behind this
// page: the Beer-Lambert parameters; or the band page and the standard curve; or the file page
// and the standard curve. The page objects belong to the caller and outlive the sheet.
class CWizardConPage1 : public CWizardPage {
 public:
  static constexpr int kBeerLambertId = 1081;
  static constexpr int kStandardCurveId = 1082;

  CWizardConPage1();
  ~CWizardConPage1() override;

  // The pages each model appends.
  void SetModelPages(CWizardPage& beerLambert, CWizardPage& range, CWizardPage& curve, CWizardPage& file);

  bool OnInitDialog() override;
  bool OnSetActive() override;

  // A click on a model's button (or the start-up choice of model 2).
  void ChooseModel(int method);

  int GetMethod() const { return m_nMethod; }

 private:
  int m_nMethod = -1;
  bool m_bChoiceMade = false;
  CWizardPage* m_pBeerLambert = nullptr;
  CWizardPage* m_pRange = nullptr;
  CWizardPage* m_pCurve = nullptr;
  CWizardPage* m_pFile = nullptr;
  wxRadioButton* m_pBeerButton = nullptr;
  wxRadioButton* m_pCurveButton = nullptr;
  wxRadioButton* m_pNoneButton = nullptr;
};
