#pragma once

#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_geometry.h"

class CChartCanvas;
class IChartCursorListener;
class IChartHost;

// A cursor of a chart: something the user places on the plot with the mouse. The chart owns its
// cursors and hands them the mouse presses, releases and moves that fall into the plot.
// Ids come from one counter shared by all charts of the program. User-interface thread only.
class CChartCursor {
public:
    explicit CChartCursor(IChartHost* parent);
    virtual ~CChartCursor() = default;
    CChartCursor(const CChartCursor&) = delete;
    CChartCursor& operator=(const CChartCursor&) = delete;

    // mouse input inside the plot, in client pixels
    virtual void OnMouseMove(ChartPoint point) = 0;
    virtual void OnMouseButtonDown(ChartPoint point);
    virtual void OnMouseButtonUp(ChartPoint point);
    virtual void Draw(CChartCanvas& canvas) = 0;

    // accessors; SetColor redraws the chart
    void SetColor(ChartColor color);
    ChartColor GetColor() const { return m_crColor; }
    IChartHost* GetParent() const { return m_pParent; }
    unsigned GetCursorId() const { return m_uCursorId; }

    void RegisterListener(IChartCursorListener* listener);
    void UnregisterListener(IChartCursorListener* listener);

protected:
    // Tells every listener the value under the pointer.
    void NotifyListeners(double value);

private:
    ChartColor m_crColor = kChartBlack;
    IChartHost* m_pParent = nullptr;
    unsigned m_uCursorId = 0;
    std::vector<IChartCursorListener*> m_vecListeners;
};
