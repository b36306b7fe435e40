/*
 * Tests SplitTabGroup and PlaceNewView. A split gives the new group the requested width at the
 * right edge, unless the group is narrower than twice that width, when it is halved. PlaceNewView
 * picks the index of the group that gets a new view, or -1 when there are none. For a side view it
 * also says whether to cut a new group for it.
 */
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
  // 1000 - 293 = 707 stays with the old group, and the new one starts at 20 + 707 = 727.
  const TabGroupSplit split = SplitTabGroup({20, 30, 1000, 600}, 293);
  ExpectRect(split.kept, 20, 30, 707, 600);
  ExpectRect(split.added, 727, 30, 293, 600);
}

TEST(TabGroupLayout, ANarrowGroupIsSplitInHalf) {
  // 250 is under 2 * 293, so each half gets 125. With the odd width 293, the kept half takes 147
  // and the new one 146.
  const TabGroupSplit split = SplitTabGroup({0, 0, 250, 400}, 293);
  ExpectRect(split.kept, 0, 0, 125, 400);
  ExpectRect(split.added, 125, 0, 125, 400);
  ExpectRect(SplitTabGroup({0, 0, 293, 10}, 293).added, 147, 0, 146, 10);
}

TEST(TabGroupLayout, NewViewsGoToTheMainGroupOrASideGroupThatLeavesEveryGroupReadable) {
  constexpr int w = 293;
  // Each group is its rectangle plus a flag set for side groups, such as colour and power views.
  const TabGroupInfo wideMain{{0, 0, 1000, 600}, false};
  const TabGroupInfo narrowMain{{0, 0, 585, 600}, false};
  // 586 is exactly 2 * 293, the narrowest main group that can still give a side view its width and
  // keep as much.
  const TabGroupInfo justWideEnough{{0, 0, 586, 600}, false};
  const TabGroupInfo colour{{1000, 0, 293, 600}, true};
  const TabGroupInfo power{{700, 0, 293, 600}, true};
  const TabGroupInfo draggedAside{{1293, 0, 400, 600}, false};
  struct Case {
    const char* name;
    std::vector<TabGroupInfo> groups;
    bool sideView;
    TabGroupPlacement expected;
  } const cases[] = {
      {"no group yet", {}, false, {-1, false}},
      {"a colour view with no group yet", {}, true, {-1, false}},
      {"a spectrum view, from whichever group is active", {colour, wideMain}, false, {1, false}},
      {"a colour view cut from a wide main group", {wideMain, colour}, true, {0, true}},
      {"the main group can give 293 and keep 293", {justWideEnough, colour}, true, {0, true}},
      {"one pixel less: the rightmost side group takes it", {narrowMain, power, colour}, true, {2, false}},
      {"too narrow and no side group: a tab of the main group", {narrowMain}, true, {0, false}},
      {"the widest of two plain groups is the main one", {narrowMain, draggedAside, colour}, false, {0, false}},
      {"only side groups: the widest takes a plain view", {power, colour}, false, {0, false}},
      {"only side groups: a colour view joins the rightmost", {colour, power}, true, {0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A side view cuts its own group from the main (widest plain) group only if that group can
    // spare w. Otherwise it joins the rightmost side group, or else becomes a tab of the main
    // group.
    const TabGroupPlacement placed = PlaceNewView(c.groups, c.sideView, w);
    EXPECT_EQ(placed.group, c.expected.group);
    EXPECT_EQ(placed.ownSideGroup, c.expected.ownSideGroup);
  }
}
