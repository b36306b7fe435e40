#pragma once

#include <cstdint>

// Colours of the chart model: 0x00BBGGRR, red in the low byte, the layout the views and the INI
// files use. Only the window's canvas adapter turns them into a platform colour.
using ChartColor = std::uint32_t;

constexpr ChartColor ChartRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<ChartColor>(red) | (static_cast<ChartColor>(green) << 8) |
           (static_cast<ChartColor>(blue) << 16);
}

constexpr std::uint8_t ChartRed(ChartColor color) { return static_cast<std::uint8_t>(color & 0xFFu); }
constexpr std::uint8_t ChartGreen(ChartColor color) { return static_cast<std::uint8_t>((color >> 8) & 0xFFu); }
constexpr std::uint8_t ChartBlue(ChartColor color) { return static_cast<std::uint8_t>((color >> 16) & 0xFFu); }

constexpr ChartColor kChartBlack = ChartRgb(0, 0, 0);
constexpr ChartColor kChartWhite = ChartRgb(255, 255, 255);
