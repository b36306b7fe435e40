#pragma once

// The integration rule of a band integral, as the power and concentration settings store it:
// 0 rectangle, 1 Simpson, any other code (the lists write 2) trapezoid.
enum class IntegrationMethod : int { Rectangle = 0, Simpson = 1, Trapezoid = 2 };

constexpr IntegrationMethod IntegrationMethodFromCode(int code) {
  if (code == 0) return IntegrationMethod::Rectangle;
  if (code == 1) return IntegrationMethod::Simpson;
  return IntegrationMethod::Trapezoid;
}

// The integral of sampled values y over the band lo .. hi (nm) of ascending wavelengths x.
//
// The band runs from the first sample at or above lo (s) to the last sample of the leading run
// at or below hi (e). Rectangle and trapezoid sum the intervals from x[s] up to x[e-1]: the last
// interval, x[e-1] .. x[e], is not included. Simpson's rule takes its width from the requested
// bounds, h = (hi - lo) / (e - s), with the weights 1, 4, 2, 4, ..., 4, 1 (an odd number of
// intervals ends with two weights of 4 side by side). These rules are kept as they are because
// stored standard curves were fitted with them.
//
// 0 for every rule when no sample reaches lo, when the band holds fewer than two samples
// (e <= s), without points, or when the result would not be finite. Pure; any thread.
double IntegrateBand(const double* x, const double* y, int count, IntegrationMethod method, double lo, double hi);
