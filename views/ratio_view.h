#pragma once

#include <algorithm>

#include "core/ratio_reference.h"
#include "views/base_view.h"

// The base of the three views that plot a ratio of the live spectrum to a reference
// (absorbance, transmissivity, reflectivity). Each keeps its own copy of the background, the net
// reference and the white board, taken from the store when it is made (what its set-up stored), so
// another measurement's set-up leaves its numbers alone. Save Background Light with the view in
// front renews its background (its net reference stays as it was taken); Save Reference Light
// with the view in front renews its net reference (the new reference less its own background) and
// keeps its white board. Their updates are one sequence of the base's steps; each view brings its
// data step (the store's computation) and, for the transmissivity view, the peak display.
// User-interface thread only.
class CRatioView : public CBaseView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void RenewReference() override;
  void RenewBackground() override;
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
  // The view's own background and reference, which the store's revisions do not follow.
  void AddToStamp(CViewStamp& stamp) const override { stamp.Add(m_nReferenceRevision); }

  RatioReference m_reference;

 private:
  int m_nReferenceRevision = 0;  // raised whenever m_reference is taken or renewed

  wxDECLARE_ABSTRACT_CLASS(CRatioView);
};
