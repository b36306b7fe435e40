#include "shell/model/acquisition_thread.h"

#include <system_error>

#include <pthread.h>

#include "shell/model/run_state.h"

CAcquisitionThread::~CAcquisitionThread() { Join(); }

bool CAcquisitionThread::Start(std::atomic<int>& runState) {
  if (m_thread.joinable()) return false;
  try {
    m_thread = std::jthread([this, &runState](std::stop_token stop) { Loop(stop, runState); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CAcquisitionThread::Join() {
  if (!m_thread.joinable()) return;
  m_thread.request_stop();
  m_thread.join();
}

void CAcquisitionThread::Loop(std::stop_token stop, std::atomic<int>& runState) {
  // The name shows in debuggers and the system's thread lists.
  (void)pthread_setname_np(pthread_self(), kThreadName);
  while (runState.load() != ToInt(RunState::Quit) && !stop.stop_requested()) {
    m_nPasses.fetch_add(1);
    int state = runState.load();
    if (state == ToInt(RunState::Pause)) {
      std::this_thread::sleep_for(kPausedSleep);
      continue;
    }
    // A single step becomes a pause and this pass goes on. Only a single step is replaced, so
    // a Quit (or another command) set in the meantime is never overwritten.
    if (state == ToInt(RunState::SingleStep))
      (void)runState.compare_exchange_strong(state, ToInt(RunState::Pause));
    std::this_thread::sleep_for(RunDevicePass());
  }
}

std::chrono::milliseconds CAcquisitionThread::RunDevicePass() {
  // TODO(acquisition): check the connection, read one scan through the device library, average
  // it and hand the mean to the store, raising the frame's new-data flag. Until the connection
  // exists there is never a usable device, so the pass idles as it does without one.
  return kNoDeviceSleep;
}
