#include "chart/chart_cursor.h"

#include <algorithm>

#include "chart/chart_cursor_listener.h"
#include "chart/chart_host.h"

namespace {

// Shared by every chart of the program; cursors are created on the user-interface thread only.
unsigned g_nextCursorId = 0;

} // namespace

CChartCursor::CChartCursor(IChartHost* parent) : m_pParent(parent), m_uCursorId(g_nextCursorId++)
{
}

void CChartCursor::OnMouseButtonDown(ChartPoint)
{
}

void CChartCursor::OnMouseButtonUp(ChartPoint)
{
}

void CChartCursor::SetColor(ChartColor color)
{
    m_crColor = color;
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}

void CChartCursor::RegisterListener(IChartCursorListener* listener)
{
    if (listener != nullptr && std::find(m_vecListeners.begin(), m_vecListeners.end(), listener) == m_vecListeners.end()) {
        m_vecListeners.push_back(listener);
    }
}

void CChartCursor::UnregisterListener(IChartCursorListener* listener)
{
    m_vecListeners.erase(std::remove(m_vecListeners.begin(), m_vecListeners.end(), listener), m_vecListeners.end());
}

void CChartCursor::NotifyListeners(double value)
{
    // A listener may unregister itself while it is told.
    const std::vector<IChartCursorListener*> listeners = m_vecListeners;
    for (IChartCursorListener* listener : listeners) {
        listener->OnCursorMoved(*this, value);
    }
}
