#include "chart/chart_zoom_cursor_image.h"

#include <cmath>

namespace {

constexpr double kLensOuterRadiusPx = 7.5;
constexpr double kLensInnerRadiusPx = 5.5;
constexpr int kSignHalfLengthPx = 3;
constexpr int kHandleLengthPx = 8;    // steps along the diagonal, from the lens rim outwards
constexpr int kHandleFirstStepPx = 5; // the diagonal step where the handle leaves the lens

} // namespace

CChartZoomCursorImage::CChartZoomCursorImage(Sign sign) : m_sign(sign)
{
    m_pixels.fill(ChartCursorPixel::Transparent);
    const int cx = kHotSpot.x;
    const int cy = kHotSpot.y;
    // The lens: a ring between the two radii, measured from pixel centres.
    for (int y = 0; y < kSizePx; ++y) {
        for (int x = 0; x < kSizePx; ++x) {
            const double distance = std::hypot(x - cx, y - cy);
            if (distance <= kLensOuterRadiusPx && distance >= kLensInnerRadiusPx) {
                SetInk(x, y);
            }
        }
    }
    // The sign, centred on the hot spot.
    for (int d = -kSignHalfLengthPx; d <= kSignHalfLengthPx; ++d) {
        SetInk(cx + d, cy);
        if (m_sign == Sign::Plus) {
            SetInk(cx, cy + d);
        }
    }
    // The handle: a diagonal three pixels thick, from the lens to the bottom right.
    for (int step = kHandleFirstStepPx; step < kHandleFirstStepPx + kHandleLengthPx; ++step) {
        const int x = cx + step;
        const int y = cy + step;
        SetInk(x, y);
        SetInk(x + 1, y);
        SetInk(x, y + 1);
        SetInk(x + 1, y + 1);
    }
    AddRim();
}

ChartCursorPixel CChartZoomCursorImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kSizePx || y >= kSizePx) {
        return ChartCursorPixel::Transparent;
    }
    return m_pixels[static_cast<std::size_t>(y * kSizePx + x)];
}

void CChartZoomCursorImage::SetInk(int x, int y)
{
    if (x < 0 || y < 0 || x >= kSizePx || y >= kSizePx) {
        return;
    }
    m_pixels[static_cast<std::size_t>(y * kSizePx + x)] = ChartCursorPixel::Ink;
}

void CChartZoomCursorImage::AddRim()
{
    // Every see-through pixel next to ink (also diagonally) takes the contrasting colour.
    const auto source = m_pixels;
    const auto isInk = [&source](int x, int y) {
        return x >= 0 && y >= 0 && x < kSizePx && y < kSizePx &&
               source[static_cast<std::size_t>(y * kSizePx + x)] == ChartCursorPixel::Ink;
    };
    for (int y = 0; y < kSizePx; ++y) {
        for (int x = 0; x < kSizePx; ++x) {
            if (source[static_cast<std::size_t>(y * kSizePx + x)] != ChartCursorPixel::Transparent) {
                continue;
            }
            bool touchesInk = false;
            for (int dy = -1; dy <= 1 && !touchesInk; ++dy) {
                for (int dx = -1; dx <= 1 && !touchesInk; ++dx) {
                    touchesInk = isInk(x + dx, y + dy);
                }
            }
            if (touchesInk) {
                m_pixels[static_cast<std::size_t>(y * kSizePx + x)] = ChartCursorPixel::Rim;
            }
        }
    }
}
