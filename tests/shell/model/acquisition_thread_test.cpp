/*
 * Checks CAcquisitionThread against a run state shared through a std::atomic<int>: Start launches
 * one loop that counts its passes, and each pass reads the run state. A SingleStep state is turned
 * into Pause by the loop itself, paused passes keep counting, and Quit, Join or destruction ends
 * the loop. WaitFor polls a condition every millisecond up to a timeout, so the tests wait for
 * real progress instead of sleeping for a fixed time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "shell/model/acquisition_thread.h"
#include "shell/model/run_state.h"

using namespace std::chrono_literals;

namespace {

// Tests done before the deadline, so a condition that is already true returns true at once. Only a
// condition still false after the deadline gives false.
bool WaitFor(const auto& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace

TEST(AcquisitionThread, LeavesItsLoopWhenTheRunStateIsQuit) {
  std::atomic<int> runState{ToInt(RunState::Run)};
  CAcquisitionThread thread;
  ASSERT_TRUE(thread.Start(runState));
  // Start on a thread that is already running is refused.
  EXPECT_FALSE(thread.Start(runState));  // one thread only
  // Waits for at least one pass, so the loop is known to be running before Quit is set.
  ASSERT_TRUE(WaitFor([&] { return thread.PassCount() > 0; }, 5s));
  runState = ToInt(RunState::Quit);
  thread.Join();
  EXPECT_FALSE(thread.IsRunning());
  const long long passes = thread.PassCount();
  // After Join the pass count must stay frozen; 30 ms of waiting shows no stray pass happens.
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(thread.PassCount(), passes);
  thread.Join();  // a second join is harmless
}

TEST(AcquisitionThread, SingleStepTurnsIntoPauseAndPausedPassesContinue) {
  std::atomic<int> runState{ToInt(RunState::SingleStep)};
  CAcquisitionThread thread;
  ASSERT_TRUE(thread.Start(runState));
  // Only the loop writes Pause here, so this shows the single step was taken and then turned into
  // a pause.
  ASSERT_TRUE(WaitFor([&] { return runState.load() == ToInt(RunState::Pause); }, 5s));
  const long long passes = thread.PassCount();
  // Paused passes sleep 10 ms each and go on.
  ASSERT_TRUE(WaitFor([&] { return thread.PassCount() > passes + 2; }, 5s));
  EXPECT_EQ(runState.load(), ToInt(RunState::Pause));
  runState = ToInt(RunState::Quit);
  thread.Join();
}

TEST(AcquisitionThread, DestructionStopsARunningLoop) {
  std::atomic<int> runState{ToInt(RunState::Pause)};
  {
    CAcquisitionThread thread;
    ASSERT_TRUE(thread.Start(runState));
  }
  // The run state stays Pause, so destruction stops the loop without writing Quit into the shared
  // state.
  EXPECT_EQ(runState.load(), ToInt(RunState::Pause));
}
