#include "core/irradiance_calibration.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "core/blackbody.h"
#include "core/rel_irra_cal_file.h"
#include "core/spectrum_store.h"
#include "platform/base/atomic_file.h"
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

bool AllFinite(const double* values, int n) {
  return std::all_of(values, values + n, [](double v) { return std::isfinite(v); });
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
  return m_bBandwidthDone && n == m_nBandwidthCount && std::equal(pX, pX + n, m_bandwidthGrid.data());
}

bool CIrradianceCalibration::ComputeBandwidth() {
  const SpectrumSlot& background = m_store.m_background;
  const int n = m_store.m_bBackgroundSaved ? background.UsableCount() : 0;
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
  const CalibrationResult missing = Missing();
  const SpectrumSlot& reference = m_store.m_reference;
  if (!m_store.m_bReferenceSaved || m_store.m_standardLamp.UsableCount() == 0) return missing;
  if (!ComputeBandwidth() || !LoadLampTable()) return missing;

  const SpectrumSlot& background = m_store.m_background;
  const TableSpan& table = m_store.m_standardLampTable;
  const int n = std::min({background.UsableCount(), reference.UsableCount(), m_nBandwidthCount, m_nLampCount});
  const double t = Seconds(integrationTimeUs);
  for (int i = 0; i < n; ++i) {
    const double signal = reference.m_pY[i] - background.m_pY[i];
    m_calWave[i] = reference.m_pX[i];
    const bool measured = signal >= kMinLampSignalCounts && table.Holds(m_pLampWave[i]);
    m_calFactor[i] = measured ? m_pLamp[i] * m_pBandwidth[i] * t / signal : 0.0;
  }
  if (!AllFinite(m_calFactor.data(), n)) return Reported(CalibrationStatus::NotFinite, IDS_CAL_FACTORS_NOT_FINITE);
  if (!m_store.SetCalibrationResult(m_calWave.data(), m_calFactor.data(), n)) return missing;
  if (n == 0) return {};
  return DoneWithin(table, IDS_CAL_LAMP_TABLE_PART, IDS_CAL_LAMP_TABLE_NONE, m_pLampWave[0], m_pLampWave[n - 1]);
}

CalibrationResult CIrradianceCalibration::CalibrateRelative(bool exportCalFile) {
  const CalibrationResult missing = Missing();
  const SpectrumSlot& background = m_store.m_background;
  const SpectrumSlot& reference = m_store.m_reference;
  const SpectrumSlot& board = m_store.m_whiteBoard;
  if (!m_store.m_bBackgroundSaved || !m_store.m_bReferenceSaved) return missing;
  if (m_bUseWhiteBoard && !board.HasArrays()) return missing;
  if (!AllocateWorkingArrays()) return missing;
  int current = 0;
  if (!m_store.SnapshotCurrent(m_calWave.data(), nullptr, current)) return missing;

  const int n = std::min({reference.UsableCount(), background.UsableCount(), current});
  for (int i = 0; i < n; ++i) {
    const double wavelength = m_calWave[i];
    const double signal = reference.m_pY[i] - background.m_pY[i];
    m_pLampWave[i] = wavelength;
    m_pLamp[i] = PlanckRadiance(m_dColorTemp, wavelength);
    m_calFactor[i] = signal == 0.0 ? 0.0 : m_pLamp[i] / signal * m_dNorm;
  }
  m_nLampCount = n;
  const bool weighted = m_bUseWhiteBoard;
  const TableSpan& boardTable = m_store.m_whiteBoardTable;
  int withBoard = 0;
  if (weighted) {
    // Pixels past the board's own points have no board value, and those outside the board table's
    // wavelengths only a continued end cubic: they count as 0.
    withBoard = std::min(n, board.UsableCount());
    for (int i = 0; i < withBoard; ++i) {
      const bool known = board.m_pY[i] != 0.0 && boardTable.Holds(board.m_pX[i]);
      m_calFactor[i] = known ? m_calFactor[i] * board.m_pY[i] : 0.0;
    }
    std::fill(m_calFactor.begin() + withBoard, m_calFactor.begin() + n, 0.0);
    m_bUseWhiteBoard = false;
  }
  if (!AllFinite(m_calFactor.data(), n)) return Reported(CalibrationStatus::NotFinite, IDS_CAL_FACTORS_NOT_FINITE);
  if (!m_store.SetCalibrationResult(m_calWave.data(), m_calFactor.data(), n)) return missing;
  CalibrationResult done;
  if (weighted && withBoard > 0)
    done = DoneWithin(boardTable, IDS_CAL_BOARD_TABLE_PART, IDS_CAL_BOARD_TABLE_NONE, board.m_pX[0],
                      board.m_pX[withBoard - 1]);
  if (exportCalFile && !WriteRelCalFile(m_strFilePath, m_calWave.data(), m_calFactor.data(), n)) {
    CalibrationResult failed = ReportExportFailure();
    if (!done.m_strMessage.empty()) failed.m_strMessage = done.m_strMessage + L"\n\n" + failed.m_strMessage;
    return failed;
  }
  return done;
}

