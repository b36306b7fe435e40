#include "views/rel_irradiance_view.h"

#include "core/ini_file.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "views/model/view_host.h"
#include "views/view_note.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRelIrradianceView, CIrradianceViewBase);

namespace {

// The calibration's blackbody peaks at 100.
constexpr double kRelIrradianceYMax = 110.0;

CBaseView::ViewSpec RelIrradianceViewSpec() {
  CBaseView::ViewSpec spec = CIrradianceViewBase::IrradianceViewSpec(kRelIrradianceYMax);
  spec.kind = MeasureKind::RelIrradiance;
  spec.dataType = SpectrumDataType::RelIrradiance;
  spec.viewName = L"Relative Irradiance View";
  spec.titleId = IDS_REL_IRRADIANCE;
  spec.chartTitleId = IDS_REL_IRRADIANCE_VIEW;
  spec.yAxisTitle = LoadResString(IDS_REL_IRRADIANCE);
  spec.valueName = LoadResString(IDS_REL_IRRADIANCE);
  // The reference, background and temperature of a calibration still to be made.
  spec.reads = spec.reads | ViewInput::Reference | ViewInput::Background | ViewInput::BlackbodyTemp;
  return spec;
}

}  // namespace

CRelIrradianceView::CRelIrradianceView() : CIrradianceViewBase(RelIrradianceViewSpec()) {
  if (IViewHost* host = Host()) {
    CIniFile reader(host->ConfigIni(), false);
    (void)ExchangeRelIrradianceSettings(reader, m_settings);
    // The set-up just finished holds, whether or not it reached config.ini.
    if (host->Store().m_relIrradianceSetup) m_settings = *host->Store().m_relIrradianceSetup;
  }
}

bool CRelIrradianceView::OnCreate(wxDocument* doc, long flags) {
  if (!CIrradianceViewBase::OnCreate(doc, flags)) return false;
  IViewHost* host = Host();
  // A calibration file its set-up read and checked is taken as it was read.
  m_calibrator = std::make_unique<CRelIrradianceCalibrator>(
      *m_calibration, m_settings, host ? OfKind(host->SetupCalibration(), CalibrationKind::Relative) : std::nullopt);
  // Made now, from the reference and background its set-up just stored, whether or not its tab
  // is in front.
  if (host) ObtainCalibration(*host);
  return true;
}

const CalibrationFactors* CRelIrradianceView::GetOwnCalibration() const {
  return m_calibrator ? m_calibrator->GetCalibration() : nullptr;
}

void CRelIrradianceView::ObtainCalibration(IViewHost& host) {
  // A view whose set-up stored no background measures with the first one saved after it, which a
  // calibration still to be made is made from as well.
  if (m_background.UsableCount() == 0) m_background = host.Store().CurrentBackground();
  const std::optional<std::wstring> message =
      m_calibrator->Obtain(host.Acquisition().nBlackbodyTemp, host.ExportCalFile(), host.RunLog());
  if (message) ShowNoteAfterEvent(*message);
}

CRelIrradianceCalibrator::State CRelIrradianceView::GetCalState() const {
  return m_calibrator ? m_calibrator->GetState() : CRelIrradianceCalibrator::State::Pending;
}

void CRelIrradianceView::ComputeCurve(IViewHost& host) {
  if (m_calibrator) ObtainCalibration(host);
  const CalibrationFactors* factors = GetOwnCalibration();
  if (!factors ||
      !m_calibration->ComputeRelativeIrradiance(*factors, m_background, m_adWave.data(), m_adValue.data(), m_nPoints))
    m_nPoints = 0;
}
