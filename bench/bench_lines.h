#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

// One Gaussian emission line of a benchmark spectrum.
struct BenchLine {
  double centreNm;
  double fwhmNm;
  double counts;
};

struct BenchCurve {
  std::vector<double> x;
  std::vector<double> y;
};

// A CCD-like spectrum of `points` samples over 200..1100 nm: the lines on a dark level of 1000
// counts with +-20 counts of noise from a fixed-seed generator, so every run sees the same curve.
inline BenchCurve MakeLinesCurve(int points, std::span<const BenchLine> lines) {
  BenchCurve c;
  std::uint32_t state = 12345u;
  for (int i = 0; i < points; ++i) {
    const double x = 200.0 + 900.0 * i / (points - 1);
    state = state * 1664525u + 1013904223u;
    double y = 1000.0 + 40.0 * (static_cast<double>(state >> 8) / 16777216.0 - 0.5);
    for (const BenchLine& line : lines) {
      const double sigma = line.fwhmNm / 2.3548200450309493;
      y += line.counts * std::exp(-(x - line.centreNm) * (x - line.centreNm) / (2.0 * sigma * sigma));
    }
    c.x.push_back(x);
    c.y.push_back(y);
  }
  return c;
}
