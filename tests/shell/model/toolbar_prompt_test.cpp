#include "shell/model/toolbar_prompt.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ToolbarPromptTracker, ShowsEachButtonsPromptOnceAndRestoresThePaneOffTheButtons) {
  CToolbarPromptTracker tracker;
  struct Step {
    const char* name;
    std::optional<int> button;  // none: a gap or a separator
    bool hasPrompt;
    PromptChange change;
  };
  const Step steps[] = {
      {"over a gap first", std::nullopt, false, PromptChange::None},
      {"onto a button", 32799, true, PromptChange::Show},
      {"moving on the same button", 32799, true, PromptChange::None},
      {"onto the next button", 32800, true, PromptChange::Show},
      {"onto a separator", std::nullopt, false, PromptChange::Restore},
      {"along the separator", std::nullopt, false, PromptChange::None},
      {"onto a button without a prompt", 32801, false, PromptChange::None},
      {"onto a button again", 32799, true, PromptChange::Show},
      {"onto a button without a prompt after one with", 32801, false, PromptChange::Restore},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(tracker.PointerOver(step.button, step.hasPrompt), step.change);
  }
}

TEST(ToolbarPromptTracker, LeavingRestoresThePaneOnlyAfterAPromptWasShown) {
  CToolbarPromptTracker tracker;
  EXPECT_EQ(tracker.PointerLeft(), PromptChange::None);
  EXPECT_EQ(tracker.PointerOver(32799, true), PromptChange::Show);
  EXPECT_EQ(tracker.PointerLeft(), PromptChange::Restore);
  EXPECT_EQ(tracker.PointerLeft(), PromptChange::None);
  // Coming back onto the same button shows its prompt again.
  EXPECT_EQ(tracker.PointerOver(32799, true), PromptChange::Show);
}

TEST(ToolbarPromptTracker, TheEndOfAButtonsCommandBringsTheIdlePromptAndThePromptBackAtTheNextMove) {
  CToolbarPromptTracker tracker;
  EXPECT_EQ(tracker.PointerOver(32856, true), PromptChange::Show);
  EXPECT_EQ(tracker.CommandEnded(), PromptChange::Restore);
  // The pointer still over the button: its next move shows the prompt again.
  EXPECT_EQ(tracker.PointerOver(32856, true), PromptChange::Show);
  EXPECT_EQ(tracker.PointerLeft(), PromptChange::Restore);
  // A command chosen some other way while nothing was shown still ends on the idle prompt.
  EXPECT_EQ(tracker.CommandEnded(), PromptChange::Restore);
}
