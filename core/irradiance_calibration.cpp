#include "core/irradiance_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/acquisition_limits.h"
#include "core/blackbody.h"
#include "core/calibration_checks.h"
#include "core/rel_irra_cal_file.h"
#include "core/spectrum_file.h"
#include "core/spectrum_file_result.h"
#include "core/spectrum_store.h"
#include "platform/base/atomic_file.h"
#include "platform/base/line_ends.h"
#include "platform/base/log_sink.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

constexpr double kUsPerSecond = 1'000'000.0;

// Wien's law as the program has it: the peak lies at 2898 / T * 1000 nm.
constexpr double kWienConstant = 2898.0;
constexpr double kWienScale = 1000.0;
// The normalisation is 100 at the peak, and 0 below these limits.
constexpr double kNormPeakValue = 100.0;
constexpr double kMinNormTemperatureK = 0.1;
constexpr double kMinNormPeakNm = 0.1;
constexpr double kMinNormPeakRadiance = 0.1;

double Seconds(int integrationTimeUs) {
  return integrationTimeUs / kUsPerSecond;
}

CalibrationResult Missing() {
  CalibrationResult result;
  result.m_status = CalibrationStatus::MissingInput;
  return result;
}

// A refusal whose message is written to the run log already (or needs none there).
CalibrationResult Refused(std::wstring message) {
  CalibrationResult result;
  result.m_status = CalibrationStatus::Refused;
  result.m_strMessage = std::move(message);
  return result;
}

// The bytes of a calibration file; none when it is missing, is no regular file or cannot be read.
std::optional<std::string> ReadCalFileBytes(const std::wstring& path) {
  return platform::ReadWholeFile(platform::PathFromWide(path));
}

// What the user is told of a calibration file that cannot be opened, as the spectrum files say it.
std::wstring CannotOpenMessage(const std::wstring& path) {
  SpectrumFileResult missing;
  missing.m_status = SpectrumFileStatus::PathMissing;
  missing.m_strPath = path;
  return SpectrumFileMessage(missing);
}

// Whether the header of a spectrum file names `type`.
bool NamesSpectrumType(std::string_view bytes, const SpectrumTypeNames& names, SpectrumDataType type) {
  const std::vector<std::string> lines = platform::SplitLines(bytes);
  std::vector<std::wstring> head;
  const size_t scanned = std::min(lines.size(), static_cast<size_t>(SPECTRUM_HEADER_SCAN_LINES));
  for (size_t i = 0; i < scanned; ++i) head.push_back(DecodeFileLine(lines[i]));
  return ScanSpectrumHeader(head, names, std::nullopt).m_namedType == type;
}

}  // namespace

CIrradianceCalibration::CIrradianceCalibration(CSpectrumStore& store, ILogSink& log) : m_store(store), m_log(log) {}

