/*
 * Checks that AddLine stores each segment as slope and intercept, or flags it as vertical or
 * horizontal with its constant coordinate, and returns the new line's index. It also checks that
 * IntersectLines uses the first two stored lines, covering every pairing of sloped, vertical and
 * horizontal in both orders, plus the parallel pairs that give 0.
 */
#include "core/line_equation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Segment {
  double x1, y1, x2, y2;
};

TEST(LineEquation, AddLineKeepsSlopeInterceptAndSpecialCases) {
  std::vector<LineEquation> lines;
  // The segment from (0,1) to (2,5) has slope (5-1)/(2-0) = 2 and intercept 1 - 2*0 = 1.
  EXPECT_EQ(AddLine(0.0, 1.0, 2.0, 5.0, lines), 0);
  EXPECT_EQ(AddLine(3.0, 0.0, 3.0, 7.0, lines), 1);
  EXPECT_EQ(AddLine(-1.0, 4.0, 6.0, 4.0, lines), 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].m_dSlope, 2.0);
  EXPECT_EQ(lines[0].m_dIntercept, 1.0);
  EXPECT_FALSE(lines[0].m_bVertical);
  EXPECT_FALSE(lines[0].m_bHorizontal);
  EXPECT_TRUE(lines[1].m_bVertical);
  EXPECT_EQ(lines[1].m_dX, 3.0);
  EXPECT_EQ(lines[1].m_dSlope, 0.0);
  EXPECT_EQ(lines[1].m_dIntercept, 0.0);
  EXPECT_TRUE(lines[2].m_bHorizontal);
  EXPECT_EQ(lines[2].m_dY, 4.0);
  EXPECT_EQ(lines[2].m_dSlope, 0.0);
}

TEST(LineEquation, IntersectsTheFirstTwoLines) {
  struct Case {
    const char* name;
    Segment a, b;
    int result;
    double x, y;
  };
  // In the sloped cases, (0,1)-(1,3) is y = 2x + 1, which meets x = 3 at y = 7 and y = 7 at x = 3.
  // For the parallel pairs, x and y are expected to read 0.
  const Case cases[] = {
      {"two sloped lines", {0, 0, 2, 2}, {0, 2, 2, 0}, 1, 1.0, 1.0},
      {"vertical then horizontal", {3, 0, 3, 1}, {0, 4, 1, 4}, 1, 3.0, 4.0},
      {"horizontal then vertical", {0, 4, 1, 4}, {3, 0, 3, 1}, 1, 3.0, 4.0},
      {"vertical then sloped", {3, 0, 3, 1}, {0, 1, 1, 3}, 1, 3.0, 7.0},
      {"sloped then vertical", {0, 1, 1, 3}, {3, 0, 3, 1}, 1, 3.0, 7.0},
      {"horizontal then sloped", {0, 7, 1, 7}, {0, 1, 1, 3}, 1, 3.0, 7.0},
      {"sloped then horizontal", {0, 1, 1, 3}, {0, 7, 1, 7}, 1, 3.0, 7.0},
      {"parallel sloped lines", {0, 0, 1, 1}, {0, 1, 1, 2}, 0, 0.0, 0.0},
      {"two vertical lines", {1, 0, 1, 1}, {2, 0, 2, 1}, 0, 0.0, 0.0},
      {"two horizontal lines", {0, 1, 1, 1}, {0, 2, 1, 2}, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LineEquation> lines;
    (void)AddLine(c.a.x1, c.a.y1, c.a.x2, c.a.y2, lines);
    (void)AddLine(c.b.x1, c.b.y1, c.b.x2, c.b.y2, lines);
    double x = 0.0, y = 0.0;
    EXPECT_EQ(IntersectLines(lines, x, y), c.result);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(LineEquation, NeedsTwoLines) {
  std::vector<LineEquation> lines;
  double x = 0.0, y = 0.0;
  // With no lines, or with only one, there is nothing to intersect, so the answer is 0.
  EXPECT_EQ(IntersectLines(lines, x, y), 0);
  (void)AddLine(0, 0, 1, 1, lines);
  EXPECT_EQ(IntersectLines(lines, x, y), 0);
}

}  // namespace
