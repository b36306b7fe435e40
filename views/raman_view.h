#pragma once

#include <vector>

#include "core/peak_info.h"
#include "core/peak_search.h"
#include "views/base_view.h"

// The Raman view: the live counts, as the spectrum view shows them (less the stored background
// while "Remove Background Light" is checked), against the Raman shift from the store's incident
// wavelength (in cm-1), with the peak search drawn on the chart. The search runs on the
// wavelengths of the visible range; the markers, FWHM bars and table stand in the unit shown. A
// new incident wavelength shows at the next update. While a device is connected the Y axis spans
// its full scale. Opened after the Raman wizard, which sets the incident wavelength. Made by the
// document machinery; user-interface thread only.
class CRamanView final : public CBaseView {
 public:
  CRamanView();

  // The peaks found on the current curve and the thresholds of their search.
  std::vector<PeakInfo> m_vecViewPeaks;
  PeakSearchParams m_viewPeakParams;

 protected:
  void UpdateView() override { UpdateLiveSpectrum(); }
  void FillInitialCurve() override { ReadSpectrum(false); }
  void ShowPeaks() override;
  // The loaded Raman spectra, each record also taking its serie's id (the data list's order).
  void SyncLoadedSeries() override { SyncLoadedSeriesOfType(SpectrumDataType::Raman, true); }

 private:
  wxDECLARE_DYNAMIC_CLASS(CRamanView);
};
