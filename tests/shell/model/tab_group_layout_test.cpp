#include <gtest/gtest.h>

#include "shell/model/tab_group_layout.h"

namespace {

void ExpectRect(const WindowRect& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

}  // namespace

TEST(TabGroupLayout, TheNewGroupTakesItsWidthAtTheRight) {
  const TabGroupSplit split = SplitTabGroup({20, 30, 1000, 600}, 293);
  ExpectRect(split.kept, 20, 30, 707, 600);
  ExpectRect(split.added, 727, 30, 293, 600);
}

TEST(TabGroupLayout, ANarrowGroupIsSplitInHalf) {
  const TabGroupSplit split = SplitTabGroup({0, 0, 250, 400}, 293);
  ExpectRect(split.kept, 0, 0, 125, 400);
  ExpectRect(split.added, 125, 0, 125, 400);
  ExpectRect(SplitTabGroup({0, 0, 293, 10}, 293).added, 147, 0, 146, 10);
}
