#pragma once

#include <atomic>
#include <chrono>
#include <thread>

// The program's one worker thread. It loops until the run state becomes Quit (or it is asked to
// stop): while paused it sleeps 10 ms per pass, a single step turns into a pause at the start of
// its pass, and a pass with a usable device reads, averages and delivers one scan.
//
// Owned by the main frame, which starts it when its window is built and, in its close handler,
// sets the run state to Quit and joins it before the store and the spectrometer connection go.
// Shares only the run state (an atomic the frame owns) with the user-interface thread.
class CAcquisitionThread {
 public:
  // The sleeps of the loop.
  static constexpr std::chrono::milliseconds kPausedSleep{10};
  static constexpr std::chrono::milliseconds kNoDeviceSleep{100};
  // The thread's name in the system (at most 15 characters).
  static constexpr const char* kThreadName = "acquisition";

  CAcquisitionThread() = default;
  ~CAcquisitionThread();  // asks the loop to stop and joins it
  CAcquisitionThread(const CAcquisitionThread&) = delete;
  CAcquisitionThread& operator=(const CAcquisitionThread&) = delete;

  // Starts the loop on its own thread. `runState` (a RunState value) must outlive the thread.
  // False when the thread is already running or could not be started.
  [[nodiscard]] bool Start(std::atomic<int>& runState);

  // Waits until the loop has left (it tests for Quit after every pass, so within one pass).
  // Returns at once when the thread was never started or has been joined.
  void Join();

  bool IsRunning() const { return m_thread.joinable(); }
  // The passes made so far (for tests and diagnostics).
  long long PassCount() const { return m_nPasses.load(); }

 private:
  void Loop(std::stop_token stop, std::atomic<int>& runState);
  // One pass with the device; returns how long to wait before the next pass.
  std::chrono::milliseconds RunDevicePass();

  std::atomic<long long> m_nPasses{0};
  std::jthread m_thread;
};
