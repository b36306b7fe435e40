/*
 * Checks CRunState, which holds the acquisition state together with the last command applied.
 * ApplyCommand moves both the state and the check mark, while Set and Exchange move only the
 * state. TakeSingleStep turns a pending single step into a pause. WaitWhile blocks a thread while
 * the state equals the one named, until the state leaves it or a stop is requested.
 */
#include "core/run_state.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(RunState, StartsAsRunWithNoCommandChecked) {
  const CRunState runState;
  EXPECT_EQ(runState.Get(), RunState::Run);
  EXPECT_EQ(runState.GetLastCommand(), RunCommand::None);
  // Although the state starts at Run, no command shows a check mark until one is applied.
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
  // A None command keeps the last command at Run, the one applied before it.
  runState.ApplyCommand(RunCommand::None);
  EXPECT_EQ(runState.GetLastCommand(), RunCommand::Run);
}

TEST(RunState, SetAndExchangeLeaveTheLastCommand) {
  CRunState runState;
  runState.ApplyCommand(RunCommand::Run);
  // Exchange returns the state it replaced.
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
  // A single step is taken only from SingleStep, which then becomes Pause; every other state is
  // left as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    CRunState runState;
    runState.Set(c.before);
    EXPECT_EQ(runState.TakeSingleStep(), c.taken);
    EXPECT_EQ(runState.Get(), c.after);
  }
}

// A paused acquisition thread sleeps in WaitWhile: every way of leaving the state wakes it, and
// nothing else does.
TEST(RunState, WaitWhileEndsWithAChangeOrAStopRequest) {
  using namespace std::chrono_literals;
  struct Case {
    const char* name;
    std::function<void(CRunState&, std::stop_source&)> release;
  };
  const Case cases[] = {
      {"Run command", [](CRunState& s, std::stop_source&) { s.ApplyCommand(RunCommand::Run); }},
      {"Single Step command", [](CRunState& s, std::stop_source&) { s.ApplyCommand(RunCommand::SingleStep); }},
      {"Set Quit", [](CRunState& s, std::stop_source&) { s.Set(RunState::Quit); }},
      {"Exchange", [](CRunState& s, std::stop_source&) { (void)s.Exchange(RunState::Run); }},
      {"stop request", [](CRunState&, std::stop_source& stop) { stop.request_stop(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRunState runState;
    runState.ApplyCommand(RunCommand::Pause);
    std::stop_source stop;
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
      runState.WaitWhile(RunState::Pause, stop.get_token());
      returned.store(true);
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!runState.HasWaiter() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(runState.HasWaiter());
    // Setting the state it waits in, or a Pause command, does not release it.
    runState.Set(RunState::Pause);
    runState.ApplyCommand(RunCommand::Pause);
    // 30 ms gives a waiter that was woken wrongly time to set returned before it is checked.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(returned.load());
    c.release(runState, stop);
    waiter.join();
    EXPECT_TRUE(returned.load());
    // Once WaitWhile has returned, no waiter is recorded.
    EXPECT_FALSE(runState.HasWaiter());
  }

  // Another state than the one named returns at once.
  CRunState running;
  // If this blocked, the test would hang: a default stop token can never be stopped and nothing
  // changes the state.
  running.WaitWhile(RunState::Pause, std::stop_token());
}

}  // namespace
