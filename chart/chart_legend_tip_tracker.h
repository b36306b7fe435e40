#pragma once

#include <optional>
#include <string>

// Decides the text of the chart's tooltip from the legend entry under the pointer: the entry's
// full serie name when the pointer comes onto another entry, empty when it leaves the legend,
// and no change while it stays on the same entry. The entry last shown is one value shared by
// every chart of the program (Shared()). User-interface thread only.
class CChartLegendTipTracker {
public:
    static constexpr int kNoEntry = -1;

    // entryIndex: the legend's hit test (kNoEntry outside the legend); entryName: the full name
    // it gave. The tooltip's new text, or nothing when it stays as it is.
    std::optional<std::wstring> Update(int entryIndex, const std::wstring& entryName);
    int GetShownEntry() const { return m_nShownEntry; }

    static CChartLegendTipTracker& Shared();

private:
    int m_nShownEntry = kNoEntry;
};
