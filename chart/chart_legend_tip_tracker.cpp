/*
 * Turns each legend hit test into a tooltip change, keeping the shown entry in one tracker shared
 * by every chart so repeated moves on one entry change nothing.
 */
#include "chart/chart_legend_tip_tracker.h"

std::optional<std::wstring> CChartLegendTipTracker::Update(int entryIndex, const std::wstring& entryName)
{
    if (entryIndex < 0) {
        m_nShownEntry = kNoEntry;
        return std::wstring();
    }
    if (entryIndex == m_nShownEntry) {
        return std::nullopt;
    }
    m_nShownEntry = entryIndex;
    return entryName;
}

CChartLegendTipTracker& CChartLegendTipTracker::Shared()
{
    static CChartLegendTipTracker tracker;
    return tracker;
}
