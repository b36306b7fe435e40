#pragma once

#include "wizards/preview_setting_page.h"

class wxTextCtrl;

// The Raman wizard's last page: the live preview and the laser's incident wavelength (section
// Raman of config.ini, 785 nm at first). Finish refuses a wavelength that is not a number above
// 0 or lies outside the connected spectrometer's range; otherwise it writes the text as typed to
// config.ini (a failed write is noted) and the number into the store's m_dIncidentWavelength,
// which the Raman view reads for its Raman-shift unit.
class CWizardRamanPage final : public CPreviewSettingPage {
 public:
  static constexpr int kWavelengthId = 1061;

  CWizardRamanPage();

  bool OnInitDialog() override;
  bool OnWizardFinish() override;
  void OnDestroyWindow() override;

  wxTextCtrl* WavelengthEdit() const { return m_pWavelength; }

 private:
  wxTextCtrl* m_pWavelength = nullptr;
};
