/*
 * Maps CIE chromaticities to pixels of a diagram rectangle and turns the spectral locus into a
 * pixel polygon tested by the even-odd rule. Also gives a rough display colour for a chromaticity,
 * and the point where a line from the white point through a colour meets its dominant wavelength's
 * locus segment.
 */
#include "views/model/chromaticity_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/line_equation.h"

std::optional<DiagramPoint> ChromaticityToPixel(double x, double y, const ViewRect& rect) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  const double px = rect.x + x * rect.width / kDiagramXSpan;
  // The y axis is flipped: y equal to kDiagramYSpan lands on the top edge rect.y, y 0 on the
  // bottom edge rect.y + rect.height.
  const double py = rect.y + (kDiagramYSpan - y) * rect.height / kDiagramYSpan;
  // A chromaticity this far out cannot be drawn anyway.
  constexpr double kLimit = 1.0e6;
  // Beyond this bound the cast to int could overflow.
  if (std::fabs(px) > kLimit || std::fabs(py) > kLimit) return std::nullopt;
  return DiagramPoint{static_cast<int>(px), static_cast<int>(py)};
}

bool IsMarkableChromaticity(double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && x >= 0.0 && x <= kDiagramXLimit && y >= 0.0 && y <= kDiagramYLimit;
}

std::vector<double> CDiagramRegion::RowCrossings(double y) const {
  std::vector<double> crossings;
  if (IsEmpty()) return crossings;
  // j trails i, starting at the last corner, so each edge is visited once, including the closing
  // one from the last corner back to the first.
  for (std::size_t i = 0, j = m_corners.size() - 1; i < m_corners.size(); j = i++) {
    const double xi = m_corners[i].x;
    const double yi = m_corners[i].y;
    const double xj = m_corners[j].x;
    const double yj = m_corners[j].y;
    // Half-open in y, so a line through a corner counts it once.
    if ((yi > y) == (yj > y)) continue;
    // The half-open test skipped horizontal edges, so yj - yi is never zero here.
    crossings.push_back(xi + (y - yi) * (xj - xi) / (yj - yi));
  }
  // Sorted, so the crossings pair up left to right into the spans inside the region.
  std::sort(crossings.begin(), crossings.end());
  return crossings;
}

bool CDiagramRegion::Contains(DiagramPoint point) const {
  // The even-odd rule at the pixel's centre: inside when an odd number of crossings lie left of it.
  const double px = point.x + 0.5;
  const std::vector<double> crossings = RowCrossings(point.y + 0.5);
  // With crossings at 10 and 30, a pixel centre at 20.5 has one to its left and is inside; one at
  // 35.5 has two and is outside.
  const auto left = std::count_if(crossings.begin(), crossings.end(), [px](double x) { return x < px; });
  return left % 2 == 1;
}

DiagramColor ApproximateSrgb(double x, double y) {
  // x/y divides by y, so y must be positive; a NaN y also fails this test and gives the default
  // colour.
  if (!(y > 0.0) || !std::isfinite(x)) return {};
  const double X = x / y;
  const double Y = 1.0;
  const double Z = (1.0 - x - y) / y;
  // The XYZ to linear sRGB matrix, applied to X, Y, Z taken with Y = 1.
  std::array<double, 3> rgb = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                               0.0557 * X - 0.2040 * Y + 1.0570 * Z};
  double largest = 0.0;
  for (double& c : rgb) {
    // Colours out of gamut lose their negative channels; the rest is scaled so the largest channel
    // is 1, giving the hue at full brightness.
    c = std::max(c, 0.0);
    largest = std::max(largest, c);
  }
  if (largest <= 0.0) return {};
  const auto encode = [largest](double linear) {
    const double c = linear / largest;
    // The sRGB transfer curve: linear below 0.0031308, a 1/2.4 power above.
    const double srgb = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<unsigned char>(std::lround(std::clamp(srgb, 0.0, 1.0) * 255.0));
  };
  return {encode(rgb[0]), encode(rgb[1]), encode(rgb[2])};
}

CDiagramRegion LocusRegion(const ViewRect& rect) {
  std::vector<DiagramPoint> corners;
  corners.reserve(cie::kSpectralLocus.size());
  for (const cie::Chromaticity& c : cie::kSpectralLocus)
    if (const std::optional<DiagramPoint> p = ChromaticityToPixel(c.x, c.y, rect)) corners.push_back(*p);
  return CDiagramRegion(std::move(corners));
}

std::optional<int> LocusSegmentIndex(double dominantWavelengthNm) {
  if (!std::isfinite(dominantWavelengthNm)) return std::nullopt;
  // Segment i joins locus entries i and i+1, so the last one starts at the next-to-last entry.
  constexpr int kLastSegment = cie::kLocusCount - 2;
  // A wavelength of kLocusStartNm + 12.6 gives segment 12; one below the start clamps to segment
  // 0, one past the end to the last segment.
  const double index = std::floor(dominantWavelengthNm) - cie::kLocusStartNm;
  if (index <= 0.0) return 0;
  if (index >= kLastSegment) return kLastSegment;
  return static_cast<int>(index);
}

std::optional<cie::Chromaticity> LocusEndPoint(cie::Chromaticity white, cie::Chromaticity point,
                                               double dominantWavelengthNm) {
  const std::optional<int> segment = LocusSegmentIndex(dominantWavelengthNm);
  if (!segment) return std::nullopt;
  // A point on the white point gives no direction.
  if (point.x == white.x && point.y == white.y) return std::nullopt;
  const cie::Chromaticity& a = cie::kSpectralLocus[static_cast<std::size_t>(*segment)];
  const cie::Chromaticity& b = cie::kSpectralLocus[static_cast<std::size_t>(*segment + 1)];
  std::vector<LineEquation> lines;
  (void)AddLine(white.x, white.y, point.x, point.y, lines);
  (void)AddLine(a.x, a.y, b.x, b.y, lines);
  cie::Chromaticity end{0.0, 0.0};
  // The point where the two infinite lines meet, which may lie outside the locus segment itself.
  if (IntersectLines(lines, end.x, end.y) != 1 || !std::isfinite(end.x) || !std::isfinite(end.y)) return std::nullopt;
  return end;
}
