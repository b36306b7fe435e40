#pragma once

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
