#pragma once

#include <memory>

#include "core/irradiance_calibration.h"
#include "views/base_view.h"

// What the absolute- and relative-irradiance views share: their own calibration object (made with
// the view's window, on the frame's store and run log), the calibration they measure with and the
// background they subtract, which are theirs alone (no other view's set-up changes what they show;
// the background is the store's when the view is made and is renewed only by Save Background Light
// with the view in front), and one update, in which only the data step differs: the colours, the
// irradiance of the current spectrum (ComputeCurve), the conversion, the chart, the read-out and
// ranges, the loaded records of the view's type and the data list. The views find no peaks.
// User-interface thread only.
class CIrradianceViewBase : public CBaseView {
 public:
  // What the two views share in their spec: three decimals, the plain strip under the chart, the
  // wavelength cursor edit, the fixed Y range 0 .. yMax, an empty curve (no background or
  // calibration) that empties the serie, and the current spectrum as input. Each view adds its
  // kind, names and further inputs.
  static ViewSpec IrradianceViewSpec(double yMax);

  bool OnCreate(wxDocument* doc, long flags) override;
  void RenewBackground() override;

  // The view's calibration object (null until the view is made).
  std::unique_ptr<CIrradianceCalibration> m_calibration;
  // The calibration the view measures with; null while it has none.
  virtual const CalibrationFactors* GetOwnCalibration() const = 0;
  // The background it subtracts (no points while it has none).
  const SpectrumSlot& GetOwnBackground() const { return m_background; }

 protected:
  using CBaseView::CBaseView;

  void UpdateView() final;
  // The view's own background, which the store's revisions do not follow.
  void AddToStamp(CViewStamp& stamp) const override { stamp.Add(m_nBackgroundRevision); }
  // The store's current spectrum as it is at creation; the first update shows the irradiance.
  void FillInitialCurve() override { ReadSpectrum(false); }
  // The data step: the irradiance into m_adWave, m_adValue and m_nPoints (0 points when it cannot
  // be computed). Runs with m_calibration made.
  virtual void ComputeCurve(IViewHost& host) = 0;

  // The background the view subtracts (no points while it has none).
  SpectrumSlot m_background;

 private:
  int m_nBackgroundRevision = 0;  // raised whenever m_background is taken or renewed

  wxDECLARE_ABSTRACT_CLASS(CIrradianceViewBase);
};
