#pragma once

#include <algorithm>

#include "core/ratio_reference.h"
#include "views/base_view.h"

// The base of the three views that plot a ratio of the live spectrum to a reference
// (absorbance, transmissivity, reflectivity). Each keeps its own copy of the net reference and the
// white board, taken when it is made and again when the user saves a reference or a background
// (TakeReference), so another measurement's set-up leaves its numbers alone. Their updates are
// one sequence of the base's steps; each view brings its data step (the store's computation) and,
// for the transmissivity view, the peak display. User-interface thread only.
class CRatioView : public CBaseView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void TakeReference() override;
  const RatioReference& GetReference() const { return m_reference; }

 protected:
  explicit CRatioView(ViewSpec spec) : CBaseView(std::move(spec)) {}

  // The view's quantity against its own reference into m_adWave, m_adValue and m_nPoints; no
  // points when it cannot be computed (no reference, no background, no white board).
  virtual void ReadCurve() = 0;
  // Fills the curve from one of the store's computations (values first, then wavelengths).
  template <class Compute>
  void ReadCurveWith(Compute compute) {
    int count = 0;
    const bool read = compute(m_adValue.data(), m_adWave.data(), count);
    m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
  }

  void UpdateView() override;

  RatioReference m_reference;

  wxDECLARE_ABSTRACT_CLASS(CRatioView);
};
