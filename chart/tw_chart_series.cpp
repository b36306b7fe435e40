/*
 * Keeps the chart's line series and the serie table's buffers in step by name. Adding creates and
 * names a chart serie and appends a buffer, removing drops both, and point updates go through the
 * table, which reaches each buffer's chart serie through FindSerie. After every add or remove, the
 * legend's visibility is taken from the table and the chart is redrawn.
 */
#include "chart/tw_chart_series.h"

#include "chart/chart_ctrl_model.h"
#include "chart/chart_legend.h"
#include "chart/chart_line_serie.h"

CTWChartSeries::CTWChartSeries(CChartCtrlModel& chart) : m_chart(chart)
{
}

bool CTWChartSeries::AddSerie(const std::wstring& name)
{
    CChartLineSerie* serie = m_chart.CreateLineSerie();
    if (serie == nullptr) {
        return false;
    }
    serie->SetName(name);
    // The table is checked before the name is appended, so only the serie added to an empty table
    // gets the peak marker.
    serie->SetPeakMarker(m_table.IsEmpty());
    m_table.Add(name);
    ShowLegendByCount();
    return true;
}

CChartSerie* CTWChartSeries::FindSerie(const std::wstring& name) const
{
    for (CChartSerie* serie : m_chart.GetSeries()) {
        if (serie->GetName() == name) {
            return serie;
        }
    }
    return nullptr;
}

bool CTWChartSeries::SetSeriePoints(const std::wstring& name, std::span<const double> xValues,
                                    std::span<const double> yValues)
{
    return m_table.SetPoints(name, xValues, yValues, [this](const std::wstring& serieName) {
        // A serie of the name that is not a CChartXYSerie comes back null here too, just like a
        // missing one.
        return dynamic_cast<CChartXYSerie*>(FindSerie(serieName));
    });
}

bool CTWChartSeries::RemoveSerie(const std::wstring& name)
{
    const CChartSerie* serie = FindSerie(name);
    if (serie == nullptr) {
        return false;
    }
    m_chart.RemoveSerie(serie->GetSerieId());
    m_table.Remove(name);
    ShowLegendByCount();
    return true;
}

void CTWChartSeries::ShowLegendByCount()
{
    m_chart.GetLegend()->SetVisible(m_table.IsLegendShown());
    m_chart.RefreshCtrl();
}
