#pragma once

#include <algorithm>

#include "views/base_view.h"

// The base of the three views that plot a ratio of the live spectrum to the stored reference
// (absorbance, transmissivity, reflectivity). Their updates are one sequence of the base's steps;
// each view brings its data step (the store's computation) and, for the transmissivity view,
// the peak display. User-interface thread only.
class CRatioView : public CBaseView {
 protected:
  explicit CRatioView(ViewSpec spec) : CBaseView(std::move(spec)) {}

  // The view's quantity from the store into m_adWave, m_adValue and m_nPoints; no points when
  // the store cannot compute it (no reference, no background, no white board).
  virtual void ReadCurve() = 0;
  // Fills the curve from one of the store's computations (values first, then wavelengths).
  template <class Compute>
  void ReadCurveWith(Compute compute) {
    int count = 0;
    const bool read = compute(m_adValue.data(), m_adWave.data(), count);
    m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
  }

  void UpdateView() override;

  wxDECLARE_ABSTRACT_CLASS(CRatioView);
};
