#include "core/spectrum_slot.h"

#include <algorithm>
#include <new>

bool SpectrumSlot::AllocateFixedArrays() {
  if (m_pX.size() >= MAX_SPECTRUM_POINTS && m_pY.size() >= MAX_SPECTRUM_POINTS) return true;
  // Build both arrays first so that a failure leaves the slot as it was.
  try {
    std::vector<double> x(MAX_SPECTRUM_POINTS, 0.0);
    std::vector<double> y(MAX_SPECTRUM_POINTS, 0.0);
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
