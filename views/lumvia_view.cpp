/*
 * Builds the spectrum view's spec on the shared live-count spec and routes its update, peak search
 * and loaded-record sync to the base's routines in their spectrum variants.
 */
#include "views/lumvia_view.h"

#include "chart/wx/tw_chart_ctrl.h"
#include "res/string_ids.h"
#include "views/live_counts_spec.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLumviaView, CBaseView);

namespace {

// The spectrum view shows counts with one decimal.
constexpr int kSpectrumDecimals = 1;

CBaseView::ViewSpec SpectrumViewSpec() {
  // The chart default Y range, 50 ms and nm.
  CBaseView::ViewSpec spec = LiveCountsViewSpec();
  spec.kind = MeasureKind::Spectrum;
  spec.dataType = SpectrumDataType::Spectrum;
  spec.viewName = L"Spectrum View";
  spec.titleId = IDS_SPECTRUM;
  spec.chartTitleId = IDS_SPECTRUM_VIEW;
  spec.decimals = kSpectrumDecimals;
  spec.stripForm = kSpectrumStripForm;
  return spec;
}

}  // namespace

CLumviaView::CLumviaView() : CBaseView(SpectrumViewSpec()) {}

void CLumviaView::UpdateView() { UpdateLiveSpectrum(); }

// The found peaks replace the contents of m_vecViewPeaks, searched with the thresholds in
// m_viewPeakParams.
void CLumviaView::ShowPeaks() { RunPeakRoutine(PeakRoutineVariant::Spectrum, m_viewPeakParams, m_vecViewPeaks); }

void CLumviaView::SyncLoadedSeries() { SyncLoadedSeriesOfType(SpectrumDataType::Spectrum, true); }
