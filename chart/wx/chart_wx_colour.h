#pragma once

#include <wx/colour.h>

#include "chart/chart_color.h"

// Conversions between the chart's colours and the platform's, at the window edge.
inline wxColour ToWxColour(ChartColor color)
{
    return wxColour(ChartRed(color), ChartGreen(color), ChartBlue(color));
}

inline ChartColor FromWxColour(const wxColour& colour)
{
    return ChartRgb(colour.Red(), colour.Green(), colour.Blue());
}
