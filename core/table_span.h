#pragma once

#include <cmath>
#include <limits>

// The wavelengths a table of points covers, from its first to its last point (nm). A span that
// was never set holds every wavelength.
struct TableSpan {
  double m_dFirst = -std::numeric_limits<double>::infinity();
  double m_dLast = std::numeric_limits<double>::infinity();

  // Written so that a wavelength that is not a number lies outside.
  bool Holds(double wavelengthNm) const { return wavelengthNm >= m_dFirst && wavelengthNm <= m_dLast; }
  bool IsBounded() const { return std::isfinite(m_dFirst) && std::isfinite(m_dLast); }
};
