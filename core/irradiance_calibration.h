#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/calibration_result.h"
#include "core/grid_factors.h"
#include "core/spectrum_slot.h"
#include "core/table_span.h"

class CSpectrumStore;
class ILogSink;

// The irradiance calibration: the working data of one calibration (pixel bandwidth, lamp or
// blackbody values per pixel, blackbody temperature and normalisation) and the computations that
// turn the store's spectra into calibration factors, and counts into irradiance with them.
//
// Absolute: a standard lamp of known irradiance (the store's standard-lamp slot) measured as the
// reference gives per pixel factor = lamp * bandwidth * t / (R - D), and the current spectrum's
// irradiance is E = (S - D) * factor / (t * bandwidth), in the lamp table's unit (uW/(cm^2 nm)),
// whatever the integration times t of the two measurements (each against a background taken at
// its own integration time, since the dark current grows with it). Relative: a lamp taken as a
// blackbody of the colour temperature gives factor = Planck * norm / (R - D), with the Planck curve
// normalised to 100 at its Wien peak; the relative irradiance is (S - D) * factor.
//
// S is the current spectrum as stored (no nonlinearity correction; the background is always
// subtracted), D the background and R the reference. The calibrations read the store's background
// and reference (what the set-up just stored). A calibration is a value (CalibrationFactors) that
// the calibrations and the file readers return and that the irradiance computations take, with
// the background they subtract: the caller keeps both, so what a view shows depends on its own
// calibration and background only. The factors are applied by wavelength.
//
// Owned by the view (absolute irradiance, relative irradiance, power, colour) or the wizard page
// that uses it; user-interface thread only. The store and the log sink must outlive it. The
// computations of the redraw path allocate nothing once the working arrays exist and the factors
// of the calibration are on the current grid (they are kept there until either changes).
class CIrradianceCalibration {
 public:
  // A calibration pixel whose lamp signal R - D is below this many counts gets factor 0
  // (absolute); a relative one gets 0 where R - D is not above 0.
  static constexpr double kMinLampSignalCounts = 1.0;
  // An irradiance pixel whose t * bandwidth (s nm) is below this gets 0.
  static constexpr double kMinTimeBandwidth = 1e-7;
  // The bandwidth needs this many background points.
  static constexpr int kMinBandwidthPoints = 3;
  // Most rows a calibration file gives; later rows are not read (the result says so).
  static constexpr int kMaxRelCalFilePoints = 3650;

  CIrradianceCalibration(CSpectrumStore& store, ILogSink& log);
  CIrradianceCalibration(const CIrradianceCalibration&) = delete;
  CIrradianceCalibration& operator=(const CIrradianceCalibration&) = delete;

  // working data

  // The bandwidth of each background pixel in nm, half the distance of its two neighbours; each
  // end pixel repeats its neighbour's value. Kept while the background's wavelengths stay the
  // same and computed again when they change (a new device or a wavelength calibration followed
  // by a new background). False, nothing changed, without a saved background of at least
  // kMinBandwidthPoints points. Of the store's background (the calibrations), or of `background`.
  [[nodiscard]] bool ComputeBandwidth();
  [[nodiscard]] bool ComputeBandwidth(const SpectrumSlot& background);
  // The lamp irradiance (LampAt) at each background wavelength, computed again at every call.
  // False, nothing changed, without a saved background.
  [[nodiscard]] bool LoadLampTable();
  // The store's standard lamp at `wavelengthNm`, linear between its points (which ascend, as the
  // grid they were resampled onto); 0 without a lamp or outside its first and last wavelength.
  double LampAt(double wavelengthNm) const;

  // calibrations

  // The absolute calibration from the reference (the measured lamp), the background and the
  // standard lamp, measured at `integrationTimeUs`, with the reference's wavelengths over the
  // points all three hold. Factor 0 where R - D is below kMinLampSignalCounts, where the lamp
  // value is not above 0, and where the pixel lies outside the lamp table's own wavelengths
  // (m_standardLampTable), whose resampled values there are only the continued end cubics; such a
  // calibration says which wavelengths it covers. MissingInput without background, reference or
  // lamp; Refused (with the reason) when a factor is impossible or none is above 0.
  CalibrationResult CalibrateAbsolute(int integrationTimeUs);
  // The relative calibration from the reference, the background and the colour temperature, with
  // the current spectrum's wavelengths, over the points all three hold: factor 0 where R - D is
  // not above 0. With `withWhiteBoard` the factors are weighted by the white board (0 where it is
  // 0, has no point or lies outside the board table's own wavelengths, which the calibration then
  // names); MissingInput without one. Refused as the absolute one. With an `exportPath` the
  // factors are also written there, and a failed write is reported (ExportFailed, the
  // calibration made all the same).
  CalibrationResult CalibrateRelative(bool withWhiteBoard, const std::wstring& exportPath = {});

  // irradiance of the current spectrum (redraw path)

