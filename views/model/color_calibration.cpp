#include "views/model/color_calibration.h"

#include <algorithm>
#include <utility>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"

CColorCalibration::CColorCalibration(CIrradianceCalibration& calibration, CSpectrumStore& store,
                                     std::optional<std::wstring> calFile)
    : m_calibration(calibration), m_store(store), m_calFile(std::move(calFile)) {}

ColorCalibrationInputs CColorCalibration::Inputs(ColorSource source) const {
  ColorCalibrationInputs in;
  in.source = source;
  in.loadsCalFile = m_calFile.has_value();
  in.hasOwnFactors = HasFactors();
  in.calFileFailed = m_bCalFileFailed;
  in.backgroundSaved = m_store.m_bBackgroundSaved;
  in.referenceSaved = m_store.m_bReferenceSaved;
  in.whiteBoardLoaded = m_store.m_whiteBoard.HasArrays() && m_store.m_whiteBoard.UsableCount() > 0;
  in.calibrationResultHeld = m_store.m_calResult.UsableCount() > 0;
  return in;
}

std::wstring CColorCalibration::Obtain(ColorSource source) {
  // A refused calibration would be refused again with the same spectra: the view stays without.
  if (m_bCalibrationRefused) return {};
  const ColorCalibrationStep step = NextCalibrationStep(Inputs(source));
  if (step == ColorCalibrationStep::None) return {};
  if (step == ColorCalibrationStep::ReadCalFile) {
    if (m_calibration.ReadRelCalFile(*m_calFile))
      KeepStoredFactors();
    else
      m_bCalFileFailed = true;  // read once, as the relative-irradiance view does
    return {};
  }
  m_calibration.m_bUseWhiteBoard = step == ColorCalibrationStep::CalibrateWithWhiteBoard;
  // The colour view keeps its calibration to itself: no calibration file is written.
  const RelCalibrationResult result = m_calibration.CalibrateRelative(false);
  m_calibration.m_bUseWhiteBoard = false;
  if (result.IsCalibrated())
    KeepStoredFactors();
  else if (result.m_status != RelCalibrationStatus::MissingInput)
    m_bCalibrationRefused = true;
  return result.m_strMessage;
}

void CColorCalibration::KeepStoredFactors() {
  const SpectrumSlot& slot = m_store.m_calResult;
  const auto n = static_cast<std::size_t>(slot.UsableCount());
  m_factor.assign(slot.m_pY.begin(), slot.m_pY.begin() + static_cast<std::ptrdiff_t>(n));
}

bool CColorCalibration::ComputeRelativeIrradiance(double* pWave, double* pValue, int& nCount) const {
  nCount = 0;
  if (!pWave || !pValue || m_factor.empty() || !m_store.m_bBackgroundSaved) return false;
  int current = 0;
  if (!m_store.SnapshotCurrent(pWave, pValue, current)) return false;
  const SpectrumSlot& background = m_store.m_background;
  const int n = std::min({current, background.UsableCount(), static_cast<int>(m_factor.size())});
  const double* dark = background.m_pY.data();
  for (int i = 0; i < n; ++i) pValue[i] = (pValue[i] - dark[i]) * m_factor[static_cast<std::size_t>(i)];
  nCount = n;
  return true;
}

std::vector<ColorInput> CColorCalibration::Missing(ColorSource source) const {
  return MissingColorInputs(Inputs(source));
}
