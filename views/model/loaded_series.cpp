#include "views/model/loaded_series.h"

#include <algorithm>
#include <cstddef>

namespace {

// A record the view shows: of its type, not deleted, and checked in the record manager.
bool IsShown(const SpectrumSlot& record) { return record.m_nCount > 0 && record.m_bValid; }

}  // namespace

void CLoadedSeries::Sync(std::list<SpectrumSlot>& loaded, SpectrumDataType type, const std::wstring& ownSerie,
                         bool recordSerieIds, ILoadedSerieChart& chart, const RecordFilter& shows) {
  m_vecNext.clear();
  for (SpectrumSlot& record : loaded) {
    if (record.m_nType != type || record.m_strName == ownSerie) continue;
    std::optional<ILoadedSerieChart::SerieLook> look = chart.FindSerie(record.m_strName);
    if (!IsShown(record) || (shows && !shows(record))) {
      if (look) (void)chart.RemoveSerie(record.m_strName);
      continue;
    }
    if (!look) {
      if (!chart.AddSerie(record.m_strName)) continue;
      look = chart.FindSerie(record.m_strName);
      if (!look) continue;
    }
    // A serie that refuses the points (more than it holds) keeps its old ones; its colour is
    // still the record's.
    const auto n = static_cast<std::size_t>(record.UsableCount());
    (void)chart.SetSeriePoints(record.m_strName, std::span<const double>(record.m_pX.data(), n),
                               std::span<const double>(record.m_pY.data(), n));
    record.m_crColor = look->color;
    if (recordSerieIds) record.m_nSerieId = look->id;
    m_vecNext.push_back(record.m_strName);
  }
  // Series of records that left the store (or changed type) since the last pass.
  for (const std::wstring& name : m_vecPlotted) {
    if (std::ranges::find(m_vecNext, name) != m_vecNext.end()) continue;
    if (chart.FindSerie(name)) (void)chart.RemoveSerie(name);
  }
  std::swap(m_vecPlotted, m_vecNext);
}
