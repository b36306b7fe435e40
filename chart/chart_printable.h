#pragma once

#include "chart/chart_axis.h"
#include "chart/chart_color.h"
#include "chart/chart_geometry.h"

class CChartCanvas;

// What printing needs from the chart it puts on paper: its Bottom and Left axes, its border
// colour, refresh holding, and its own drawing of the chart body and the peak table onto any
// canvas. The chart window supplies it for the time of one print. User-interface thread only.
class IChartPrintable {
public:
    // The axis at that position, or null when the chart has none.
    virtual CChartAxis* GetAxis(ChartAxisPosition position) const = 0;
    virtual ChartColor GetBorderColor() const = 0;
    // Sets the colour of the frame around the plot and redraws the chart.
    virtual void SetBorderColor(ChartColor color) = 0;
    virtual void EnableRefresh(bool enable) = 0;
    // Title, legend, axes, series with their peak markers and legend entries inside the
    // rectangle; no background and no cursor line.
    virtual void DrawChart(CChartCanvas& canvas, const ChartRect& rect) = 0;
    // The peak table at the top right of the plot area of the last DrawChart, in the canvas's
    // current font.
    virtual void DrawPeakTable(CChartCanvas& canvas) = 0;

protected:
    ~IChartPrintable() = default;
};
