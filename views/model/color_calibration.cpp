#include "views/model/color_calibration.h"

#include <utility>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"

CColorCalibration::CColorCalibration(CIrradianceCalibration& calibration, CSpectrumStore& store,
                                     std::optional<std::wstring> calFile,
                                     const std::optional<CalibrationFactors>& setup)
    : m_calibration(calibration),
      m_store(store),
      m_calFile(std::move(calFile)),
      m_background(store.CurrentBackground()) {
  m_absolute = OfKind(setup, CalibrationKind::Absolute);
  // The calibration file its set-up read and checked is taken as it was read.
  if (std::optional<CalibrationFactors> relative = OfKind(setup, CalibrationKind::Relative);
      relative && m_calFile && relative->GetFile() == *m_calFile)
    m_relative = std::move(relative);
}

const CalibrationFactors* CColorCalibration::GetCalibration(ColorSource source) const {
  return HeldCalibration(source == ColorSource::AbsIrradiance ? m_absolute : m_relative);
}

ColorCalibrationInputs CColorCalibration::Inputs(ColorSource source) const {
  ColorCalibrationInputs in;
  in.source = source;
  in.loadsCalFile = m_calFile.has_value();
  in.hasOwnFactors = HasFactors(source);
  in.calFileFailed = m_bCalFileFailed;
  in.backgroundSaved = m_background.UsableCount() > 0;
  in.referenceSaved = m_store.m_bReferenceSaved;
  in.whiteBoardLoaded = m_store.m_whiteBoard.HasArrays() && m_store.m_whiteBoard.UsableCount() > 0;
  return in;
}

std::wstring CColorCalibration::Obtain(ColorSource source) {
  // A view whose set-up stored no background measures with the first one saved after it, which
  // its relative calibration is made from as well.
  if (m_background.UsableCount() == 0) m_background = m_store.CurrentBackground();
  // A refused calibration would be refused again with the same spectra: the view stays without.
  if (m_bCalibrationRefused) return {};
  const ColorCalibrationStep step = NextCalibrationStep(Inputs(source));
  if (step == ColorCalibrationStep::None) return {};
  CalibrationResult result =
      step == ColorCalibrationStep::ReadCalFile
          ? m_calibration.ReadRelCalFile(*m_calFile)
          // The colour view keeps its calibration to itself: no file is written.
          : m_calibration.CalibrateRelative(step == ColorCalibrationStep::CalibrateWithWhiteBoard);
  if (result.IsCalibrated()) {
    m_relative = std::move(result.m_factors);
  } else if (step == ColorCalibrationStep::ReadCalFile) {
    m_bCalFileFailed = true;  // read once, as the relative-irradiance view does
  } else if (result.m_status != CalibrationStatus::MissingInput) {
    m_bCalibrationRefused = true;
  }
  return result.m_strMessage;
}

bool CColorCalibration::ComputeIrradiance(ColorSource source, int integrationTimeUs, double* pWave, double* pValue,
                                          int& nCount) {
  nCount = 0;
  const CalibrationFactors* own = GetCalibration(source);
  if (!own) return false;
  if (source == ColorSource::AbsIrradiance)
    return m_calibration.ComputeAbsoluteIrradiance(*own, m_background, integrationTimeUs, pWave, pValue, nCount);
  return m_calibration.ComputeRelativeIrradiance(*own, m_background, pWave, pValue, nCount);
}

void CColorCalibration::RenewBackground() {
  m_background = m_store.CurrentBackground();
}

std::vector<ColorInput> CColorCalibration::Missing(ColorSource source) const {
  return MissingColorInputs(Inputs(source));
}
