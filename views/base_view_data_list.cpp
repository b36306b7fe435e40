// The loaded-record curves and the data-list refresh of the chart views (CBaseView).

#include <algorithm>
#include <span>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "views/base_view.h"
#include "views/loaded_serie_chart.h"
#include "views/model/data_list_refresh.h"
#include "views/model/view_host.h"
#include "views/my_list.h"

void CBaseView::SyncLoadedSeriesOfType(SpectrumDataType type, bool recordSerieIds) {
  if (!m_chart || !m_pStore) return;
  CLoadedSerieChart chart(*m_chart);
  m_loadedSeries.Sync(m_pStore->m_vecLoaded, type, m_strViewName, recordSerieIds, chart,
                      [this](const SpectrumSlot& record) { return ShowsRecord(record); });
}

void CBaseView::RefreshDataList() { CollectListRecords(static_cast<SpectrumDataType>(m_nDataType)); }

void CBaseView::CollectListRecords(SpectrumDataType type) {
  if (!m_pStore) return;
  ::CollectListRecords(m_pStore->m_vecLoaded, type, m_vecListRecords,
                       [this](const SpectrumSlot& record) { return ShowsRecord(record); });
  RefreshList();
}

void CBaseView::RefreshList() {
  IViewHost* host = Host();
  if (!m_pList || !host) return;
  const ListRefreshStep step = NextListRefresh(m_nListRefreshCount, m_vecListRecords.size(), host->Connection().IsConnected());
  // A skipped refresh leaves older values in the list: the next tick updates again.
  m_bListRefreshPending = step == ListRefreshStep::None;
  if (m_bListRefreshPending) return;
  if (step == ListRefreshStep::RowsAndColumns) RefreshListRows();
  RefreshListColumns();
}

void CBaseView::RefreshListRows() {
  m_pList->BeginUpdate();
  const bool appended = ::RefreshListRows(m_pList->Table(), m_adXDisp, m_adValue, m_nPoints, m_nListRefreshCount,
                                          m_strValueFormat, GetXUnitName(m_nXUnit));
  m_pList->EndUpdate();
  // Rows the records' columns were written without: write them again into the new rows.
  if (appended) std::ranges::fill(m_vecListNames, std::wstring());
}

void CBaseView::RefreshListColumns() {
  m_pList->BeginUpdate();
  const bool widened = ::RefreshListColumns(m_pList->Table(), m_vecListRecords, m_vecListNames, m_astrListHeaders,
                                            m_strValueFormat);
  m_pList->EndUpdate();
  // The list's width follows its column count.
  if (widened) LayOut();
}

void CBaseView::SetXColumnHeader(const std::wstring& name) {
  if (m_pList) m_pList->SetColumnHeader(1, name);
}
