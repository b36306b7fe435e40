#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/calibration_factors.h"
#include "core/spectrum_slot.h"
#include "views/model/color_calibration_rule.h"
#include "views/model/color_source.h"

class CIrradianceCalibration;
class CSpectrumStore;

// The irradiance calibration a colour view measures with, its own. The absolute source measures
// with the absolute calibration its set-up chose (the calibration file), taken when the view is
// made. The reflectivity and relative-irradiance sources make a relative calibration once
// (NextCalibrationStep): from the reference and the background, weighted by the white board for
// the reflectivity source, or read from the calibration file its relative-irradiance set-up chose
// to load. Nothing another view calibrates changes it, and it changes nothing of another view's.
// With the calibration it keeps the background the view subtracts: the store's when it is made
// (or, when the store held none then, the first one saved after), renewed only when the user saves
// a background with the view in front (RenewBackground).
//
// Platform-free; user-interface thread only. The calibration and the store must outlive it.
class CColorCalibration {
 public:
  // `calFile`: the file this run's set-up chose to load (relative-irradiance source), none when
  // the set-up makes its calibration from the reference. `setup`: the calibration the set-up made
  // or chose: an absolute one the absolute source measures with; a relative one read from
  // `calFile`, which the relative-irradiance source measures with without reading the file again.
  CColorCalibration(CIrradianceCalibration& calibration, CSpectrumStore& store, std::optional<std::wstring> calFile,
                    const std::optional<CalibrationFactors>& setup);

  // One step for `source`, when the view is made and at each update before the irradiance is
  // computed: makes or reads the relative factors when they are due and keeps them. Gives the
  // calibration's message to tell the user (a calibration or file refused, which is not tried
  // again, or the wavelengths a narrow white board or file leaves uncalibrated); empty for none.
  std::wstring Obtain(ColorSource source);
  // The irradiance of the current spectrum less the own background for `source` into pWave and
  // pValue (both hold MAX_SPECTRUM_POINTS), with the view's own calibration: absolute
  // (integration time `integrationTimeUs`) for the absolute source, relative for the others.
  // False, count 0, without a calibration of that kind, background or spectrum.
  [[nodiscard]] bool ComputeIrradiance(ColorSource source, int integrationTimeUs, double* pWave, double* pValue,
                                       int& nCount);
  // What keeps `source` from being measured now.
  std::vector<ColorInput> Missing(ColorSource source) const;
  // The store's background becomes the own one.
  void RenewBackground();
  // The background the view subtracts (no points while it has none).
  const SpectrumSlot& GetBackground() const { return m_background; }

  // The calibration the view measures `source` with (null while it has none).
  const CalibrationFactors* GetCalibration(ColorSource source) const;
  bool HasFactors(ColorSource source) const { return GetCalibration(source) != nullptr; }

 private:
  ColorCalibrationInputs Inputs(ColorSource source) const;

  CIrradianceCalibration& m_calibration;
  CSpectrumStore& m_store;
  std::optional<std::wstring> m_calFile;
  bool m_bCalFileFailed = false;
  bool m_bCalibrationRefused = false;
  std::optional<CalibrationFactors> m_absolute;
  std::optional<CalibrationFactors> m_relative;
  SpectrumSlot m_background;
};