  // Absolute irradiance E = (S - D) * factor / (t * bandwidth) with D from `background` (the
  // view's own), t from `integrationTimeUs`, the factors of `calibration` at the current
  // wavelengths and the bandwidth of the background's wavelengths; 0 where t * bandwidth is below
  // kMinTimeBandwidth or E is negative. Current wavelengths into pWave, values into pValue (both
  // hold MAX_SPECTRUM_POINTS), over the points that the current spectrum, the background and the
  // bandwidth hold. False, count 0, without background points or bandwidth, or with a calibration
  // that is empty or relative.
  [[nodiscard]] bool ComputeAbsoluteIrradiance(const CalibrationFactors& calibration, const SpectrumSlot& background,
                                               int integrationTimeUs, double* pWave, double* pValue, int& nCount);
  // Relative irradiance (S - D) * factor, no clamping; as above without the bandwidth, with a
  // relative calibration.
  [[nodiscard]] bool ComputeRelativeIrradiance(const CalibrationFactors& calibration, const SpectrumSlot& background,
                                               double* pWave, double* pValue, int& nCount);

  // blackbody

  // m_dColorTemp := T and the normalisation := BlackbodyNorm(T).
  void SetColorTemperature(double temperatureK);
  // 100 / PlanckRadiance(T, Wien peak 2898 / T * 1000 nm); 0 when T < 0.1 K, the peak lies below
  // 0.1 nm or the peak radiance is below 0.1.
  static double BlackbodyNorm(double temperatureK);
  // (3.741844e-12 / l^5) / (2.71828^(1.438833 / (l T)) - 1) with l the wavelength in cm
  // (BlackbodyRadiance, core/blackbody.h). The base is the constant 2.71828, not e.
  static double PlanckRadiance(double temperatureK, double wavelengthNm);

  // calibration files

  // Writes a relative-irradiance calibration file (core/rel_irra_cal_file.h) with this object's
  // colour temperature and the local time of this moment. False when it could not be written (an
  // earlier file then stays as it was).
  [[nodiscard]] bool WriteRelCalFile(const std::wstring& path, const double* pWave, const double* pFactor,
                                     int nCount) const;
  // Reads a relative-irradiance calibration file: its colour temperature becomes this object's,
  // its rows (at most kMaxRelCalFilePoints) the relative calibration of the result, checked
  // against the current wavelengths (CheckedCalibrationFile). Refused with the reason, the colour
  // temperature as it was, for a file that cannot be opened, one not marked REL_IRRA_CAL (an
  // absolute calibration file is named so), one whose colour temperature is no number or lies
  // outside what the control panel accepts, and every refusal of the check.
  CalibrationResult ReadRelCalFile(const std::wstring& path);
  // Reads an absolute calibration-result file through the store (its header looked for as the
  // store's header mode says) into the store's calibration-result slot, checked as ReadRelCalFile
  // checks. Refused with the reason, the slot as it was, for a relative-irradiance calibration
  // file, a file the store's reader refuses, and every refusal of the check.
  CalibrationResult ReadAbsCalFile(const std::wstring& path);

  // queries

  double GetColorTemperature() const { return m_dColorTemp; }
  double GetNorm() const { return m_dNorm; }
  // The bandwidth last computed (empty before the first).
  std::span<const double> GetBandwidth() const;
  // The lamp (absolute) or Planck (relative) values of the last LoadLampTable or relative
  // calibration, and their wavelengths.
  std::span<const double> GetLampWavelengths() const;
  std::span<const double> GetLampValues() const;

 private:
  // Gives the working arrays their MAX_SPECTRUM_POINTS values unless they have them.
  [[nodiscard]] bool AllocateWorkingArrays();
  // Copies the current spectrum into the caller's buffers and gives the factors of `calibration`
  // at its wavelengths, one for each point the irradiance runs over (those the current spectrum
  // and `background` hold); nothing without buffers, background points or a calibration of `kind`.
  std::optional<std::span<const double>> SnapshotForIrradiance(const CalibrationFactors& calibration,
                                                               const SpectrumSlot& background, CalibrationKind kind,
                                                               double* pWave, double* pValue);
  // Whether the cached bandwidth was computed from these wavelengths.
  bool IsBandwidthOf(const double* pX, int n) const;
  // `result` with its message written to the run log.
  CalibrationResult Logged(CalibrationResult result);
  // A result with the message `messageId` (formatted with `args`), written to the run log.
  template <typename... Args>
  CalibrationResult Reported(CalibrationStatus status, int messageId, const Args&... args);
  // The calibration made from m_calWave and m_calFactor (n points), refused when its factors
  // cannot be used, with the note of the wavelengths `table` covers of the calibrated pixels when
  // it does not cover them all.
  CalibrationResult Made(CalibrationKind kind, int n, const TableSpan& table, int partlyId, int noneId);

  CSpectrumStore& m_store;
  ILogSink& m_log;

  std::vector<double> m_pBandwidth;
  std::vector<double> m_pLampWave;
  std::vector<double> m_pLamp;
  // The background wavelengths the bandwidth was computed from.
  std::vector<double> m_bandwidthGrid;
  // The points a calibration makes.
  std::vector<double> m_calWave;
  std::vector<double> m_calFactor;
  // The factors of the calibration last applied, at the current wavelengths.
  CGridFactors m_gridFactors;
  int m_nBandwidthCount = 0;
  int m_nLampCount = 0;
  double m_dColorTemp = 0.0;
  double m_dNorm = 0.0;
  bool m_bBandwidthDone = false;
};
