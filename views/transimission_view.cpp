#include "views/transimission_view.h"

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTransimissionView, CRatioView);

namespace {

constexpr int kRatioDecimals = 3;
constexpr double kPercentYMax = 120.0;

CBaseView::ViewSpec TransmissivityViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Transmissivity;
  spec.dataType = SpectrumDataType::Transmissivity;
  spec.viewName = L"Transmissivity View";
  spec.titleId = IDS_TRANSMISSIVITY;
  spec.chartTitleId = IDS_TRANSMISSIVITY_VIEW;
  spec.yAxisTitle = LoadResString(IDS_TRANSMISSIVITY) + L"(%)";
  spec.valueName = LoadResString(IDS_TRANSMISSIVITY);
  spec.decimals = kRatioDecimals;
  spec.stripForm = kTransmissivityStripForm;
  spec.cursorVariant = CursorEditVariant::UnitAware;
  spec.yMaxAtCreation = kPercentYMax;
  // Nothing to show: the chart keeps the last curve.
  spec.emptyCurveEmptiesSerie = false;
  // The background and reference are the view's own (AddToStamp).
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::PeakDisplay | ViewInput::Device;
  return spec;
}

}  // namespace

CTransimissionView::CTransimissionView() : CRatioView(TransmissivityViewSpec()) {}

void CTransimissionView::ReadCurve() {
  ReadCurveWith([this](double* v, double* w, int& n) { return m_pStore->GetTransmissivity(m_reference, v, w, n); });
}

void CTransimissionView::ShowPeaks() {
  // Set on every update: the base's default thresholds never apply to this view.
  m_peakParams.m_dMinProminence = kMinProminence;
  m_peakParams.m_dMinHeight = kMinHeight;
  ShowBasePeaks();
}
