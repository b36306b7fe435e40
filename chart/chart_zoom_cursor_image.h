#pragma once

#include <array>
#include <cstddef>

#include "chart/chart_geometry.h"

// A pixel of a two-colour pointer image: see-through, the glass's own colour (ink), or the
// contrasting colour that rims the ink so the glass shows on any background.
enum class ChartCursorPixel { Transparent, Ink, Rim };

// The pointer images of the click zoom modes, drawn for this program: a magnifying glass of
// 32 x 32 pixels with its round lens at the top left and the handle running to the bottom right,
// a minus sign (zoom out) or a plus sign (zoom in) in the lens, and the hot spot at (16, 9), the
// centre of the lens. The window paints ink black and rim white (white ink and black rim on a
// black chart). Pure data, no platform.
class CChartZoomCursorImage {
public:
    static constexpr int kSizePx = 32;
    static constexpr ChartPoint kHotSpot{16, 9};

    enum class Sign { Minus, Plus };

    explicit CChartZoomCursorImage(Sign sign);

    ChartCursorPixel GetPixel(int x, int y) const;
    Sign GetSign() const { return m_sign; }

private:
    void SetInk(int x, int y);
    void AddRim();

    Sign m_sign;
    std::array<ChartCursorPixel, static_cast<std::size_t>(kSizePx * kSizePx)> m_pixels{};
};
