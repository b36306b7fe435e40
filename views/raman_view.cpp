#include "views/raman_view.h"

#include "platform/base/string_table.h"
#include "res/string_ids.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRamanView, CBaseView);

namespace {

constexpr int kRamanDecimals = 3;

CBaseView::ViewSpec RamanViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Raman;
  spec.dataType = SpectrumDataType::Raman;
  spec.viewName = L"Raman View";
  spec.titleId = IDS_RAMAN_VIEW;
  spec.chartTitleId = IDS_RAMAN_VIEW;
  spec.yAxisTitle = LoadResString(IDS_INTENSITY);
  spec.valueName = LoadResString(IDS_INTENSITY);
  spec.decimals = kRamanDecimals;
  spec.stripForm = kRamanStripForm;
  spec.cursorVariant = CursorEditVariant::UnitAware;
  spec.stopsAtQuit = true;
  spec.startUnit = XAxisUnit::RamanShift;
  // The chart default Y range, and its own black background until the frame colours it.
  spec.frameBackgroundAtCreation = false;
  spec.emptyCurveEmptiesSerie = false;
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::Background | ViewInput::RemoveBackground |
               ViewInput::PeakDisplay | ViewInput::Device;
  return spec;
}

}  // namespace

CRamanView::CRamanView() : CBaseView(RamanViewSpec()) {}

void CRamanView::ShowPeaks() { RunPeakRoutine(PeakRoutineVariant::Raman, m_viewPeakParams, m_vecViewPeaks); }
