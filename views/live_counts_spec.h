#pragma once

#include "views/base_view.h"

// What the views of the live counts (spectrum, Raman) share in their spec: the intensity as the
// Y-axis title and the list's value name, the unit-aware cursor edit, the refresh that stops at
// quit, the view's own black background until the frame colours it, an empty store that leaves
// the last curve on the chart, and the inputs of the spectrum with "Remove Background Light",
// the peak display and the device's full scale. Each view adds its kind, names and layout.
CBaseView::ViewSpec LiveCountsViewSpec();
