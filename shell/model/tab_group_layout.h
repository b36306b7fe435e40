#pragma once

#include <vector>

#include "shell/model/window_adjust.h"

// Where a colour or power view's own tab group goes: at the right side of the group it was
// opened in, `widthPx` wide and as high as that group, which keeps its position and gives up the
// width. A group too narrow to give that much is split in half. Rectangles in the frame's client
// pixels.
struct TabGroupSplit {
  WindowRect kept;   // the group the view was opened in
  WindowRect added;  // the new group at its right
};

TabGroupSplit SplitTabGroup(const WindowRect& group, int widthPx);

// One tab group as the frame sees it: where it is, and whether it is a side group (every view in
// it is a colour or power view).
struct TabGroupInfo {
  WindowRect rect;
  bool isSide = false;
};

// Where a new view's tab goes.
struct TabGroupPlacement {
  int group = -1;             // index into the groups; -1 when there is none yet
  bool ownSideGroup = false;  // the view then moves into a new side group cut from that group
};

// The main group: the widest group that is not a side group (the first of equal ones), or, when
// every group is a side group, the widest of all. -1 without groups.
int MainTabGroup(const std::vector<TabGroupInfo>& groups);

// Every view that is not a colour or power view (`sideView` false) opens in the main group. A
// colour or power view gets a side group of its own, `sideWidthPx` wide, cut from the main group
// when that leaves the main group at least as wide; otherwise it joins the rightmost side group
// as a tab (the main group when there is none). So no group is ever made narrower than
// `sideWidthPx`.
TabGroupPlacement PlaceNewView(const std::vector<TabGroupInfo>& groups, bool sideView, int sideWidthPx);
