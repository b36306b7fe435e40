#pragma once

#include <array>

#include "views/model/color_options.h"
#include "wizards/wizard_page.h"

class wxCheckBox;
class wxChoice;

// The last page of every colour wizard: the groups of quantities the colour view lists (one check
// box each; whiteness and tint is never shown), the observer and the illuminant. The page is done
// as soon as it is set up; finishing on it hands its choices to the sheet's m_colorOptions.
//
// The sheet holds the page. User-interface thread only.
class CColorOptionPage : public CWizardPage {
 public:
  // The check boxes' ids, in the order of the flag bytes, and the two lists.
  static constexpr std::array<int, kColorOptionFlagCount> kFlagIds{1013, 1014, 1015, 1016, 1021, 1017,
                                                                   1018, 1019, 1020, 1022, 1023};
  static constexpr int kObserverId = 1056;
  static constexpr int kIlluminantId = 1057;

  CColorOptionPage();
  ~CColorOptionPage() override;

  bool m_bDone = false;  // the page's done flag

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnWizardFinish() override;
  void OnDestroyWindow() override;

  // What the controls hold now.
  ColorOptions Chosen() const;

 private:
  std::array<wxCheckBox*, kColorOptionFlagCount> m_apFlags{};
  wxChoice* m_pObserver = nullptr;
  wxChoice* m_pIlluminant = nullptr;
};
