#pragma once

#include <optional>
#include <string>
#include <vector>

#include "views/model/color_calibration_rule.h"
#include "views/model/color_source.h"

class CIrradianceCalibration;
class CSpectrumStore;

// The relative calibration a colour view measures with, kept as its own. The view makes it once
// (NextCalibrationStep): from the reference and the background, weighted by the white board for
// the reflectivity source, or read from the calibration file its relative-irradiance set-up chose
// to load. Like every calibration it lands in the store's one calibration-result slot, which
// the irradiance views beside it share and replace with their own; the view keeps a copy of its
// factors and computes from that copy, so nothing another view calibrates changes its colour.
// The absolute source measures with the store's calibration result (its set-up loads it).
//
// Platform-free; user-interface thread only. The calibration and the store must outlive it.
class CColorCalibration {
 public:
  // `calFile`: the file this run's set-up chose to load (relative-irradiance source), none when
  // the set-up makes its calibration from the reference.
  CColorCalibration(CIrradianceCalibration& calibration, CSpectrumStore& store, std::optional<std::wstring> calFile);

  // One update's step for `source`, before the irradiance is computed: makes or reads the
  // factors when they are due and keeps them. Gives the calibration's message to tell the user
  // (a calibration refused for factors that are not finite, which is not tried again, or the
  // wavelengths a narrow white board leaves uncalibrated); empty for none.
  std::wstring Obtain(ColorSource source);
  // Relative irradiance (S - D) * own factor of the current spectrum into pWave and pValue (both
  // hold MAX_SPECTRUM_POINTS), over the points the current spectrum, the background and the
  // factors all hold, no clamping. False, count 0, without factors, background or spectrum.
  [[nodiscard]] bool ComputeRelativeIrradiance(double* pWave, double* pValue, int& nCount) const;
  // What keeps `source` from being measured now.
  std::vector<ColorInput> Missing(ColorSource source) const;

  bool HasFactors() const { return !m_factor.empty(); }
  const std::vector<double>& GetFactors() const { return m_factor; }

 private:
  ColorCalibrationInputs Inputs(ColorSource source) const;
  // Copies the store's calibration result, which the calibration just made.
  void KeepStoredFactors();

  CIrradianceCalibration& m_calibration;
  CSpectrumStore& m_store;
  std::optional<std::wstring> m_calFile;
  bool m_bCalFileFailed = false;
  bool m_bCalibrationRefused = false;
  std::vector<double> m_factor;
};
