/*
 * Builds the Raman view's spec on top of the live-counts spec, changing only kind, data type,
 * names, decimals, strip form and starting unit, and runs the Raman variant of the peak routine
 * with the view's own thresholds and peak list.
 */
#include "views/raman_view.h"

#include "res/string_ids.h"
#include "views/live_counts_spec.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRamanView, CBaseView);

namespace {

constexpr int kRamanDecimals = 3;

CBaseView::ViewSpec RamanViewSpec() {
  // The chart default Y range and 50 ms.
  CBaseView::ViewSpec spec = LiveCountsViewSpec();
  spec.kind = MeasureKind::Raman;
  spec.dataType = SpectrumDataType::Raman;
  spec.viewName = L"Raman View";
  spec.titleId = IDS_RAMAN_VIEW;
  spec.chartTitleId = IDS_RAMAN_VIEW;
  spec.decimals = kRamanDecimals;
  spec.stripForm = kRamanStripForm;
  // The curve starts in Raman shift rather than wavelength.
  spec.startUnit = XAxisUnit::RamanShift;
  return spec;
}

}  // namespace

CRamanView::CRamanView() : CBaseView(RamanViewSpec()) {}

void CRamanView::ShowPeaks() { RunPeakRoutine(PeakRoutineVariant::Raman, m_viewPeakParams, m_vecViewPeaks); }
