#pragma once

#include <span>
#include <vector>

// What a view's export writes of its curve: the X values in the unit the view shows, with enough
// decimals for that unit. Platform-free.

// Decimals of the exported X values in the unit (an XAxisUnit code): 6 for µm, so neighbouring
// pixels keep distinct values, and the wavelengths' 3 for every other unit.
int ExportXDecimals(int unit);

// The X values of the first `count` points of the curve in the unit, computed from the
// wavelengths (nm) at the time of the export, so a unit chosen since the last update is honoured.
// A code that is not a unit gives the wavelengths. `count` is limited to the wavelengths held.
std::vector<double> ExportXValues(std::span<const double> wavelengths, int count, int unit, double incidentNm);
