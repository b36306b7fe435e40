#pragma once

#include <string>

class CChartCanvas;
class CChartPrintLayout;
class CChartCtrlModel;

// Draws one printed page onto a canvas in the layout's logical units: the title centred in the
// title band in the large font, the notes word-wrapped in the small font, and the chart with its
// frame colours in black (put back afterwards) followed by its peak table in the small font.
// The canvas's drawing state is as before when it returns. User-interface thread only.
void DrawChartPrintPage(CChartCanvas& canvas, const CChartPrintLayout& layout, const std::wstring& title,
                        const std::wstring& notes, CChartCtrlModel& chart);
