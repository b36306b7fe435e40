#pragma once

#include <memory>

#include "core/rel_irradiance_settings.h"
#include "views/irradiance_view_base.h"
#include "views/model/rel_irradiance_calibrator.h"

// The relative-irradiance view: the current spectrum less its own background, multiplied by the
// view's own relative calibration, (S - D) * C, so that the blackbody of the calibration peaks at
// 100. How the calibration is obtained is the [RelIrradiance] setting read when the view is made:
// computed from the stored reference and background with the control panel's blackbody
// temperature (and written to the calibration file when the user asked), or read from the
// calibration file; once per view, when the view is made (or at the first update that finds the
// reference and background there). The calibration is the view's alone: no other view's
// calibration changes what it shows, and it changes no other view's.
//
// A calibration file that cannot be read, or not written, is reported once, in a "Note" box shown
// after the event that found it. Opened for a relative-irradiance measurement and as a source of
// the colour measurements from relative irradiance and reflectivity. Made by the document
// machinery; user-interface thread only.
class CRelIrradianceView final : public CIrradianceViewBase {
 public:
  CRelIrradianceView();

  bool OnCreate(wxDocument* doc, long flags) override;

  // The [RelIrradiance] setting as it was when the view was made.
  RelIrradianceSettings m_settings;
  // Whether the calibration was obtained (pending until the view is made and updated).
  CRelIrradianceCalibrator::State GetCalState() const;
  const CalibrationFactors* GetOwnCalibration() const override;

 protected:
  void ComputeCurve(IViewHost& host) override;

 private:
  // The calibrator's step, its message shown after the event.
  void ObtainCalibration(IViewHost& host);

  std::unique_ptr<CRelIrradianceCalibrator> m_calibrator;

  wxDECLARE_DYNAMIC_CLASS(CRelIrradianceView);
};
