/*
 * Checks when AdjustedWindowRect moves a window down: it returns a rectangle only for a restored
 * window whose height comes within 10 pixels of the screen height, and then puts its top at 10
 * while keeping its left edge, width and bottom edge.
 */
#include <gtest/gtest.h>

#include "shell/model/window_adjust.h"

TEST(WindowAdjust, OnlyARestoredWindowCoveringTheScreenHeightMovesDown) {
  constexpr int kScreen = 1000;
  struct Case {
    const char* name;
    WindowShowState state;
    int height;
    bool moves;
  };
  // With a 1000-pixel screen, 990 is the shortest height that moves and 989 is too short; a
  // 1000-high window comes back at y 10 with height 990.
  const Case cases[] = {{"restored, full height", WindowShowState::Restored, 1000, true},
                        {"restored, 10 px short", WindowShowState::Restored, 990, true},
                        {"restored, 11 px short", WindowShowState::Restored, 989, false},
                        {"restored, taller than the screen", WindowShowState::Restored, 1200, true},
                        {"maximised", WindowShowState::Maximised, 1000, false},
                        {"minimised", WindowShowState::Minimised, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowRect window{40, 0, 800, c.height};
    const auto moved = AdjustedWindowRect(c.state, window, kScreen);
    ASSERT_EQ(moved.has_value(), c.moves);
    if (!moved) continue;
    EXPECT_EQ(moved->x, 40);
    EXPECT_EQ(moved->width, 800);
    EXPECT_EQ(moved->y, 10);
    EXPECT_EQ(moved->y + moved->height, c.height);  // the bottom edge stays
  }
}
