/*
 * Builds the absorbance view's spec: OD on a Y axis of 0 to 3.5, three decimals, the plain strip
 * form and a wavelength cursor edit, reading only the current spectrum. It fills the curve from
 * the store's absorbance against the view's own reference.
 */
#include "views/absorptivity_view.h"

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAbsorptivityView, CRatioView);

namespace {

constexpr int kRatioDecimals = 3;
constexpr double kAbsorbanceYMax = 3.5;

CBaseView::ViewSpec AbsorbanceViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Absorbance;
  spec.dataType = SpectrumDataType::Absorbance;
  spec.viewName = L"Absorbance View";
  spec.titleId = IDS_ABSORBANCE;
  spec.chartTitleId = IDS_ABSORBANCE_VIEW;
  spec.yAxisTitle = LoadResString(IDS_ABSORBANCE) + L"(OD)";
  spec.valueName = LoadResString(IDS_ABSORBANCE);
  spec.decimals = kRatioDecimals;
  spec.stripForm = kPlainStripForm;
  spec.cursorVariant = CursorEditVariant::Wavelength;
  spec.yMaxAtCreation = kAbsorbanceYMax;
  // No reference: the curve goes from the chart.
  spec.emptyCurveEmptiesSerie = true;
  // The background and reference are the view's own (AddToStamp).
  spec.reads = ViewInput::CurrentSpectrum;
  return spec;
}

}  // namespace

CAbsorptivityView::CAbsorptivityView() : CRatioView(AbsorbanceViewSpec()) {}

void CAbsorptivityView::ReadCurve() {
  // ReadCurveWith receives the store call as a callback. The arrays and point count pass through
  // unchanged, and m_reference is the reference the view keeps for itself.
  ReadCurveWith([this](double* v, double* w, int& n) { return m_pStore->GetAbsorbance(m_reference, v, w, n); });
}
