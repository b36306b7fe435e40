#pragma once

#include "views/ratio_view.h"

// The transmissivity view: the transmissivity (%) of the live spectrum against the stored
// reference and background, (S − B) / (R − B) · 100, on a Y axis of 0 to 120, with the peak
// display (a peak must rise 5 percentage points above its side minima and 3 above the base
// level). While the store cannot compute it the chart keeps the last curve. When the only loaded
// spectrum is a test file ("Twtest" in its path) the view shows that file's points. Made by the
// document machinery from the third document template; user-interface thread only.
class CTransimissionView final : public CRatioView {
 public:
  // The thresholds of its peak search (percentage points).
  static constexpr double kMinProminence = 5.0;
  static constexpr double kMinHeight = 3.0;

  CTransimissionView();

 protected:
  void ReadCurve() override;
  void FillInitialCurve() override { ReadCurve(); }
  // The base peak routine with the view's own thresholds.
  void ShowPeaks() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CTransimissionView);
};
