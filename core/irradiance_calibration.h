#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/spectrum_slot.h"
#include "core/table_span.h"

class CSpectrumStore;
class ILogSink;

// What a calibration did.
enum class CalibrationStatus {
  Done,          // the factors are the store's calibration result (and were written when asked)
  MissingInput,  // no background or reference (or lamp), or no white board to weight by: nothing changed
  ExportFailed,  // the factors are the store's calibration result, but the file could not be written
  NotFinite,     // a factor came out infinite or not a number: refused, the earlier calibration stays
};

// The outcome of a calibration. A message, when there is one, has already been written to the
// run log (level -1); the caller shows m_strMessage in a "Note" box. A calibration that is Done
// may still have a message: the note of the wavelengths a lamp or white-board table covers when
// it covers less than the calibrated pixels.
struct [[nodiscard]] CalibrationResult {
  CalibrationStatus m_status = CalibrationStatus::Done;
  int m_nMessageId = 0;       // string id of the message, 0 for none
  std::wstring m_strMessage;  // its text in the interface language, the file's path filled in

  // Whether the store now holds the new factors.
  bool IsCalibrated() const { return m_status == CalibrationStatus::Done || m_status == CalibrationStatus::ExportFailed; }
  explicit operator bool() const { return IsCalibrated(); }
};
// The names the relative calibration's callers know them by.
using RelCalibrationStatus = CalibrationStatus;
using RelCalibrationResult = CalibrationResult;

// The irradiance calibration: the working data of one calibration (pixel bandwidth, lamp or
// blackbody values per pixel, blackbody temperature and normalisation, export path) and the
// computations that turn the store's spectra into calibration factors and irradiance.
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
// subtracted), D the background and R the reference. The factors always go to the store's
// calibration-result slot, which every view with a calibration shares: the last calibration
// made serves them all.
//
// Owned by the view (absolute irradiance, relative irradiance, power, colour) or the wizard page
// that uses it; user-interface thread only. The store and the log sink must outlive it. The
// computations of the redraw path allocate nothing once the working arrays exist.
class CIrradianceCalibration {
 public:
  // An absolute calibration pixel whose lamp signal R - D is below this many counts gets factor 0.
  static constexpr double kMinLampSignalCounts = 1.0;
  // An irradiance pixel whose t * bandwidth (s nm) is below this gets 0.
  static constexpr double kMinTimeBandwidth = 1e-7;
  // The bandwidth needs this many background points.
  static constexpr int kMinBandwidthPoints = 3;
  // Most rows a calibration file gives; later rows are not read (the run log says so).
  static constexpr int kMaxRelCalFilePoints = 3650;

  CIrradianceCalibration(CSpectrumStore& store, ILogSink& log);
  CIrradianceCalibration(const CIrradianceCalibration&) = delete;
  CIrradianceCalibration& operator=(const CIrradianceCalibration&) = delete;

  // working data

  // The bandwidth of each background pixel in nm, half the distance of its two neighbours; each
  // end pixel repeats its neighbour's value. Kept while the background's wavelengths stay the
  // same and computed again when they change (a new device or a wavelength calibration followed
  // by a new background). False, nothing changed, without a saved background of at least
  // kMinBandwidthPoints points.
  [[nodiscard]] bool ComputeBandwidth();
  // The lamp irradiance (LampAt) at each background wavelength, computed again at every call.
  // False, nothing changed, without a saved background.
  [[nodiscard]] bool LoadLampTable();
  // The store's standard lamp at `wavelengthNm`, linear between its points (which ascend, as the
  // grid they were resampled onto); 0 without a lamp or outside its first and last wavelength.
  double LampAt(double wavelengthNm) const;

  // calibrations

  // The absolute calibration from the reference (the measured lamp), the background and the
  // standard lamp, measured at `integrationTimeUs`: the factors with the reference's wavelengths
  // over the points all three hold, into the store's calibration result. Factor 0 where R - D is
  // below kMinLampSignalCounts, and where the pixel lies outside the lamp table's own wavelengths
  // (m_standardLampTable), whose resampled values there are only the continued end cubics; such a
  // calibration says which wavelengths it covers. MissingInput, the store unchanged, without
  // background, reference or lamp; NotFinite, the store unchanged, when a factor is not finite.
  CalibrationResult CalibrateAbsolute(int integrationTimeUs);
  // The relative calibration from the reference, the background and the colour temperature, with
  // the current spectrum's wavelengths, over the points all three hold: factor 0 where R - D is
  // exactly 0 (a negative R - D gives a negative factor). With m_bUseWhiteBoard the factors are
  // weighted by the white board (0 where it is 0, has no point or lies outside the board table's
  // own wavelengths, which the calibration then names) and the flag is cleared. The factors become
  // the store's calibration result; with `exportCalFile` they are also written to m_strFilePath,
  // and a failed write is reported. A factor that is not finite refuses the whole calibration
  // (NotFinite, the store unchanged).
  RelCalibrationResult CalibrateRelative(bool exportCalFile);

