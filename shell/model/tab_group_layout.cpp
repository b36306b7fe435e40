/*
 * Lays out tab groups in the frame's client pixels. SplitTabGroup cuts a group into a kept part
 * and a new part at its right, MainTabGroup picks the group that ordinary views join, and
 * PlaceNewView combines the two to decide where a new view's tab goes and whether a side group
 * must be cut.
 */
#include "shell/model/tab_group_layout.h"

TabGroupSplit SplitTabGroup(const WindowRect& group, int widthPx) {
  // With a group 1000 wide and widthPx 293, added is 293 and kept 707. A width of 201 with widthPx
  // 0, or with widthPx of 201 or more, splits into 101 kept and 100 added.
  const int added = widthPx > 0 && widthPx < group.width ? widthPx : group.width / 2;
  const int kept = group.width - added;
  return {{group.x, group.y, kept, group.height}, {group.x + kept, group.y, added, group.height}};
}

int MainTabGroup(const std::vector<TabGroupInfo>& groups) {
  int main = -1;
  // The first pass skips side groups; the second runs only when the first found nothing. The
  // strict > keeps the first of equally wide groups.
  for (int pass = 0; pass < 2 && main < 0; ++pass) {
    for (size_t i = 0; i < groups.size(); ++i) {
      if (pass == 0 && groups[i].isSide) continue;
      if (main < 0 || groups[i].rect.width > groups[static_cast<size_t>(main)].rect.width) main = static_cast<int>(i);
    }
  }
  return main;
}

TabGroupPlacement PlaceNewView(const std::vector<TabGroupInfo>& groups, bool sideView, int sideWidthPx) {
  const int main = MainTabGroup(groups);
  if (!sideView || main < 0) return {main, false};
  const bool mainIsSide = groups[static_cast<size_t>(main)].isSide;
  // With sideWidthPx 293, a main group 586 wide is split, leaving 293 on each side; at 585 the
  // view joins a side group instead.
  if (!mainIsSide && groups[static_cast<size_t>(main)].rect.width >= 2 * sideWidthPx) return {main, true};
  int rightmost = -1;
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].isSide && (rightmost < 0 || groups[i].rect.x > groups[static_cast<size_t>(rightmost)].rect.x))
      rightmost = static_cast<int>(i);
  // Rightmost means the largest x, whatever the groups' order in the vector.
  return {rightmost >= 0 ? rightmost : main, false};
}
