#pragma once

#include <span>

// Turns ratios r = (S - D) / N into absorbance values in place: -log10(r) as a single-precision
// computation gives it (r rounded to float, the logarithm of that float rounded to float, then
// the sign changed), stored as doubles. 0 where r is not above 0, is not a number, or where the
// float-rounded ratio is 0 or infinite (the logarithm would be infinite). Pure; any thread.
//
// It runs over every point on each redraw of the absorbance view, so the logarithm is computed
// here rather than by the C library, in vector code: the float's exponent and a table of 256
// mantissa steps leave a short series in double precision. Over all positive floats the result
// equals the float rounding of the library's double-precision log10 except at three values next
// to a rounding boundary, which differ by one unit in the last place. Every value gives the same
// result wherever it stands in the span.
void SinglePrecisionAbsorbance(std::span<double> ratios);

// The float-rounded log10 of one positive finite float (the same computation, one value).
float FloatLog10(float x);
