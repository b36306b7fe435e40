#pragma once

#include "wizards/model/power_band.h"
#include "wizards/preview_setting_page.h"

class CCursorSpin;
class wxChoice;
class wxTextCtrl;

// The power wizard's last page: the live preview above the band of the power integration (two
// wavelength edits, each with a spin button that steps it by 1 nm) and the integration rule.
// The values come from section Power of config.ini. Finish refuses an end that is no number, an
// empty band and an end outside the connected spectrometer's range, turns a reversed band round,
// then writes the texts and the rule to config.ini (a failed write is noted) and the numbers into
// the store's m_dIntegrateFrom, m_dIntegrateTo and m_nIntegrateMethod, which the power view reads.
class CWizardPowerPage final : public CPreviewSettingPage {
 public:
  static constexpr int kFromId = 1074;
  static constexpr int kToId = 1063;
  static constexpr int kFromSpinId = 1069;
  static constexpr int kToSpinId = 1070;
  static constexpr int kMethodId = 1075;
  static constexpr int kOptionsGroupId = 1076;

  CWizardPowerPage();

  bool OnInitDialog() override;
  bool OnWizardFinish() override;
  void OnDestroyWindow() override;

  wxTextCtrl* FromEdit() const { return m_pFrom; }
  wxTextCtrl* ToEdit() const { return m_pTo; }
  wxChoice* MethodList() const { return m_pMethod; }
  // A click on a spin's upper (+1 nm) or lower (-1 nm) arrow.
  void StepEdit(wxTextCtrl* edit, double stepNm);

 private:
  CCursorSpin* MakeSpin(wxWindow* parent, int id, wxTextCtrl* edit);

  wxTextCtrl* m_pFrom = nullptr;
  wxTextCtrl* m_pTo = nullptr;
  wxChoice* m_pMethod = nullptr;
};
