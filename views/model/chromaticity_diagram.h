#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/cie_tables.h"
#include "views/model/view_layout.h"

// The geometry of the colour view's CIE 1931 chromaticity diagram: where a chromaticity lands in
// the diagram's rectangle, the spectral locus closed by the purple line as a polygon in it and
// whether a point lies inside, and where the line from the white point through a measured point
// meets the locus. Platform-free; the view draws with it.

// The chromaticities the rectangle spans: x from 0 to 0.735 left to right, y from 0.834 at the
// top to 0 at the bottom.
inline constexpr double kDiagramXSpan = 0.735;
inline constexpr double kDiagramYSpan = 0.834;
// A measured point outside these bounds draws nothing but the diagram itself.
inline constexpr double kDiagramXLimit = 0.8;
inline constexpr double kDiagramYLimit = 0.9;

struct DiagramPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const DiagramPoint&, const DiagramPoint&) = default;
};

// The pixel of (x, y) in `rect`: left + x · width / 0.735, top + (0.834 − y) · height / 0.834,
// truncated toward zero. Only finite chromaticities map.
std::optional<DiagramPoint> ChromaticityToPixel(double x, double y, const ViewRect& rect);

// Whether a chromaticity is one the diagram marks: finite, x in 0 .. 0.8 and y in 0 .. 0.9.
bool IsMarkableChromaticity(double x, double y);

// A closed polygon in pixels, filled by the alternate (even-odd) rule.
class CDiagramRegion {
 public:
  CDiagramRegion() = default;
  explicit CDiagramRegion(std::vector<DiagramPoint> corners) : m_corners(std::move(corners)) {}

  // Whether the pixel lies inside (the even-odd rule over the polygon's edges; the closing edge
  // from the last corner to the first included). An empty region holds nothing.
  bool Contains(DiagramPoint point) const;
  // The X positions, ascending, where the polygon's edges cross the horizontal line at `y`: the
  // inside of that line lies between the first and the second, the third and the fourth, ...
  std::vector<double> RowCrossings(double y) const;
  const std::vector<DiagramPoint>& Corners() const { return m_corners; }
  bool IsEmpty() const { return m_corners.size() < 3; }

 private:
  std::vector<DiagramPoint> m_corners;
};

// The spectral locus (its 401 points at 1 nm from 380 to 780 nm) mapped into `rect`; its closing
// edge is the purple line.
CDiagramRegion LocusRegion(const ViewRect& rect);

// An sRGB colour, 0 .. 255 each.
struct DiagramColor {
  unsigned char r = 0;
  unsigned char g = 0;
  unsigned char b = 0;
  friend bool operator==(const DiagramColor&, const DiagramColor&) = default;
};

// The approximate colour of a chromaticity for the diagram's fill: its XYZ at Y = 1 in linear
// sRGB (D65), out-of-gamut parts clipped to 0, scaled so the largest component is full, then the
// sRGB transfer curve. A chromaticity with y <= 0 gives black.
DiagramColor ApproximateSrgb(double x, double y);

// The index of the locus segment for a dominant wavelength: from the 1 nm point at its integer
// part to the next, clamped to the table's segments (the last one for 780 nm and beyond, the
// first below 380 nm); none for a wavelength that is not finite.
std::optional<int> LocusSegmentIndex(double dominantWavelengthNm);

// Where the line from the white point through the measured point (chromaticities) meets the
// locus segment of the dominant wavelength; none when the two lines do not meet in one point, the
// point is the white point itself or the wavelength has no segment.
std::optional<cie::Chromaticity> LocusEndPoint(cie::Chromaticity white, cie::Chromaticity point,
                                               double dominantWavelengthNm);