bool CIrradianceCalibration::AllocateWorkingArrays() {
  try {
    for (std::vector<double>* array :
         {&m_pBandwidth, &m_pLampWave, &m_pLamp, &m_bandwidthGrid, &m_calWave, &m_calFactor}) {
      if (array->size() < MAX_SPECTRUM_POINTS) array->resize(MAX_SPECTRUM_POINTS, 0.0);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CIrradianceCalibration::IsBandwidthOf(const double* pX, int n) const {
  // By bytes: this runs at every redraw of a live view, and memcmp is several times faster than
  // a loop of floating-point comparisons. Wavelengths equal in value but not in bits only make
  // the bandwidth again.
  return m_bBandwidthDone && n == m_nBandwidthCount &&
         std::memcmp(pX, m_bandwidthGrid.data(), static_cast<size_t>(n) * sizeof(double)) == 0;
}

bool CIrradianceCalibration::ComputeBandwidth() {
  return m_store.m_bBackgroundSaved && ComputeBandwidth(m_store.m_background);
}

bool CIrradianceCalibration::ComputeBandwidth(const SpectrumSlot& background) {
  const int n = background.UsableCount();
  if (n < kMinBandwidthPoints) return false;
  const double* x = background.m_pX.data();
  if (IsBandwidthOf(x, n)) return true;
  if (!AllocateWorkingArrays()) return false;

  double* bandwidth = m_pBandwidth.data();
  for (int i = 1; i < n - 1; ++i) bandwidth[i] = (x[i + 1] - x[i - 1]) / 2.0;
  bandwidth[0] = bandwidth[1];
  bandwidth[n - 1] = bandwidth[n - 2];
  std::copy_n(x, n, m_bandwidthGrid.data());
  m_nBandwidthCount = n;
  m_bBandwidthDone = true;
  return true;
}

bool CIrradianceCalibration::LoadLampTable() {
  if (!m_store.m_bBackgroundSaved || !AllocateWorkingArrays()) return false;
  const SpectrumSlot& background = m_store.m_background;
  const int n = background.UsableCount();
  for (int i = 0; i < n; ++i) {
    m_pLampWave[i] = background.m_pX[i];
    m_pLamp[i] = LampAt(background.m_pX[i]);
  }
  m_nLampCount = n;
  return true;
}

double CIrradianceCalibration::LampAt(double wavelengthNm) const {
  const SpectrumSlot& lamp = m_store.m_standardLamp;
  const int m = lamp.UsableCount();
  if (m == 0) return 0.0;
  const double* x = lamp.m_pX.data();
  const double* y = lamp.m_pY.data();
  // Written so that a wavelength that is not a number is outside as well.
  if (!(wavelengthNm >= x[0] && wavelengthNm <= x[m - 1])) return 0.0;
  // A plain scan: it runs once per pixel of a calibration, and it stays inside the table whatever
  // order the wavelengths have. Inside [x[0], x[m-1]] the scan always ends in one of the returns.
  for (int i = 0; i < m; ++i) {
    if (x[i] == wavelengthNm) return y[i];
    if (wavelengthNm < x[i]) return y[i - 1] + (wavelengthNm - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
  }
  return y[m - 1];
}

CalibrationResult CIrradianceCalibration::CalibrateAbsolute(int integrationTimeUs) {
  const SpectrumSlot& reference = m_store.m_reference;
  if (!m_store.m_bReferenceSaved || m_store.m_standardLamp.UsableCount() == 0) return Missing();
  if (!ComputeBandwidth() || !LoadLampTable()) return Missing();

  const SpectrumSlot& background = m_store.m_background;
  const TableSpan& table = m_store.m_standardLampTable;
  const int n = std::min({background.UsableCount(), reference.UsableCount(), m_nBandwidthCount, m_nLampCount});
  const double t = Seconds(integrationTimeUs);
  for (int i = 0; i < n; ++i) {
    const double signal = reference.m_pY[i] - background.m_pY[i];
    m_calWave[i] = reference.m_pX[i];
    // A lamp value of 0 or below is no irradiance to calibrate by (the spline between table rows
    // may dip below 0 where the lamp is nearly dark).
    const bool measured = signal >= kMinLampSignalCounts && m_pLamp[i] > 0.0 && table.Holds(m_pLampWave[i]);
    m_calFactor[i] = measured ? m_pLamp[i] * m_pBandwidth[i] * t / signal : 0.0;
  }
  if (n == 0) return Missing();
  return Made(CalibrationKind::Absolute, n, table, IDS_CAL_LAMP_TABLE_PART, IDS_CAL_LAMP_TABLE_NONE);
}

CalibrationResult CIrradianceCalibration::CalibrateRelative(bool withWhiteBoard, const std::wstring& exportPath) {
  const SpectrumSlot& background = m_store.m_background;
  const SpectrumSlot& reference = m_store.m_reference;
  const SpectrumSlot& board = m_store.m_whiteBoard;
  if (!m_store.m_bBackgroundSaved || !m_store.m_bReferenceSaved) return Missing();
  if (withWhiteBoard && !board.HasArrays()) return Missing();
  if (!AllocateWorkingArrays()) return Missing();
  int current = 0;
  if (!m_store.SnapshotCurrent(m_calWave.data(), nullptr, current)) return Missing();

  const int n = std::min({reference.UsableCount(), background.UsableCount(), current});
  for (int i = 0; i < n; ++i) {
    const double wavelength = m_calWave[i];
    const double signal = reference.m_pY[i] - background.m_pY[i];
    m_pLampWave[i] = wavelength;
    m_pLamp[i] = PlanckRadiance(m_dColorTemp, wavelength);
    // A lamp signal at or below the background is no measurement of the lamp: such a pixel stays
    // uncalibrated rather than getting a negative factor.
    m_calFactor[i] = signal > 0.0 ? m_pLamp[i] / signal * m_dNorm : 0.0;
  }
  m_nLampCount = n;
  if (n == 0) return Missing();
  TableSpan covered;
  if (withWhiteBoard) {
    // Pixels past the board's own points have no board value, and those outside the board table's
    // wavelengths only a continued end cubic: they count as 0.
    const TableSpan& boardTable = m_store.m_whiteBoardTable;
    const int withBoard = std::min(n, board.UsableCount());
    for (int i = 0; i < withBoard; ++i) {
      const bool known = board.m_pY[i] != 0.0 && boardTable.Holds(board.m_pX[i]);
      m_calFactor[i] = known ? m_calFactor[i] * board.m_pY[i] : 0.0;
    }
    std::fill(m_calFactor.begin() + withBoard, m_calFactor.begin() + n, 0.0);
    covered = boardTable;
  }
  CalibrationResult made =
      Made(CalibrationKind::Relative, n, covered, IDS_CAL_BOARD_TABLE_PART, IDS_CAL_BOARD_TABLE_NONE);
  if (!made.IsCalibrated()) return made;
  made.m_factors.SetColorTemp(m_dColorTemp);
  if (exportPath.empty()) return made;
  made.m_factors.SetFile(exportPath);
  if (!WriteRelCalFile(exportPath, m_calWave.data(), m_calFactor.data(), n)) {
    CalibrationResult failed = Reported(CalibrationStatus::ExportFailed, IDS_REL_CAL_FILE_SAVE_FAILED, exportPath);
    if (!made.m_strMessage.empty()) failed.m_strMessage = made.m_strMessage + L"\n\n" + failed.m_strMessage;
    failed.m_factors = std::move(made.m_factors);
    return failed;
  }
  return made;
}

CalibrationResult CIrradianceCalibration::Made(CalibrationKind kind, int n, const TableSpan& table, int partlyId,
                                               int noneId) {
  const std::span<const double> wave(m_calWave.data(), static_cast<size_t>(n));
  const std::span<const double> factor(m_calFactor.data(), static_cast<size_t>(n));
  const double low = std::min(wave.front(), wave.back());
  const double high = std::max(wave.front(), wave.back());
  const TableSpan pixels{low, high};
  if (table.IsBounded() && (table.m_dLast < low || table.m_dFirst > high))
    return Reported(CalibrationStatus::Refused, noneId, table.m_dFirst, table.m_dLast, low, high);
  if (std::optional<CalibrationResult> refused = RefusedFactors(wave, factor, pixels))
    return Logged(std::move(*refused));
  // Factors are finite by now; a calibration also needs wavelengths that rise.
  std::optional<CalibrationFactors> made = CalibrationFactors::Make(kind, std::vector<double>(wave.begin(), wave.end()),
                                                                    std::vector<double>(factor.begin(), factor.end()));
  if (!made) {
    const size_t pixel = FirstRowNotRising(wave).value_or(0);
    return Reported(CalibrationStatus::Refused, IDS_CAL_GRID_NOT_ASCENDING, static_cast<int>(pixel) + 1, wave[pixel],
                    wave[pixel > 0 ? pixel - 1 : pixel]);
  }
  CalibrationResult done;
  if (table.IsBounded() && !(table.Holds(low) && table.Holds(high)))
    done = Reported(CalibrationStatus::Done, partlyId, table.m_dFirst, table.m_dLast, std::max(low, table.m_dFirst),
                    std::min(high, table.m_dLast), low, high);
  done.m_factors = std::move(*made);
  return done;
}

CalibrationResult CIrradianceCalibration::Logged(CalibrationResult result) {
  if (!result.m_strMessage.empty()) m_log.WriteRunLog(-1, result.m_strMessage);
  return result;
}

template <typename... Args>
CalibrationResult CIrradianceCalibration::Reported(CalibrationStatus status, int messageId, const Args&... args) {
  return Logged(CalibrationMessage(status, messageId, args...));
}

std::optional<std::span<const double>> CIrradianceCalibration::SnapshotForIrradiance(
    const CalibrationFactors& calibration, const SpectrumSlot& background, CalibrationKind kind, double* pWave,
    double* pValue) {
  if (!pWave || !pValue || background.UsableCount() == 0 || !calibration.Is(kind)) return std::nullopt;
  int current = 0;
  if (!m_store.SnapshotCurrent(pWave, pValue, current)) return std::nullopt;
  const int n = std::min(current, background.UsableCount());
  return m_gridFactors.For(calibration, std::span<const double>(pWave, static_cast<size_t>(std::max(n, 0))));
}

bool CIrradianceCalibration::ComputeAbsoluteIrradiance(const CalibrationFactors& calibration,
                                                       const SpectrumSlot& background, int integrationTimeUs,
                                                       double* pWave, double* pValue, int& nCount) {
  nCount = 0;
  if (!ComputeBandwidth(background)) return false;
  const std::optional<std::span<const double>> factors =
      SnapshotForIrradiance(calibration, background, CalibrationKind::Absolute, pWave, pValue);
  if (!factors) return false;

  const double* dark = background.m_pY.data();
  const double* factor = factors->data();
  const double* bandwidth = m_pBandwidth.data();
  const int n = std::min(static_cast<int>(factors->size()), m_nBandwidthCount);
  const double t = Seconds(integrationTimeUs);
  for (int i = 0; i < n; ++i) {
    const double timeBandwidth = t * bandwidth[i];
    const double irradiance =
        timeBandwidth < kMinTimeBandwidth ? 0.0 : (pValue[i] - dark[i]) * factor[i] / timeBandwidth;
    pValue[i] = irradiance < 0.0 ? 0.0 : irradiance;
  }
  nCount = n;
  return true;
}

bool CIrradianceCalibration::ComputeRelativeIrradiance(const CalibrationFactors& calibration,
                                                       const SpectrumSlot& background, double* pWave, double* pValue,
                                                       int& nCount) {
  nCount = 0;
  const std::optional<std::span<const double>> factors =
      SnapshotForIrradiance(calibration, background, CalibrationKind::Relative, pWave, pValue);
  if (!factors) return false;

  const double* dark = background.m_pY.data();
  const double* factor = factors->data();
  const int n = static_cast<int>(factors->size());
  for (int i = 0; i < n; ++i) pValue[i] = (pValue[i] - dark[i]) * factor[i];
  nCount = n;
  return true;
}

void CIrradianceCalibration::SetColorTemperature(double temperatureK) {
  m_dColorTemp = temperatureK;
  m_dNorm = BlackbodyNorm(temperatureK);
}

double CIrradianceCalibration::BlackbodyNorm(double temperatureK) {
  if (temperatureK < kMinNormTemperatureK) return 0.0;
  const double peakNm = kWienConstant / temperatureK * kWienScale;
  if (peakNm < kMinNormPeakNm) return 0.0;
  const double peak = PlanckRadiance(temperatureK, peakNm);
  if (peak < kMinNormPeakRadiance) return 0.0;
  return kNormPeakValue / peak;
}

double CIrradianceCalibration::PlanckRadiance(double temperatureK, double wavelengthNm) {
  return BlackbodyRadiance(temperatureK, wavelengthNm);
}

bool CIrradianceCalibration::WriteRelCalFile(const std::wstring& path, const double* pWave, const double* pFactor,
                                             int nCount) const {
  if (nCount < 0 || (nCount > 0 && (!pWave || !pFactor))) return false;
  const size_t n = static_cast<size_t>(nCount);
  return WriteRelIrraCalFile(platform::PathFromWide(path), m_dColorTemp, CurrentRelIrraCalDateText(),
                             std::span<const double>(pWave, n), std::span<const double>(pFactor, n));
}

CalibrationResult CIrradianceCalibration::ReadRelCalFile(const std::wstring& path) {
  const std::optional<std::string> bytes = ReadCalFileBytes(path);
  if (!bytes) return Logged(Refused(CannotOpenMessage(path)));
  const RelIrraCalHeaderInfo header = RelIrraCalHeaderOf(*bytes);
  // A file of the other kind, or of none, is named for what it is.
  if (!header.m_bIsRelIrraCal)
    return Reported(CalibrationStatus::Refused,
                    NamesSpectrumType(*bytes, m_store.m_astrTypeName, SpectrumDataType::CalibrationResult)
                        ? IDS_CAL_FILE_IS_ABSOLUTE
                        : IDS_CAL_FILE_NOT_RELATIVE,
                    path);
  // Refused rather than read as 0 K, or as a temperature no lamp has; the temperature held stays.
  if (!header.m_bColorTempIsNumber)
    return Reported(CalibrationStatus::Refused, IDS_CAL_FILE_COLOR_TEMP_NOT_NUMBER, header.m_strColorTempText, path);
  if (!(header.m_dColorTemp >= kPanelBlackbodyLimit.min && header.m_dColorTemp <= kPanelBlackbodyLimit.max))
    return Reported(CalibrationStatus::Refused, IDS_CAL_FILE_COLOR_TEMP_OUT_OF_RANGE, header.m_dColorTemp,
                    kPanelBlackbodyLimit.min, kPanelBlackbodyLimit.max, path);
  if (!AllocateWorkingArrays()) return Logged(Refused(CannotOpenMessage(path)));

  constexpr size_t kCapacity = kMaxRelCalFilePoints;
  size_t count = 0;
  const CalibrationFileRows rows = RelIrraCalRowsOf(*bytes, std::span<double>(m_calWave.data(), kCapacity),
                                                    std::span<double>(m_calFactor.data(), kCapacity), count);
  CalibrationResult result = Logged(
      CheckedCalibrationFile(CalibrationKind::Relative, std::span<const double>(m_calWave.data(), count),
                             std::span<const double>(m_calFactor.data(), count), path, rows, m_store.CurrentRange()));
  if (!result.IsCalibrated()) return result;
  result.m_factors.SetColorTemp(header.m_dColorTemp);
  SetColorTemperature(header.m_dColorTemp);
  return result;
}

CalibrationResult CIrradianceCalibration::ReadAbsCalFile(const std::wstring& path) {
  const std::optional<std::string> bytes = ReadCalFileBytes(path);
  // The store's reader words why a file cannot be read.
  if (!bytes) return Refused(SpectrumFileMessage(m_store.LoadSpectrumFile(path, SpectrumDataType::CalibrationResult)));
  if (RelIrraCalHeaderOf(*bytes).m_bIsRelIrraCal)
    return Reported(CalibrationStatus::Refused, IDS_CAL_FILE_IS_RELATIVE, path);
  // The store's calibration-result slot takes the file only when the calibration is taken.
  const SpectrumSlot earlier = m_store.m_calResult;
  const SpectrumFileResult read = m_store.LoadSpectrumFile(path, SpectrumDataType::CalibrationResult, *bytes);
  const auto restore = [&] {
    m_store.m_calResult = earlier;
    m_store.NoteChanged(StoreSlot::CalibrationResult);
  };
  if (!read.IsOk()) {
    restore();
    // Logged by the store when it words the reason; a file of no table of this type is named here.
    const std::wstring reason = SpectrumFileMessage(read);
    if (!reason.empty()) return Refused(reason);
    return Reported(CalibrationStatus::Refused, IDS_IMPORT_REFUSED, path,
                    m_store.m_astrTypeName[static_cast<size_t>(SpectrumDataType::CalibrationResult)]);
  }
  const SpectrumSlot& table = m_store.m_calResult;
  const auto n = static_cast<size_t>(table.UsableCount());
  CalibrationFileRows rows;
  // Every row of the file, also those past what the reader keeps.
  rows.m_nRows = read.m_nPointLines;
  CalibrationResult result =
      Logged(CheckedCalibrationFile(CalibrationKind::Absolute, std::span<const double>(table.m_pX.data(), n),
                                    std::span<const double>(table.m_pY.data(), n), path, rows, m_store.CurrentRange()));
  if (!result.IsCalibrated()) restore();
  return result;
}

std::span<const double> CIrradianceCalibration::GetBandwidth() const {
  return {m_pBandwidth.data(), m_bBandwidthDone ? static_cast<size_t>(m_nBandwidthCount) : 0u};
}

std::span<const double> CIrradianceCalibration::GetLampWavelengths() const {
  return {m_pLampWave.data(), static_cast<size_t>(m_nLampCount)};
}

std::span<const double> CIrradianceCalibration::GetLampValues() const {
  return {m_pLamp.data(), static_cast<size_t>(m_nLampCount)};
}
