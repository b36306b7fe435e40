#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_serie_base.h"

class CChartXYSerie;

// The most points a program chart's serie takes in one hand-over: the capacity of every spectrum
// array of the program.
constexpr int kChartSerieBufferCapacity = 3700;

// One entry of the program chart's serie table: the name of the chart serie it feeds, and copies
// of the X and Y values last handed over. The cursor read-out reads the copies.
// X.size() == Y.size() == count at all times; count is 0 until the first hand-over.
struct ChartSerieBuffer {
    std::wstring name;
    int count = 0;
    std::vector<double> X;
    std::vector<double> Y;
    bool inUse = true; // set on creation and never changed; the read-out shows only entries in use
};

// The serie table of the program's chart: one buffer per added serie, in the order of adding
// (a name added twice has two buffers), and the nearest-sample lookups the cursor read-out uses.
// The chart that holds it creates and removes the chart series themselves. User-interface thread
// only.
class CChartSerieTable {
public:
    // Finds the chart serie of a name, or null.
    using SerieFinder = std::function<CChartXYSerie*(const std::wstring&)>;

    // table
    void Add(const std::wstring& name);
    // Removes every buffer of that name; false when there was none.
    bool Remove(const std::wstring& name);
    bool IsEmpty() const { return m_vecBuffers.empty(); }
    std::size_t GetCount() const { return m_vecBuffers.size(); }
    const std::vector<ChartSerieBuffer>& GetBuffers() const { return m_vecBuffers; }
    // The first buffer of that name, or null.
    const ChartSerieBuffer* Find(const std::wstring& name) const;
    // The legend is shown except while the table holds exactly one serie.
    bool IsLegendShown() const { return m_vecBuffers.size() != 1; }

    // Copies the points into every buffer of that name, in table order, and from each copy into
    // the chart serie that `findSerie` gives for the name. Refused (false, nothing changes) for
    // more than kChartSerieBufferCapacity points or X and Y of different lengths; false as soon
    // as a buffer's name has no chart serie (buffers copied before stay copied). True otherwise,
    // also when no buffer has that name. Does not redraw.
    [[nodiscard]] bool SetPoints(const std::wstring& name, std::span<const double> xValues,
                                 std::span<const double> yValues, const SerieFinder& findSerie);

    // lookups
    // The Y of the sample nearest to x among the first `count` samples (X sorted ascending or
    // descending; a tie goes to the larger X); 0 when x lies outside the X range, when count is
    // not positive or x is not a number. count is capped to the lengths of the two arrays.
    static double GetValueAtX(std::span<const double> yValues, double x, int count, std::span<const double> xValues);
    // The Y of the serie's point nearest to x by bisection over its points (sorted by X);
    // 0 for a serie without points or x not a number.
    static double GetSerieValueAtX(double x, const CChartSerieBase<SChartXYPoint>& serie);

private:
    std::vector<ChartSerieBuffer> m_vecBuffers;
};
