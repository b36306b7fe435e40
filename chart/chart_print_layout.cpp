#include "chart/chart_print_layout.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kTitleTopDivisor = 40;   // the title band starts at H/40
constexpr int kChartTopDivisor = 15;   // and ends, where the chart starts, at H/15
constexpr int kNotesHeightDivisor = 10; // notes take the last tenth of the page
constexpr double kNotesIndent = 0.05;  // notes start at 5 % of the width
constexpr double kPointsPerInch = 72.0;

// The page measured in screen pixels, times three quarters, in whole numbers.
std::optional<int> LogicalLength(int screenPpi, int pagePx, int printerPpi)
{
    const std::int64_t length = static_cast<std::int64_t>(screenPpi) * pagePx / printerPpi * 3 / 4;
    if (length <= 0 || length > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(length);
}

} // namespace

std::optional<CChartPrintLayout> CChartPrintLayout::Create(const ChartPrintDevice& device, bool hasNotes)
{
    if (device.printerPpi.cx <= 0 || device.printerPpi.cy <= 0 || device.pageSizePx.cx <= 0 ||
        device.pageSizePx.cy <= 0 || device.screenPpi.cx <= 0 || device.screenPpi.cy <= 0) {
        return std::nullopt;
    }
    const std::optional<int> width = LogicalLength(device.screenPpi.cx, device.pageSizePx.cx, device.printerPpi.cx);
    const std::optional<int> height = LogicalLength(device.screenPpi.cy, device.pageSizePx.cy, device.printerPpi.cy);
    if (!width || !height) {
        return std::nullopt;
    }
    return CChartPrintLayout(ChartSize{*width, *height}, device.pageSizePx, device.screenPpi.cy, hasNotes);
}

CChartPrintLayout::CChartPrintLayout(ChartSize logicalSize, ChartSize pageSizePx, int screenPpiY, bool hasNotes)
    : m_logicalSize(logicalSize), m_pageSizePx(pageSizePx), m_nScreenPpiY(screenPpiY), m_bHasNotes(hasNotes)
{
}

double CChartPrintLayout::GetScaleX() const
{
    return static_cast<double>(m_pageSizePx.cx) / m_logicalSize.cx;
}

double CChartPrintLayout::GetScaleY() const
{
    return static_cast<double>(m_pageSizePx.cy) / m_logicalSize.cy;
}

ChartRect CChartPrintLayout::GetTitleBand() const
{
    const int height = m_logicalSize.cy;
    return ChartRect{0, height / kTitleTopDivisor, m_logicalSize.cx, height / kChartTopDivisor};
}

int CChartPrintLayout::GetChartBottom() const
{
    const int height = m_logicalSize.cy;
    return m_bHasNotes ? height - height / kNotesHeightDivisor : height;
}

ChartRect CChartPrintLayout::GetChartRect() const
{
    return ChartRect{0, m_logicalSize.cy / kChartTopDivisor, m_logicalSize.cx, GetChartBottom() - kChartBottomGap};
}

ChartRect CChartPrintLayout::GetNotesRect() const
{
    if (!m_bHasNotes) {
        return ChartRect{};
    }
    const int left = static_cast<int>(m_logicalSize.cx * kNotesIndent);
    return ChartRect{left, GetChartBottom(), m_logicalSize.cx, m_logicalSize.cy};
}

ChartFont CChartPrintLayout::GetSmallFont() const
{
    return MakeFont(kSmallFontHeight);
}

ChartFont CChartPrintLayout::GetLargeFont() const
{
    return MakeFont(kLargeFontHeight);
}

ChartFont CChartPrintLayout::MakeFont(int heightUnits) const
{
    // A character height in logical units, which the page canvas measures at the screen's
    // resolution: heightUnits / ppi inches, in tenths of a point.
    ChartFont font;
    font.face = kFontFace;
    font.sizeTenthsPt = static_cast<int>(std::lround(heightUnits * kPointsPerInch * 10.0 / m_nScreenPpiY));
    return font;
}
