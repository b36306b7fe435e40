#pragma once

#include <vector>

#include "core/peak_info.h"
#include "core/peak_search.h"
#include "views/base_view.h"

// The spectrum view: the current spectrum in counts as the device delivers it, less the stored
// background while "Remove Background Light" is checked in the control panel (and with the
// nonlinearity correction when it is on). While a device is connected the Y axis spans the
// device's full scale. The view the main frame opens at start-up and on the spectrum-view command.
// Made by the document machinery from the first document template; user-interface thread only.
//
// The model of a chart view: its spec (in the .cpp) and an update made of the base's named steps.
class CLumviaView final : public CBaseView {
 public:
  CLumviaView();

  // The peaks found on the current spectrum and the thresholds of their search.
  std::vector<PeakInfo> m_vecViewPeaks;
  PeakSearchParams m_viewPeakParams;

 protected:
  void UpdateView() override;
  // The spectrum as stored, without the background.
  void FillInitialCurve() override { ReadSpectrum(false); }
  // The peaks of the visible range in the unit shown, into m_vecViewPeaks.
  void ShowPeaks() override;
  // The loaded spectra, each record also taking its serie's id (the data list's order).
  void SyncLoadedSeries() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CLumviaView);
};
