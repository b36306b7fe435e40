#pragma once

#include <span>
#include <vector>

// Straight lines through two points and the intersection of two of them, used by the colour view
// to intersect lines in the chromaticity diagram. Free functions without state. Any thread.

// One straight line, kept by AddLine.
struct LineEquation {
  // Slope; 0 for a vertical line.
  double m_dSlope = 0.0;
  // y at x = 0; 0 for a vertical line.
  double m_dIntercept = 0.0;
  // The two defining points have the same x.
  bool m_bVertical = false;
  // The two defining points have the same y.
  bool m_bHorizontal = false;
  // x of a vertical line (0 otherwise).
  double m_dX = 0.0;
  // y of a horizontal line (0 otherwise).
  double m_dY = 0.0;
};

// Appends the line through (x1, y1) and (x2, y2) and returns its index in lines.
int AddLine(double x1, double y1, double x2, double y2, std::vector<LineEquation>& lines);

// The intersection of the first two lines of lines: 1 with the point written to x and y, 0 (x and
// y left alone) when there are fewer than two lines or they do not meet in one point.
[[nodiscard]] int IntersectLines(std::span<const LineEquation> lines, double& x, double& y);
