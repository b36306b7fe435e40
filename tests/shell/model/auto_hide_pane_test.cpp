/*
 * Drives CAutoHidePane as a three-state machine: Docked, Hidden (auto-hidden and slid in) and
 * SlidOut. Pin switches between docked and auto-hidden. Strip clicks switch between Hidden and
 * SlidOut, and only while the pane is auto-hidden. SetAutoHidden sets the state directly from
 * settings, and Watch slides a slid-out pane back in once neither the pointer nor the focus keeps
 * it out.
 */
#include "shell/model/auto_hide_pane.h"

#include <gtest/gtest.h>

TEST(AutoHidePane, PinAndStripClicksMoveBetweenDockedHiddenAndSlidOut) {
  CAutoHidePane pane;
  EXPECT_EQ(pane.State(), AutoHideState::Docked);
  // A strip click on a docked pane is ignored.
  pane.ClickStrip();  // a docked pane has no strip
  EXPECT_EQ(pane.State(), AutoHideState::Docked);
  pane.Pin();
  EXPECT_EQ(pane.State(), AutoHideState::Hidden);
  EXPECT_TRUE(pane.IsAutoHidden());
  pane.ClickStrip();
  EXPECT_EQ(pane.State(), AutoHideState::SlidOut);
  // IsAutoHidden is true in both Hidden and SlidOut.
  EXPECT_TRUE(pane.IsAutoHidden());
  pane.ClickStrip();
  EXPECT_EQ(pane.State(), AutoHideState::Hidden);
  // The pin docks a slid-out pane at once.
  pane.ClickStrip();
  // Pinning a slid-out pane goes straight to Docked, not through Hidden.
  pane.Pin();
  EXPECT_EQ(pane.State(), AutoHideState::Docked);
  // Set from the settings, the pane starts slid in.
  pane.SetAutoHidden(true);
  EXPECT_EQ(pane.State(), AutoHideState::Hidden);
  pane.SetAutoHidden(false);
  EXPECT_EQ(pane.State(), AutoHideState::Docked);
}

TEST(AutoHidePane, SlidOutPaneSlidesBackOnceThePointerIsOverNeitherPaneNorStripAndTheFocusIsElsewhere) {
  struct Case {
    const char* name;
    // The three flags, in the order the cases show them: pointer over the pane, pointer over the
    // strip, focus inside the pane.
    SlidOutPointer pointer;
    bool slidesIn;
  };
  // Any one flag keeps the pane out; only all three false slides it in.
  const Case cases[] = {
      {"pointer over the pane", {true, false, false}, false},
      {"pointer over the strip", {false, true, false}, false},
      {"pointer away, focus in the pane", {false, false, true}, false},
      {"pointer away, focus elsewhere", {false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAutoHidePane pane;
    pane.SetAutoHidden(true);
    pane.ClickStrip();
    // Watch returns true only when it actually slides the pane in.
    EXPECT_EQ(pane.Watch(c.pointer), c.slidesIn);
    EXPECT_EQ(pane.State(), c.slidesIn ? AutoHideState::Hidden : AutoHideState::SlidOut);
  }
  // Only a slid-out pane slides in.
  CAutoHidePane docked;
  // An empty pointer has all flags false, yet docked and hidden panes do not change.
  EXPECT_FALSE(docked.Watch({}));
  EXPECT_EQ(docked.State(), AutoHideState::Docked);
  CAutoHidePane hidden;
  hidden.SetAutoHidden(true);
  EXPECT_FALSE(hidden.Watch({}));
  EXPECT_EQ(hidden.State(), AutoHideState::Hidden);
}
