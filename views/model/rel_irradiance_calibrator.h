#pragma once

#include <optional>
#include <string>

#include "core/calibration_factors.h"
#include "core/rel_irradiance_settings.h"

class CIrradianceCalibration;
class ILogSink;

// How a relative-irradiance view obtains the calibration it measures with, once per view: by
// computing it from the stored reference and background with the blackbody temperature of the
// control panel (create method 0), or by reading the configured calibration file (any other
// method). The calibration is the view's own: nothing another view calibrates changes it.
// Platform-free; user-interface thread only.
class CRelIrradianceCalibrator {
 public:
  // The calibration's state within the view's life: 0 and 1 and -1 are final once reached.
  enum class State {
    Pending = 0,   // not yet obtained
    Obtained = 1,  // computed, or read from the file
    Failed = -1,   // the file could not be read, or the factors could not be used; not tried again
  };

  // `calibration` is the view's own; it must outlive this object. `chosen`: the calibration the
  // set-up's file page read and checked; the load method takes it, without reading the file
  // again, when it is the file the settings name.
  CRelIrradianceCalibrator(CIrradianceCalibration& calibration, RelIrradianceSettings settings,
                           std::optional<CalibrationFactors> chosen = std::nullopt);

  // One step, when the view is made and at each update before the irradiance is computed.
  // Create method: a blackbody temperature that differs from the one the calibration holds (0 at
  // first) becomes the calibration's; then, while pending, the calibration is computed (and
  // written to the configured file when `exportCalFile`) and counts as obtained; without a
  // reference or background it stays pending. A temperature of 0 K never differs from a new
  // calibration's, so nothing is computed. Later temperatures change the held temperature only:
  // the factors are computed once. Load method: while pending, the file is read; a failure is
  // final (a calibration its set-up checked is taken as it is, and says nothing more).
  //
  // Gives the message the user must see, once: a failed load ("Load relative irradiance calibrate
  // file error !" with the reason when there is one), a calibration whose factors could not be
  // used, a calibration file that could not be written, or the wavelengths a file leaves
  // uncalibrated. It has been written to `log` (level -1) already; the caller only shows it.
  std::optional<std::wstring> Obtain(int blackbodyTempK, bool exportCalFile, ILogSink& log);

  State GetState() const { return m_state; }
  const RelIrradianceSettings& GetSettings() const { return m_settings; }
  // The calibration obtained (null before, and after a failure).
  const CalibrationFactors* GetCalibration() const { return HeldCalibration(m_factors); }

 private:
  std::optional<std::wstring> Create(int blackbodyTempK, bool exportCalFile);
  std::optional<std::wstring> Load(ILogSink& log);

  CIrradianceCalibration& m_calibration;
  RelIrradianceSettings m_settings;
  State m_state = State::Pending;
  std::optional<CalibrationFactors> m_chosen;
  std::optional<CalibrationFactors> m_factors;
};
