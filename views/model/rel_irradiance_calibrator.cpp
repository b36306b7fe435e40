#include "views/model/rel_irradiance_calibrator.h"

#include <utility>

#include "core/irradiance_calibration.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"

CRelIrradianceCalibrator::CRelIrradianceCalibrator(CIrradianceCalibration& calibration, RelIrradianceSettings settings,
                                                   std::optional<CalibrationFactors> chosen)
    : m_calibration(calibration), m_settings(std::move(settings)) {
  if (chosen && chosen->Is(CalibrationKind::Relative) && chosen->GetFile() == m_settings.m_strCalFile)
    m_chosen = std::move(chosen);
}

std::optional<std::wstring> CRelIrradianceCalibrator::Obtain(int blackbodyTempK, bool exportCalFile, ILogSink& log) {
  return m_settings.LoadsCalFile() ? Load(log) : Create(blackbodyTempK, exportCalFile);
}

std::optional<std::wstring> CRelIrradianceCalibrator::Create(int blackbodyTempK, bool exportCalFile) {
  const double temperature = blackbodyTempK;
  if (temperature == m_calibration.GetColorTemperature()) return std::nullopt;
  m_calibration.SetColorTemperature(temperature);
  if (m_state != State::Pending) return std::nullopt;
  CalibrationResult result =
      m_calibration.CalibrateRelative(false, exportCalFile ? m_settings.m_strCalFile : std::wstring());
  // Without a reference or background there is nothing to compute from yet: the next update
  // tries again (the wizard that opens the view stores both first).
  if (result.m_status == CalibrationStatus::MissingInput) {
    m_calibration.SetColorTemperature(0.0);
    return std::nullopt;
  }
  // Factors that cannot be used were refused: told once, not tried again.
  if (!result.IsCalibrated()) {
    m_state = State::Failed;
    return result.m_strMessage;
  }
  m_state = State::Obtained;
  m_factors = std::move(result.m_factors);
  if (result.m_strMessage.empty()) return std::nullopt;
  return result.m_strMessage;
}

std::optional<std::wstring> CRelIrradianceCalibrator::Load(ILogSink& log) {
  if (m_state != State::Pending) return std::nullopt;
  // Checked, and told, on the page where it was chosen.
  if (m_chosen) {
    m_state = State::Obtained;
    m_calibration.SetColorTemperature(m_chosen->GetColorTemp());
    m_factors = std::move(m_chosen);
    m_chosen.reset();
    return std::nullopt;
  }
  CalibrationResult result = m_calibration.ReadRelCalFile(m_settings.m_strCalFile);
  if (result.IsCalibrated()) {
    m_state = State::Obtained;
    m_factors = std::move(result.m_factors);
    if (result.m_strMessage.empty()) return std::nullopt;
    return result.m_strMessage;
  }
  // Final before anything is shown, so the message comes once. The reason, when the reader gave
  // one, follows (it is in the run log already).
  m_state = State::Failed;
  const std::wstring text = LoadResString(IDS_REL_CAL_FILE_LOAD_FAILED);
  log.WriteRunLog(-1, text);
  if (result.m_strMessage.empty()) return text;
  return text + L"\n\n" + result.m_strMessage;
}
