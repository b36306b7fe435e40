#pragma once

#include <optional>
#include <string>

#include "core/calibration_factors.h"
#include "views/irradiance_view_base.h"

// The absolute-irradiance view: the current spectrum less its own background, turned into
// spectral irradiance with the view's own absolute calibration, E = (S - D) * C / (t * bandwidth),
// in the standard lamp's unit, against the X unit. The calibration is the one its set-up made or
// chose (the irradiance calibration's result, the calibration file), taken when the view is made
// and kept for its life; without one the curve is empty. The integration time t is read at every
// update; "Remove Background Light" and the nonlinearity correction do not apply (the background
// is always subtracted).
//
// Opened for an absolute-irradiance measurement, for an irradiance calibration (without a view
// number of its own: it shows the last number of its kind and gives none back), before a power
// view and as the source of a colour measurement from absolute irradiance. Of the standard-lamp
// tables among the loaded records it draws only the one its own calibration was made on (the view
// of an irradiance calibration; the lamp file the store took last when it is made), so no later
// calibration, finished or refused, changes its drawing. Made by the document machinery;
// user-interface thread only.
class CAbsIrradianceView final : public CIrradianceViewBase {
 public:
  CAbsIrradianceView();

  bool OnCreate(wxDocument* doc, long flags) override;
  const CalibrationFactors* GetOwnCalibration() const override { return HeldCalibration(m_factors); }

 protected:
  void ComputeCurve(IViewHost& host) override;
  bool ShowsRecord(const SpectrumSlot& record) const override;

 private:
  std::optional<CalibrationFactors> m_factors;
  std::wstring m_strOwnLamp;  // the lamp file its calibration was made on; empty for a file's

  wxDECLARE_DYNAMIC_CLASS(CAbsIrradianceView);
};
