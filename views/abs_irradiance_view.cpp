#include "views/abs_irradiance_view.h"

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "views/model/standard_lamp_records.h"
#include "views/model/view_host.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAbsIrradianceView, CIrradianceViewBase);

namespace {

// uW/nm reach a few thousand for the lamps the program is calibrated with.
constexpr double kAbsIrradianceYMax = 5000.0;

CBaseView::ViewSpec AbsIrradianceViewSpec() {
  CBaseView::ViewSpec spec = CIrradianceViewBase::IrradianceViewSpec(kAbsIrradianceYMax);
  spec.kind = MeasureKind::AbsIrradiance;
  spec.dataType = SpectrumDataType::AbsIrradiance;
  spec.viewName = L"Absolute Irradiance View";
  spec.titleId = IDS_ABS_IRRADIANCE;
  spec.chartTitleId = IDS_ABS_IRRADIANCE_VIEW;
  spec.yAxisTitle = LoadResString(IDS_ABS_IRRADIANCE) + L"( uW/nm )";
  spec.valueName = LoadResString(IDS_ABS_IRRADIANCE);
  spec.reads = spec.reads | ViewInput::IntegrationTime;
  return spec;
}

}  // namespace

CAbsIrradianceView::CAbsIrradianceView() : CIrradianceViewBase(AbsIrradianceViewSpec()) {}

bool CAbsIrradianceView::OnCreate(wxDocument* doc, long flags) {
  if (!CIrradianceViewBase::OnCreate(doc, flags)) return false;
  // The calibration its set-up made or chose; an irradiance calibration's was made on the lamp
  // its set-up loaded last, whose table is drawn beside the computed irradiance.
  m_factors = OfKind(Host()->SetupCalibration(), CalibrationKind::Absolute);
  if (m_factors && Host()->PendingKind() == MeasureKind::IrradianceCalibration)
    m_strOwnLamp = m_pStore->m_strStandardLampFile;
  return true;
}

bool CAbsIrradianceView::ShowsRecord(const SpectrumSlot& record) const {
  return IsShownByAbsIrradianceView(record, m_strOwnLamp);
}

void CAbsIrradianceView::ComputeCurve(IViewHost& host) {
  if (!m_factors ||
      !m_calibration->ComputeAbsoluteIrradiance(*m_factors, m_background, host.Acquisition().nIntegrationTime,
                                                m_adWave.data(), m_adValue.data(), m_nPoints))
    m_nPoints = 0;
}