  // irradiance of the current spectrum (redraw path)

  // Absolute irradiance E = (S - D) * factor / (t * bandwidth) with t from `integrationTimeUs`;
  // 0 where t * bandwidth is below kMinTimeBandwidth or E is negative. Current wavelengths into
  // pWave, values into pValue (both hold MAX_SPECTRUM_POINTS), over the points that the current
  // spectrum, the background, the bandwidth and the calibration result all hold. The result also
  // goes to the store's absolute-irradiance slot. False, count 0 and the slot unchanged, without
  // background, bandwidth or calibration result.
  [[nodiscard]] bool ComputeAbsoluteIrradiance(int integrationTimeUs, double* pWave, double* pValue, int& nCount);
  // Relative irradiance (S - D) * factor, no clamping; as above without the bandwidth and without
  // storing anything.
  [[nodiscard]] bool ComputeRelativeIrradiance(double* pWave, double* pValue, int& nCount) const;

  // blackbody

  // m_dColorTemp := T and the normalisation := BlackbodyNorm(T).
  void SetColorTemperature(double temperatureK);
  // 100 / PlanckRadiance(T, Wien peak 2898 / T * 1000 nm); 0 when T < 0.1 K, the peak lies below
  // 0.1 nm or the peak radiance is below 0.1.
  static double BlackbodyNorm(double temperatureK);
  // (3.741844e-12 / l^5) / (2.71828^(1.438833 / (l T)) - 1) with l the wavelength in cm
  // (BlackbodyRadiance, core/blackbody.h). The base is the constant 2.71828, not e.
  static double PlanckRadiance(double temperatureK, double wavelengthNm);

  // relative-irradiance calibration file (core/rel_irra_cal_file.h)

  // Writes the file with the colour temperature and the local time of this moment. False when it
  // could not be written (an earlier file then stays as it was).
  [[nodiscard]] bool WriteRelCalFile(const std::wstring& path, const double* pWave, const double* pFactor,
                                     int nCount) const;
  // Reads a file into the store's calibration result: its colour temperature becomes this
  // object's (also when the file turns out to be no calibration file), then its rows, at most
  // kMaxRelCalFilePoints (a longer file is cut, and the run log says so). False, the calibration
  // result unchanged, when the file is missing or not marked REL_IRRA_CAL, holds no row, or has a
  // colour temperature that is no number (the run log says so; the temperature stays as it was).
  [[nodiscard]] bool ReadRelCalFile(const std::wstring& path);

  // queries

  double GetColorTemperature() const { return m_dColorTemp; }
  double GetNorm() const { return m_dNorm; }
  // The bandwidth last computed (empty before the first).
  std::span<const double> GetBandwidth() const;
  // The lamp (absolute) or Planck (relative) values of the last LoadLampTable or relative
  // calibration, and their wavelengths.
  std::span<const double> GetLampWavelengths() const;
  std::span<const double> GetLampValues() const;

  // set by the callers

  // Weight the next relative calibration by the white board; cleared by it. The colour view sets
  // it for its reflectivity colour source.
  bool m_bUseWhiteBoard = false;
  // Where a relative calibration is written when exported (the relative-irradiance view sets it
  // from its configured calibration file).
  std::wstring m_strFilePath;

 private:
  // Gives the working arrays their MAX_SPECTRUM_POINTS values unless they have them.
  [[nodiscard]] bool AllocateWorkingArrays();
  // Copies the current spectrum into the caller's buffers and gives the number of points the
  // irradiance runs over (those the current spectrum, the background and the calibration result
  // all hold); nothing without buffers, background or calibration result.
  std::optional<int> SnapshotForIrradiance(double* pWave, double* pValue) const;
  // Whether the cached bandwidth was computed from these wavelengths.
  bool IsBandwidthOf(const double* pX, int n) const;
  // The message of a failed export, written to the run log.
  CalibrationResult ReportExportFailure();
  // A result with the message `messageId` (formatted with `args`), written to the run log.
  template <typename... Args>
  CalibrationResult Reported(CalibrationStatus status, int messageId, const Args&... args);
  // Done, with the note of the wavelengths `table` covers of the calibrated pixels when it does
  // not cover them all. `first` and `last` are the first and last calibrated wavelength.
  CalibrationResult DoneWithin(const TableSpan& table, int partlyId, int noneId, double first, double last);

  CSpectrumStore& m_store;
  ILogSink& m_log;

  std::vector<double> m_pBandwidth;
  std::vector<double> m_pLampWave;
  std::vector<double> m_pLamp;
  // The background wavelengths the bandwidth was computed from.
  std::vector<double> m_bandwidthGrid;
  // The points a calibration hands to the store.
  std::vector<double> m_calWave;
  std::vector<double> m_calFactor;
  int m_nBandwidthCount = 0;
  int m_nLampCount = 0;
  double m_dColorTemp = 0.0;
  double m_dNorm = 0.0;
  bool m_bBandwidthDone = false;
};
