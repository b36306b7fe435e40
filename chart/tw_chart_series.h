#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/chart_serie_table.h"

class CChartCtrlModel;
class CChartSerie;

// The program chart's series addressed by name: each added name gets a line serie on the chart
// and a buffer in the serie table, which keeps a copy of the values last handed over for the
// cursor read-out. The first serie added carries the peak annotations; the legend shows except
// while exactly one serie is listed. Held by the program's chart control (CTWChartCtrl), which
// is the chart it works on. User-interface thread only.
class CTWChartSeries {
public:
    explicit CTWChartSeries(CChartCtrlModel& chart);

    // Creates and names a line serie and appends its buffer; a name that exists already gets a
    // second serie and a second buffer. false when the chart cannot create the serie.
    [[nodiscard]] bool AddSerie(const std::wstring& name);
    // The chart's first serie (in ascending id order) whose name equals the given one, case and
    // all; null when none has it.
    CChartSerie* FindSerie(const std::wstring& name) const;
    // Copies the points into every buffer of that name and into the chart serie of the name;
    // false for more than kChartSerieBufferCapacity points, X and Y of different lengths, or a
    // buffer whose name has no chart serie. Does not redraw: the caller refreshes.
    [[nodiscard]] bool SetSeriePoints(const std::wstring& name, std::span<const double> xValues,
                                      std::span<const double> yValues);
    // Removes the first chart serie of the name and every buffer of the name, and redraws;
    // false when no serie has the name.
    [[nodiscard]] bool RemoveSerie(const std::wstring& name);

    const CChartSerieTable& GetTable() const { return m_table; }
    const std::vector<ChartSerieBuffer>& GetSerieBuffers() const { return m_table.GetBuffers(); }

private:
    void ShowLegendByCount();

    CChartCtrlModel& m_chart;
    CChartSerieTable m_table;
};
