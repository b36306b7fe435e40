/*
 * Each ratio view takes its own copy of the store's ratio reference when it is created and renews
 * its net reference or its background on request, raising a revision each time so its stamp
 * changes; the update runs the base steps with chart refresh held off.
 */
#include "views/ratio_view.h"

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"

wxIMPLEMENT_ABSTRACT_CLASS(CRatioView, CBaseView);

bool CRatioView::OnCreate(wxDocument* doc, long flags) {
  if (!CBaseView::OnCreate(doc, flags)) return false;
  m_reference = m_pStore->CurrentRatioReference();
  ++m_nReferenceRevision;
  return true;
}

void CRatioView::RenewReference() {
  if (!m_pStore) return;
  // The new net reference is taken against the view's own background, not the store's current one.
  m_reference.m_net = m_pStore->NetReferenceAgainst(m_reference.m_background);
  ++m_nReferenceRevision;
}

void CRatioView::RenewBackground() {
  if (!m_pStore) return;
  m_reference.m_background = m_pStore->CurrentBackground();
  ++m_nReferenceRevision;
}

void CRatioView::UpdateView() {
  // Every change below waits for the one redraw at the end.
  m_chart->EnableRefresh(false);
  ApplyColorsIfChanged();
  ReadCurve();
  ConvertX(m_nXUnit);
  HandCurveToChart();
  UpdateCursorReadout();
  SetXRange();
  ShowPeaks();
  SyncLoadedSeries();
  ApplyUnzoomedXRange();
  ApplyUnzoomedYRange();
  m_chart->RefreshCtrl();
  m_chart->EnableRefresh(true);
  if (m_bShowList) RefreshDataList();
}
