#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "core/acquisition_loop.h"

// The program's one worker thread: it runs the acquisition loop's passes (CAcquisitionLoop) until
// the run state is Quit, waiting between passes as each pass asks (paused until the run state
// changes, 100 ms without a usable device, 1 ms after a used read, none after an empty read).
//
// Owned by the main frame, which starts it once its window exists and steers it through the run
// state (CRunState). Shutdown: Stop() sets the run state to Quit, asks the thread to stop, waits
// kShutdownWait and then joins it, so the thread has left its loop before Stop returns; the frame
// calls it before the store and the spectrometer connection go (the destructor calls it too).
// The thread calls no window function and reports nothing; it hands spectra to the store, which
// is safe for readers on other threads, and raises the new-data flag.
//
// Start, Stop and the destructor belong to the user-interface thread; the new-data flag may be
// read from any thread.
//
// Use by the frame: declare the run state, the store and the device manager (with its
// CSpectrometer) before this object, so that they are built first and destroyed after it; call
// Start() once the window exists; the Run, Pause and Single Step commands go to
// CRunState::ApplyCommand; the 500 ms timer calls
//   progress.Tick(nowMs, settings.nIntegrationTime, settings.nAverage, [&] { return acq.TakeNewData(); })
// and applies the result to the status bar; the close handler calls Stop() before any window or
// core object goes.
class CAcquisitionThread {
 public:
  // The shutdown wait goes through this, so tests can record it instead of waiting.
  using Sleeper = std::function<void(std::chrono::milliseconds)>;
  static constexpr std::chrono::milliseconds kShutdownWait{200};
  // The thread's name as the system shows it (at most 15 characters).
  static constexpr const char* kThreadName = "lumvia-acquire";

  // The references must outlive this object. An empty sleeper means real sleeping.
  CAcquisitionThread(CSpectrometer& spectrometer, CSpectrumStore& store, CRunState& runState, ILogSink& log,
                     Sleeper shutdownSleeper = {});
  ~CAcquisitionThread();
  CAcquisitionThread(const CAcquisitionThread&) = delete;
  CAcquisitionThread& operator=(const CAcquisitionThread&) = delete;

  // commands (user-interface thread)

  // Starts the thread. False when it was started or stopped before (a thread is started once)
  // or the system could not create it.
  [[nodiscard]] bool Start();
  // Run state := Quit; when the thread was started: asks it to stop (which ends a wait between
  // passes at once), waits kShutdownWait, then joins it. A thread never started is not joined
  // and nothing is waited. Calling it again does nothing more.
  void Stop();

  // queries
  // Started and not yet joined.
  bool IsRunning() const { return m_thread.joinable(); }

  // The new-data flag (see CAcquisitionLoop): the progress indicator's TakeNewData clears it.
  bool HasNewData() const { return m_loop.HasNewData(); }
  bool TakeNewData() { return m_loop.TakeNewData(); }

 private:
  void Run(std::stop_token stop);

  CRunState& m_runState;
  CAcquisitionLoop m_loop;
  Sleeper m_sleep;
  bool m_bStartable = true;  // until the first Start or Stop

  // The wait between passes: a wait on the stop token, which Stop ends at once.
  std::mutex m_pauseMutex;
  std::condition_variable_any m_pauseCondition;
  std::jthread m_thread;  // declared last: joined before the members its thread uses go
};
