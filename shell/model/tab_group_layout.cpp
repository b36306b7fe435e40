#include "shell/model/tab_group_layout.h"

TabGroupSplit SplitTabGroup(const WindowRect& group, int widthPx) {
  const int added = widthPx > 0 && widthPx < group.width ? widthPx : group.width / 2;
  const int kept = group.width - added;
  return {{group.x, group.y, kept, group.height}, {group.x + kept, group.y, added, group.height}};
}
