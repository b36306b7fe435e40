/*
 * Passes each name-keyed serie call straight to the chart control. Only FindSerie adapts the
 * result: the serie's colour and id, or nothing when no serie has that name.
 */
#include "views/loaded_serie_chart.h"

#include "chart/chart_serie.h"
#include "chart/wx/tw_chart_ctrl.h"

std::optional<ILoadedSerieChart::SerieLook> CLoadedSerieChart::FindSerie(const std::wstring& name) const {
  const CChartSerie* serie = m_chart.FindSerie(name);
  if (!serie) return std::nullopt;
  // The chart's serie id is narrowed to int for the look.
  return SerieLook{serie->GetColor(), static_cast<int>(serie->GetSerieId())};
}

bool CLoadedSerieChart::AddSerie(const std::wstring& name) { return m_chart.AddSerie(name); }

bool CLoadedSerieChart::SetSeriePoints(const std::wstring& name, std::span<const double> x, std::span<const double> y) {
  return m_chart.SetSeriePoints(name, x, y);
}

bool CLoadedSerieChart::RemoveSerie(const std::wstring& name) { return m_chart.RemoveSerie(name); }
