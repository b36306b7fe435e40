#include "core/acquisition_thread.h"

#include <system_error>
#include <thread>
#include <utility>

#include <pthread.h>

CAcquisitionThread::CAcquisitionThread(CSpectrometer& spectrometer, CSpectrumStore& store, CRunState& runState,
                                       ILogSink& log, Sleeper shutdownSleeper)
    : m_runState(runState), m_loop(spectrometer, store, runState, log), m_sleep(std::move(shutdownSleeper)) {
  if (!m_sleep) m_sleep = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
}

CAcquisitionThread::~CAcquisitionThread() {
  Stop();
}

bool CAcquisitionThread::Start() {
  if (!m_bStartable) return false;
  try {
    m_thread = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
  } catch (const std::system_error&) {
    return false;
  }
  m_bStartable = false;
  return true;
}

void CAcquisitionThread::Stop() {
  m_bStartable = false;
  m_runState.Set(RunState::Quit);
  if (!m_thread.joinable()) return;
  m_thread.request_stop();
  m_sleep(kShutdownWait);
  m_thread.join();
}

void CAcquisitionThread::Run(std::stop_token stop) {
  // Named so that the thread can be told apart in a debugger, top and the tests.
  pthread_setname_np(pthread_self(), kThreadName);
  // Quit is tested before the first pass and after every pass; the stop token as well, so that
  // Stop ends the loop even if a command set another state after Quit.
  while (!stop.stop_requested() && m_runState.Get() != RunState::Quit) {
    const PassResult result = m_loop.RunPass();
    if (result.pause <= CAcquisitionLoop::kNoPause) continue;
    if (result.pause == CAcquisitionLoop::kUntilStateChanges) {
      // No wake-ups while paused: the next command (or Stop) ends the wait.
      m_runState.WaitWhile(RunState::Pause, stop);
      continue;
    }
    if (result.pause <= CAcquisitionLoop::kAfterReadPause) {
      // The short pause between reads is slept through: a stop waits for it at most as long, and
      // a plain sleep costs far less than a wait that a stop request can end.
      std::this_thread::sleep_for(result.pause);
      continue;
    }
    std::unique_lock lock(m_pauseMutex);
    // Returns after the pause, or at once when a stop is requested.
    m_pauseCondition.wait_for(lock, stop, result.pause, [] { return false; });
  }
}
