#pragma once

#include <array>
#include <cstddef>

// What a colour view lists: the groups of colour quantities, the observer and the illuminant.
// The colour options page fills it, the main frame keeps the last one chosen and every new colour
// view takes a copy. Platform-free.

// The groups of quantities, in the order of their flag bytes.
enum class ColorOptionFlag : int {
  Xyz = 0,                  // CIE XYZ
  Cct = 1,                  // correlated colour temperature
  Cri = 2,                  // colour rendering index
  DominantWavelength = 3,   // dominant wavelength and purity
  HunterLab = 4,
  Lab = 5,                  // CIE L*a*b*
  Uv = 6,                   // CIE uv
  WhitenessTint = 7,        // whiteness and tint (never shown)
  Uvw = 8,                  // CIE u'v'w'
  ChromaticityDiagram = 9,
  YellownessIndex = 10,     // with the red ratio
};

inline constexpr std::size_t kColorOptionFlagCount = 11;

// The observers (degrees) and the illuminants (A, C, D50, D55, D65, D75 as 0 to 5).
inline constexpr int kObserver2Degree = 2;
inline constexpr int kObserver10Degree = 10;
inline constexpr int kIlluminantA = 0;

// The values the options page starts with: every group but whiteness and tint, the 2 degree
// observer and illuminant A.
struct ColorOptions {
  std::array<unsigned char, kColorOptionFlagCount> m_abFlags{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
  int m_nObserver = kObserver2Degree;
  int m_nIlluminant = kIlluminantA;

  bool Has(ColorOptionFlag flag) const { return m_abFlags[static_cast<std::size_t>(flag)] != 0; }
  void Set(ColorOptionFlag flag, bool on) { m_abFlags[static_cast<std::size_t>(flag)] = on ? 1 : 0; }
  friend bool operator==(const ColorOptions&, const ColorOptions&) = default;
};
