/*
 * Sets up the reflectivity view's spec (percent axis up to 120, wavelength cursor, three decimals,
 * an emptied serie when nothing can be shown) and reads its curve through the store's reflectivity
 * computation with the view's own reference.
 */
#include "views/reflectivity_view.h"

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"

wxIMPLEMENT_DYNAMIC_CLASS(CReflectivityView, CRatioView);

namespace {

constexpr int kRatioDecimals = 3;
constexpr double kPercentYMax = 120.0;

CBaseView::ViewSpec ReflectivityViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Reflectivity;
  spec.dataType = SpectrumDataType::Reflectivity;
  spec.viewName = L"Reflectivity";
  spec.titleId = IDS_REFLECTIVITY;
  spec.chartTitleId = IDS_REFLECTIVITY_VIEW;
  spec.yAxisTitle = LoadResString(IDS_REFLECTIVITY) + L" (%)";
  spec.valueName = LoadResString(IDS_REFLECTIVITY);
  spec.decimals = kRatioDecimals;
  spec.stripForm = kReflectivityStripForm;
  spec.cursorVariant = CursorEditVariant::Wavelength;
  spec.yMaxAtCreation = kPercentYMax;
  // Nothing to show: the curve goes from the chart.
  spec.emptyCurveEmptiesSerie = true;
  // The background, reference and white board are the view's own (AddToStamp).
  spec.reads = ViewInput::CurrentSpectrum;
  return spec;
}

}  // namespace

CReflectivityView::CReflectivityView() : CRatioView(ReflectivityViewSpec()) {}

void CReflectivityView::ReadCurve() {
  // The view's own reference is passed; a false return from the store leaves zero points, and a
  // true one has its count clamped to MAX_SPECTRUM_POINTS by ReadCurveWith.
  ReadCurveWith([this](double* v, double* w, int& n) { return m_pStore->GetReflectivity(m_reference, v, w, n); });
}
