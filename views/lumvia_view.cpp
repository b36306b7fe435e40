#include "views/lumvia_view.h"

#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLumviaView, CBaseView);

namespace {

// The spectrum view shows counts with one decimal.
constexpr int kSpectrumDecimals = 1;

CBaseView::ViewSpec SpectrumViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Spectrum;
  spec.dataType = SpectrumDataType::Spectrum;
  spec.viewName = L"Spectrum View";
  spec.titleId = IDS_SPECTRUM;
  spec.chartTitleId = IDS_SPECTRUM_VIEW;
  spec.yAxisTitle = LoadResString(IDS_INTENSITY);
  spec.valueName = LoadResString(IDS_INTENSITY);
  spec.decimals = kSpectrumDecimals;
  spec.stripForm = kSpectrumStripForm;
  spec.cursorVariant = CursorEditVariant::UnitAware;
  spec.stopsAtQuit = true;
  // The chart default Y range, 50 ms, nm, its own black background until the frame colours it.
  spec.frameBackgroundAtCreation = false;
  // An empty store leaves the last curve on the chart.
  spec.emptyCurveEmptiesSerie = false;
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::Background | ViewInput::RemoveBackground |
               ViewInput::PeakDisplay | ViewInput::Device;
  return spec;
}

}  // namespace

CLumviaView::CLumviaView() : CBaseView(SpectrumViewSpec()) {}

void CLumviaView::UpdateView() { UpdateLiveSpectrum(); }

void CLumviaView::ShowPeaks() { RunPeakRoutine(PeakRoutineVariant::Spectrum, m_viewPeakParams, m_vecViewPeaks); }

void CLumviaView::SyncLoadedSeries() { SyncLoadedSeriesOfType(SpectrumDataType::Spectrum, true); }
