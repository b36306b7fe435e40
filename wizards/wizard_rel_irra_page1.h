#pragma once

#include "wizards/wizard_page.h"

class wxRadioButton;

// The relative-irradiance wizard's first page: make a new relative calibration or load a
// calibration file. The choice (the sheet's m_nRelIrraMethod) decides the pages behind this one:
// each change replaces them with the sequence of the new choice (reference with colour
// temperature, background, file page; or file page, background), followed by the colour options
// in a colour measurement. User-interface thread only.
class CWizardRelIrraPage1 final : public CWizardPage {
 public:
  static constexpr int kCreateNewId = 1156;
  static constexpr int kLoadFileId = 1157;

  CWizardRelIrraPage1();
  ~CWizardRelIrraPage1() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnDestroyWindow() override;

  // A click on one of the radio buttons.
  void Choose(int createMethod);

  bool m_bPagesAdded = false;
  wxRadioButton* CreateNewRadio() const { return m_pCreateNew; }
  wxRadioButton* LoadFileRadio() const { return m_pLoadFile; }

 private:
  // The pages behind this one replaced by those of the sheet's current choice.
  void AppendSequence();

  wxRadioButton* m_pCreateNew = nullptr;
  wxRadioButton* m_pLoadFile = nullptr;
};
