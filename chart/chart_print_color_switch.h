#pragma once

#include "chart/chart_color.h"

class CChartCtrlModel;

// Puts the chart's frame colours into black for the time of printing and back afterwards: the
// Bottom and Left axis colours, their tick-label colours, the Left and Bottom axis title colours
// and the border colour. Every colour goes back to its own value when the switch is destroyed,
// so the screen chart keeps its colours whatever happens while the page is drawn. Each change
// redraws the chart (held while the printout holds refreshing). User-interface thread only.
class CChartPrintColorSwitch {
public:
    explicit CChartPrintColorSwitch(CChartCtrlModel& chart);
    ~CChartPrintColorSwitch();
    CChartPrintColorSwitch(const CChartPrintColorSwitch&) = delete;
    CChartPrintColorSwitch& operator=(const CChartPrintColorSwitch&) = delete;

private:
    struct Colors {
        ChartColor bottomAxis = kChartBlack;
        ChartColor leftAxis = kChartBlack;
        ChartColor bottomText = kChartBlack;
        ChartColor leftText = kChartBlack;
        ChartColor leftTitle = kChartBlack;
        ChartColor bottomTitle = kChartBlack;
        ChartColor border = kChartBlack;
    };

    void Apply(const Colors& colors);

    CChartCtrlModel& m_chart;
    Colors m_saved;
};
