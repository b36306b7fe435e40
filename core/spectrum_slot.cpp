#include "core/spectrum_slot.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

// The values a fixed array starts with. The arrays are copied from this block rather than filled
// value by value: one block copy, where a sanitized build checks every value of a fill.
constexpr std::array<double, MAX_SPECTRUM_POINTS> kZeroPoints{};

}  // namespace

bool SpectrumSlot::AllocateFixedArrays() {
  if (m_pX.size() >= MAX_SPECTRUM_POINTS && m_pY.size() >= MAX_SPECTRUM_POINTS) return true;
  // Build both arrays first so that a failure leaves the slot as it was.
  try {
    std::vector<double> x(kZeroPoints.begin(), kZeroPoints.end());
    std::vector<double> y(kZeroPoints.begin(), kZeroPoints.end());
    // Keep points a caller may already have put into shorter arrays.
    std::copy_n(m_pX.begin(), std::min(m_pX.size(), x.size()), x.begin());
    std::copy_n(m_pY.begin(), std::min(m_pY.size(), y.size()), y.begin());
    m_pX.swap(x);
    m_pY.swap(y);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int SpectrumSlot::UsableCount() const {
  const size_t held = std::min(m_pX.size(), m_pY.size());
  if (m_nCount <= 0) return 0;
  return static_cast<int>(std::min(static_cast<size_t>(m_nCount), held));
}
