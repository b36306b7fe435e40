#include "views/model/rel_irradiance_calibrator.h"

#include <utility>

#include "core/irradiance_calibration.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"

CRelIrradianceCalibrator::CRelIrradianceCalibrator(CIrradianceCalibration& calibration,
                                                   RelIrradianceSettings settings)
    : m_calibration(calibration), m_settings(std::move(settings)) {}

std::optional<std::wstring> CRelIrradianceCalibrator::Obtain(int blackbodyTempK, bool exportCalFile, ILogSink& log) {
  return m_settings.LoadsCalFile() ? Load(log) : Create(blackbodyTempK, exportCalFile);
}

std::optional<std::wstring> CRelIrradianceCalibrator::Create(int blackbodyTempK, bool exportCalFile) {
  const double temperature = blackbodyTempK;
  if (temperature == m_calibration.GetColorTemperature()) return std::nullopt;
  m_calibration.SetColorTemperature(temperature);
  if (m_state != State::Pending) return std::nullopt;
  m_calibration.m_strFilePath = m_settings.m_strCalFile;
  const RelCalibrationResult result = m_calibration.CalibrateRelative(exportCalFile);
  // Without a reference or background there is nothing to compute from yet: the next update
  // tries again (the wizard that opens the view stores both first).
  if (result.m_status == RelCalibrationStatus::MissingInput) {
    m_calibration.SetColorTemperature(0.0);
    return std::nullopt;
  }
  // Factors that are not finite were refused (the earlier calibration stays): told once, not
  // tried again.
  if (result.m_status == RelCalibrationStatus::NotFinite) {
    m_state = State::Failed;
    return result.m_strMessage;
  }
  m_state = State::Obtained;
  if (result.m_nMessageId == 0) return std::nullopt;
  return result.m_strMessage;
}

std::optional<std::wstring> CRelIrradianceCalibrator::Load(ILogSink& log) {
  if (m_state != State::Pending) return std::nullopt;
  if (m_calibration.ReadRelCalFile(m_settings.m_strCalFile)) {
    m_state = State::Obtained;
    return std::nullopt;
  }
  // Final before anything is shown, so the message comes once.
  m_state = State::Failed;
  std::wstring text = LoadResString(IDS_REL_CAL_FILE_LOAD_FAILED);
  log.WriteRunLog(-1, text);
  return text;
}