CalibrationResult CIrradianceCalibration::ReportExportFailure() {
  return Reported(CalibrationStatus::ExportFailed, IDS_REL_CAL_FILE_SAVE_FAILED, m_strFilePath);
}

template <typename... Args>
CalibrationResult CIrradianceCalibration::Reported(CalibrationStatus status, int messageId, const Args&... args) {
  CalibrationResult result;
  result.m_status = status;
  result.m_nMessageId = messageId;
  result.m_strMessage = platform::FormatW(LoadResString(messageId), args...);
  m_log.WriteRunLog(-1, result.m_strMessage);
  return result;
}

CalibrationResult CIrradianceCalibration::DoneWithin(const TableSpan& table, int partlyId, int noneId, double first,
                                                     double last) {
  const double low = std::min(first, last);
  const double high = std::max(first, last);
  if (!table.IsBounded() || (table.Holds(low) && table.Holds(high))) return {};
  const double coveredLow = std::max(low, table.m_dFirst);
  const double coveredHigh = std::min(high, table.m_dLast);
  if (coveredLow > coveredHigh)
    return Reported(CalibrationStatus::Done, noneId, table.m_dFirst, table.m_dLast, low, high);
  return Reported(CalibrationStatus::Done, partlyId, table.m_dFirst, table.m_dLast, coveredLow, coveredHigh, low,
                  high);
}

std::optional<int> CIrradianceCalibration::SnapshotForIrradiance(double* pWave, double* pValue) const {
  if (!pWave || !pValue || !m_store.m_bBackgroundSaved) return std::nullopt;
  const int calibrated = m_store.m_calResult.UsableCount();
  int current = 0;
  if (calibrated == 0 || !m_store.SnapshotCurrent(pWave, pValue, current)) return std::nullopt;
  return std::min({current, m_store.m_background.UsableCount(), calibrated});
}

bool CIrradianceCalibration::ComputeAbsoluteIrradiance(int integrationTimeUs, double* pWave, double* pValue,
                                                       int& nCount) {
  nCount = 0;
  if (!ComputeBandwidth()) return false;
  const std::optional<int> points = SnapshotForIrradiance(pWave, pValue);
  if (!points) return false;

  const double* dark = m_store.m_background.m_pY.data();
  const double* factor = m_store.m_calResult.m_pY.data();
  const double* bandwidth = m_pBandwidth.data();
  const int n = std::min(*points, m_nBandwidthCount);
  const double t = Seconds(integrationTimeUs);
  for (int i = 0; i < n; ++i) {
    const double timeBandwidth = t * bandwidth[i];
    const double irradiance =
        timeBandwidth < kMinTimeBandwidth ? 0.0 : (pValue[i] - dark[i]) * factor[i] / timeBandwidth;
    pValue[i] = irradiance < 0.0 ? 0.0 : irradiance;
  }
  if (!m_store.SetAbsIrradiance(pWave, pValue, n)) return false;
  nCount = n;
  return true;
}

bool CIrradianceCalibration::ComputeRelativeIrradiance(double* pWave, double* pValue, int& nCount) const {
  nCount = 0;
  const std::optional<int> points = SnapshotForIrradiance(pWave, pValue);
  if (!points) return false;

  const double* dark = m_store.m_background.m_pY.data();
  const double* factor = m_store.m_calResult.m_pY.data();
  const int n = *points;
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

bool CIrradianceCalibration::ReadRelCalFile(const std::wstring& path) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(platform::PathFromWide(path));
  const RelIrraCalHeaderInfo header = bytes ? RelIrraCalHeaderOf(*bytes) : RelIrraCalHeaderInfo{};
  if (!header.m_bColorTempIsNumber) {
    // Refused rather than read as 0 K; the temperature held stays.
    if (header.m_bIsRelIrraCal)
      (void)Reported(CalibrationStatus::MissingInput, IDS_CAL_FILE_COLOR_TEMP_NOT_NUMBER, header.m_strColorTempText,
                     path);
    return false;
  }
  m_dColorTemp = header.m_dColorTemp;
  if (!header.m_bIsRelIrraCal) return false;
  SetColorTemperature(m_dColorTemp);
  if (!AllocateWorkingArrays()) return false;

  constexpr size_t kCapacity = kMaxRelCalFilePoints;
  size_t count = 0;
  const size_t rows = RelIrraCalRowsOf(*bytes, std::span<double>(m_calWave.data(), kCapacity),
                                       std::span<double>(m_calFactor.data(), kCapacity), count);
  if (count == 0) return false;
  if (!m_store.SetCalibrationResult(m_calWave.data(), m_calFactor.data(), static_cast<int>(count))) return false;
  if (rows > count) (void)Reported(CalibrationStatus::Done, IDS_CAL_FILE_ROWS_CUT, rows, count, path);
  return true;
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
