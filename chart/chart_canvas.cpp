/*
 * Keeps the canvas's current pen, brush, font and text colour, passing each to the device only
 * when it changes. SaveState and RestoreState push and pop whole sets of these values on a stack.
 */
#include "chart/chart_canvas.h"

#include <utility>

void CChartCanvas::SetPen(const ChartPen& pen)
{
    // Skipping an equal value spares a device call, and RestoreState relies on it: only the parts
    // that differ from the saved set are applied again.
    if (pen == m_pen) {
        return;
    }
    m_pen = pen;
    ApplyPen(m_pen);
}

void CChartCanvas::SetBrush(const ChartBrush& brush)
{
    if (brush == m_brush) {
        return;
    }
    m_brush = brush;
    ApplyBrush(m_brush);
}

void CChartCanvas::SetFont(const ChartFont& font)
{
    if (font == m_font) {
        return;
    }
    m_font = font;
    ApplyFont(m_font);
}

void CChartCanvas::SetTextColor(ChartColor color)
{
    if (color == m_textColor) {
        return;
    }
    m_textColor = color;
    ApplyTextColor(m_textColor);
}

ChartSize CChartCanvas::MeasureText(const ChartFont& font, const std::wstring& text)
{
    // Copied rather than referenced, because SetFont overwrites m_font.
    const ChartFont current = m_font;
    SetFont(font);
    const ChartSize extent = GetTextExtent(text);
    SetFont(current);
    return extent;
}

void CChartCanvas::SaveState()
{
    m_savedStates.push_back(State{m_pen, m_brush, m_font, m_textColor});
}

void CChartCanvas::RestoreState()
{
    if (m_savedStates.empty()) {
        return;
    }
    const State state = std::move(m_savedStates.back());
    m_savedStates.pop_back();
    SetPen(state.pen);
    SetBrush(state.brush);
    SetFont(state.font);
    SetTextColor(state.textColor);
}
