#pragma once

#include <string>

// The description of a chart font: face name and size in tenths of a point, with weight, slant,
// underline and the 90-degree orientation of axis titles. The canvas adapter builds (and caches)
// the platform font from it; the model never holds a platform font.
struct ChartFont {
    std::wstring face;    // empty together with size 0: the canvas's own default font
    int sizeTenthsPt = 0; // 100 = 10 pt
    bool italic = false;
    bool bold = false;    // weight 700 when set, else 400
    bool underline = false;
    bool vertical = false; // text reads upwards; drawn with CChartCanvas::DrawRotatedText

    friend bool operator==(const ChartFont&, const ChartFont&) = default;
};

// Face and size of the axis fonts and the chart title until the owner changes them.
inline constexpr const wchar_t* kChartDefaultFontFace = L"Microsoft Sans Serif";
constexpr int kChartDefaultFontSizeTenthsPt = 100;
