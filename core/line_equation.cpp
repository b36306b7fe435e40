/*
 * Builds line records from two points and intersects the first two lines of a list: AddLine stores
 * either slope and intercept or a vertical x, flagging equal y as horizontal, and IntersectLines
 * chooses its formula from those flags.
 */
#include "core/line_equation.h"

int AddLine(double x1, double y1, double x2, double y2, std::vector<LineEquation>& lines) {
  LineEquation line;
  if (x1 == x2) {
    line.m_bVertical = true;
    line.m_dX = x1;
  } else {
    line.m_dSlope = (y2 - y1) / (x2 - x1);
    line.m_dIntercept = y1 - line.m_dSlope * x1;
  }
  if (y1 == y2) {
    line.m_bHorizontal = true;
    line.m_dY = y1;
  }
  lines.push_back(line);
  return static_cast<int>(lines.size()) - 1;
}

int IntersectLines(std::span<const LineEquation> lines, double& x, double& y) {
  if (lines.size() < 2) return 0;
  const LineEquation& l0 = lines[0];
  const LineEquation& l1 = lines[1];
  if ((l0.m_bVertical && l1.m_bVertical) || (l0.m_bHorizontal && l1.m_bHorizontal)) return 0;
  if (l0.m_bVertical && l1.m_bHorizontal) {
    x = l0.m_dX;
    y = l1.m_dY;
    return 1;
  }
  if (l0.m_bHorizontal && l1.m_bVertical) {
    x = l1.m_dX;
    y = l0.m_dY;
    return 1;
  }
  // A vertical line keeps slope 0 here; pairs mixing vertical and horizontal were already answered
  // above.
  if (l0.m_dSlope == l1.m_dSlope) return 0;  // parallel
  if (l0.m_bVertical) {
    x = l0.m_dX;
    y = l1.m_dSlope * x + l1.m_dIntercept;
  } else if (l0.m_bHorizontal) {
    y = l0.m_dY;
    x = (y - l1.m_dIntercept) / l1.m_dSlope;
  } else if (l1.m_bHorizontal) {
    y = l1.m_dY;
    x = (y - l0.m_dIntercept) / l0.m_dSlope;
  } else if (l1.m_bVertical) {
    x = l1.m_dX;
    y = l0.m_dSlope * x + l0.m_dIntercept;
  } else {
    // Equal y on both lines: for y = 2x + 1 and y = -x + 4, x = (4 - 1) / (2 + 1) = 1 and y = 3.
    x = (l1.m_dIntercept - l0.m_dIntercept) / (l0.m_dSlope - l1.m_dSlope);
    y = l1.m_dSlope * x + l1.m_dIntercept;
  }
  return 1;
}
