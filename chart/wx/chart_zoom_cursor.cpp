/*
 * Builds a platform cursor from the magnifier's pixel classes. Each pixel of the square image is
 * painted as ink, rim or the mask colour. The mask colour is then declared see-through and the hot
 * spot is attached as image options before the image becomes a cursor.
 */
#include "chart/wx/chart_zoom_cursor.h"

#include <wx/image.h>

namespace {

// The see-through colour of the image's mask; no ink or rim pixel has it.
constexpr unsigned char kMaskRed = 255;
constexpr unsigned char kMaskGreen = 0;
constexpr unsigned char kMaskBlue = 255;

} // namespace

wxCursor MakeZoomCursor(CChartZoomCursorImage::Sign sign, bool isWhiteInk)
{
    const CChartZoomCursorImage glass(sign);
    constexpr int size = CChartZoomCursorImage::kSizePx;
    // Ink and rim are always opposite, one black and one white, chosen by the single flag.
    const unsigned char ink = isWhiteInk ? 255 : 0;
    const unsigned char rim = isWhiteInk ? 0 : 255;
    wxImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            switch (glass.GetPixel(x, y)) {
            case ChartCursorPixel::Ink:
                image.SetRGB(x, y, ink, ink, ink);
                break;
            case ChartCursorPixel::Rim:
                image.SetRGB(x, y, rim, rim, rim);
                break;
            case ChartCursorPixel::Transparent:
                image.SetRGB(x, y, kMaskRed, kMaskGreen, kMaskBlue);
                break;
            }
        }
    }
    // This must be the exact colour written for Transparent pixels, or those pixels would show in
    // that colour instead of letting the window through.
    image.SetMaskColour(kMaskRed, kMaskGreen, kMaskBlue);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, CChartZoomCursorImage::kHotSpot.x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, CChartZoomCursorImage::kHotSpot.y);
    return wxCursor(image);
}
