#pragma once

// Pixel numbers and indices from the device library are clamped before they index a curve's
// arrays: the library knows the device, not the curve a view holds.

// The index clamped to 0 .. nPoints - 1; 0 for a curve without points.
constexpr int ClampPixelIndex(int index, int nPoints) {
  if (nPoints < 1 || index < 0) return 0;
  return index < nPoints ? index : nPoints - 1;
}
