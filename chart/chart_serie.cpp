/*
 * Holds what every serie shares: a program-wide id counter, the links to its two axes and its
 * parent, and setters that ask the parent to redraw. The serie unregisters from its axes when
 * destroyed, and DetachAxis can clear a link earlier.
 */
#include "chart/chart_serie.h"

#include "chart/chart_axis.h"
#include "chart/chart_host.h"

namespace {

// Shared by every chart of the program; series are created on the user-interface thread only.
unsigned g_nextSerieId = 0;

} // namespace

// Post-increment: after ResetSerieIdCounter(0) the first serie gets id 0 and the counter moves to
// 1.
CChartSerie::CChartSerie(IChartHost* parent) : m_pParent(parent), m_uSerieId(g_nextSerieId++)
{
}

CChartSerie::~CChartSerie()
{
    if (m_pVerticalAxis != nullptr) {
        m_pVerticalAxis->UnregisterSerie(this);
    }
    if (m_pHorizontalAxis != nullptr) {
        m_pHorizontalAxis->UnregisterSerie(this);
    }
}

void CChartSerie::RefreshAutoAxes()
{
    // Redraws are held off while both axes refresh, so the chart is not repainted for each axis;
    // without a parent the axes refresh with no such hold.
    if (m_pParent != nullptr) {
        m_pParent->EnableRefresh(false);
    }
    if (m_pHorizontalAxis != nullptr) {
        m_pHorizontalAxis->RefreshAutoAxis();
    }
    if (m_pVerticalAxis != nullptr) {
        m_pVerticalAxis->RefreshAutoAxis();
    }
    if (m_pParent != nullptr) {
        m_pParent->EnableRefresh(true);
    }
}

void CChartSerie::ClearSerie()
{
    ClearPoints();
    RefreshAutoAxes();
}

void CChartSerie::SetName(const std::wstring& name)
{
    m_strSerieName = name;
    RequestRefresh();
}

void CChartSerie::SetColor(ChartColor color)
{
    m_crSerieColor = color;
    RequestRefresh();
}

void CChartSerie::SetVisible(bool isVisible)
{
    m_bIsVisible = isVisible;
    RequestRefresh();
}

void CChartSerie::DetachAxis(const CChartAxis* axis)
{
    // Both links are checked, so an axis used as both vertical and horizontal is forgotten in both
    // places.
    if (m_pVerticalAxis == axis) {
        m_pVerticalAxis = nullptr;
    }
    if (m_pHorizontalAxis == axis) {
        m_pHorizontalAxis = nullptr;
    }
}

unsigned CChartSerie::GetNextSerieId()
{
    return g_nextSerieId;
}

void CChartSerie::ResetSerieIdCounter(unsigned nextId)
{
    g_nextSerieId = nextId;
}

void CChartSerie::RequestRefresh() const
{
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}
