#pragma once

#include <optional>

#include "chart/chart_font.h"
#include "chart/chart_geometry.h"

// What the printer reports: its resolution in pixels per inch and the size of the printable
// page in device pixels, with the screen's resolution for the page's logical units.
struct ChartPrintDevice {
    ChartSize printerPpi;
    ChartSize pageSizePx;
    ChartSize screenPpi;
};

// The arithmetic of the printed page. The page is laid out in logical units of 4/3 of a screen
// pixel: the logical page is the printable page measured in screen pixels, times three
// quarters, so what is drawn comes out at 4/3 of its size on the screen. The printout maps the
// logical page onto the printer page with GetScale(); the canvas on the page measures fonts in
// logical units at the screen's resolution.
//
// From top to bottom: the title band (H/40 .. H/15), the chart (H/15 .. B - 10) and, when there
// are notes, the notes (B .. H, from 5 % of the width), with B = H - H/10 with notes, else H.
class CChartPrintLayout {
public:
    static constexpr int kSmallFontHeight = 10; // character heights in logical units
    static constexpr int kLargeFontHeight = 20;
    static constexpr int kChartBottomGap = 10;
    static constexpr const wchar_t* kFontFace = L"Arial";

    // Nothing when a resolution or the page size is not positive, or the page is too large.
    [[nodiscard]] static std::optional<CChartPrintLayout> Create(const ChartPrintDevice& device, bool hasNotes);

    // sizes and mapping
    ChartSize GetLogicalSize() const { return m_logicalSize; }
    ChartSize GetPageSizePx() const { return m_pageSizePx; }
    // Device pixels per logical unit, across and down.
    double GetScaleX() const;
    double GetScaleY() const;

    // the parts of the page, in logical units
    ChartRect GetPageRect() const { return ChartRect{0, 0, m_logicalSize.cx, m_logicalSize.cy}; }
    ChartRect GetTitleBand() const;
    int GetChartBottom() const;
    ChartRect GetChartRect() const;
    // Empty when there are no notes.
    ChartRect GetNotesRect() const;
    bool HasNotes() const { return m_bHasNotes; }

    // the two print fonts, "Arial" of the small and the large character height
    ChartFont GetSmallFont() const;
    ChartFont GetLargeFont() const;

private:
    CChartPrintLayout(ChartSize logicalSize, ChartSize pageSizePx, int screenPpiY, bool hasNotes);
    ChartFont MakeFont(int heightUnits) const;

    ChartSize m_logicalSize;
    ChartSize m_pageSizePx;
    int m_nScreenPpiY = 0;
    bool m_bHasNotes = false;
};
