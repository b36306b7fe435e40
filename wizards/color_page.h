#pragma once

#include "views/model/color_source.h"
#include "wizards/wizard_page.h"

// The first page of the general colour wizard: the user chooses where the colour is taken from
// (reflectivity, relative or absolute irradiance) and the page puts that source's pages and the
// options page behind itself, replacing those of an earlier choice.
//
// Made for one run and owned by the sheet. User-interface thread only.
class CColorPage : public CWizardPage {
 public:
  // The radio buttons' ids, in the order of the sources.
  static constexpr int kReflectivityId = 1055;
  static constexpr int kRelIrradianceId = 1056;
  static constexpr int kAbsIrradianceId = 1057;

  CColorPage();
  ~CColorPage() override;

  bool m_bSourceChosen = false;
  ColorSource m_nColorSource = ColorSource::Reflectivity;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  // The page is the first of its wizard: Back stays on it.
  int OnWizardBack() override { return 1; }
  bool OnWizardFinish() override;

  // A radio button: the source and its pages.
  void ChooseSource(ColorSource source);
};
