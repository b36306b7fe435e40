/*
 * Gives both irradiance views their shared spec, creation, background renewal and update. The
 * update turns chart refresh off, runs every step in a fixed order and refreshes the chart once at
 * the end.
 */
#include "views/irradiance_view_base.h"

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "views/model/view_host.h"

wxIMPLEMENT_ABSTRACT_CLASS(CIrradianceViewBase, CBaseView);

namespace {

constexpr int kIrradianceDecimals = 3;

}  // namespace

CBaseView::ViewSpec CIrradianceViewBase::IrradianceViewSpec(double yMax) {
  ViewSpec spec;
  spec.decimals = kIrradianceDecimals;
  spec.stripForm = kPlainStripForm;
  spec.cursorVariant = CursorEditVariant::Wavelength;
  spec.yMaxAtCreation = yMax;
  spec.emptyCurveEmptiesSerie = true;
  // The background is the view's own (AddToStamp).
  spec.reads = ViewInput::CurrentSpectrum;
  return spec;
}

bool CIrradianceViewBase::OnCreate(wxDocument* doc, long flags) {
  if (!CBaseView::OnCreate(doc, flags)) return false;
  // The calibration needs the store and the host's run log, so it is made only after the base
  // creation succeeded; until then UpdateView computes no curve.
  m_calibration = std::make_unique<CIrradianceCalibration>(*m_pStore, Host()->RunLog());
  // What its set-up stored.
  m_background = m_pStore->CurrentBackground();
  // The revision enters the view's stamp through AddToStamp, so taking a background alone makes
  // the view update.
  ++m_nBackgroundRevision;
  return true;
}

void CIrradianceViewBase::RenewBackground() {
  // Without a store (before creation) the background stays as it is.
  if (!m_pStore) return;
  m_background = m_pStore->CurrentBackground();
  ++m_nBackgroundRevision;
}

void CIrradianceViewBase::UpdateView() {
  m_chart->EnableRefresh(false);
  ApplyColorsIfChanged();
  IViewHost* host = Host();
  if (host && m_calibration)
    ComputeCurve(*host);
  else
    m_nPoints = 0;
  ConvertX(m_nXUnit);
  HandCurveToChart();
  UpdateCursorReadout();
  SetXRange();
  SyncLoadedSeries();
  ApplyUnzoomedXRange();
  ApplyUnzoomedYRange();
  m_chart->RefreshCtrl();
  m_chart->EnableRefresh(true);
  if (m_bShowList) RefreshDataList();
}
