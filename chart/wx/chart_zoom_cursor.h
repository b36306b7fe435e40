#pragma once

#include <wx/cursor.h>

#include "chart/chart_zoom_cursor_image.h"

// The click-zoom pointer as a platform cursor, from the program's magnifier image: black ink
// with a white rim, or white ink with a black rim for a chart on a black background. The hot
// spot is the centre of the lens.
wxCursor MakeZoomCursor(CChartZoomCursorImage::Sign sign, bool isWhiteInk);
