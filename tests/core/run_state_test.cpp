#include "core/run_state.h"

#include <gtest/gtest.h>

namespace {

TEST(RunState, StartsAsRunWithNoCommandChecked) {
  const CRunState runState;
  EXPECT_EQ(runState.Get(), RunState::Run);
  EXPECT_EQ(runState.GetLastCommand(), RunCommand::None);
  for (const RunCommand command : {RunCommand::None, RunCommand::Run, RunCommand::Pause, RunCommand::SingleStep}) {
    EXPECT_FALSE(runState.IsChecked(command));
  }
}

TEST(RunState, CommandsSetTheStateAndTheCheckMark) {
  struct Case {
    RunCommand command;
    RunState state;
  };
  const Case cases[] = {
      {RunCommand::Pause, RunState::Pause},
      {RunCommand::SingleStep, RunState::SingleStep},
      {RunCommand::Run, RunState::Run},
  };
  CRunState runState;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    runState.ApplyCommand(c.command);
    EXPECT_EQ(runState.Get(), c.state);
    EXPECT_EQ(runState.GetLastCommand(), c.command);
    for (const RunCommand other : {RunCommand::Run, RunCommand::Pause, RunCommand::SingleStep}) {
      EXPECT_EQ(runState.IsChecked(other), other == c.command);
    }
  }
  runState.ApplyCommand(RunCommand::None);
  EXPECT_EQ(runState.GetLastCommand(), RunCommand::Run);
}

TEST(RunState, SetAndExchangeLeaveTheLastCommand) {
  CRunState runState;
  runState.ApplyCommand(RunCommand::Run);
  EXPECT_EQ(runState.Exchange(RunState::Pause), RunState::Run);
  EXPECT_EQ(runState.Get(), RunState::Pause);
  runState.Set(RunState::Quit);
  EXPECT_EQ(runState.Get(), RunState::Quit);
  EXPECT_EQ(runState.GetLastCommand(), RunCommand::Run);
}

TEST(RunState, OnlyASingleStepTurnsIntoPause) {
  struct Case {
    RunState before;
    bool taken;
    RunState after;
  };
  const Case cases[] = {
      {RunState::SingleStep, true, RunState::Pause},
      {RunState::Run, false, RunState::Run},
      {RunState::Pause, false, RunState::Pause},
      {RunState::Quit, false, RunState::Quit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    CRunState runState;
    runState.Set(c.before);
    EXPECT_EQ(runState.TakeSingleStep(), c.taken);
    EXPECT_EQ(runState.Get(), c.after);
  }
}

}  // namespace
