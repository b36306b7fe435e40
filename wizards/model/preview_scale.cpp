/*
 * Computes the axis top in int arithmetic; the 1..30 bit limit keeps 1 << adBits within int.
 */
#include "wizards/model/preview_scale.h"

namespace {
constexpr int kMaxBits = 30;
constexpr int kRounding = 1000;
}  // namespace

int PreviewFullScale(int adBits) {
  if (adBits < 1 || adBits > kMaxBits) return 0;
  const int top = 1 << adBits;
  return top / kRounding * kRounding + kRounding;
}
