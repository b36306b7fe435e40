#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>

// What the acquisition thread does next. The code is the value the rest of the program compares
// against (the concentration view samples only at Run; the spectrum and Raman views stop their
// timers at Quit).
enum class RunState : int {
  Run = 0,         // read and deliver continuously (the value at start)
  SingleStep = 1,  // the next pass turns it into Pause and performs at most one read
  Pause = 2,       // no reads; the thread idles
  Quit = 3,        // the thread leaves its loop
};

// The three measurement commands whose menu and toolbar items carry a check mark. None until the
// operator chooses one, so no item is checked at start although the state starts as Run.
enum class RunCommand : int {
  None = 0,
  Run,
  Pause,
  SingleStep,
};

// The run state, owned by the main frame, with the bookkeeping of the last run command chosen.
//
// Threads. The state is one atomic word: the user-interface thread sets it (commands, export,
// the calibration page, shutdown) and the acquisition thread reads it each pass and turns Single
// step into Pause with a compare-and-exchange, so a value set at that moment is never
// overwritten. The last command belongs to the user-interface thread (it is atomic only so that a
// reader on another thread is harmless). A paused acquisition thread sleeps in WaitWhile until a
// command or shutdown sets another state: every change through Set, Exchange and ApplyCommand
// wakes it, so it needs no polling.
class CRunState {
 public:
  // queries (any thread)
  RunState Get() const { return m_nRunState.load(); }
  RunCommand GetLastCommand() const { return m_nLastRunCommand.load(); }
  // Whether the item of `command` carries the check mark: it was the last one chosen. (The items
  // are enabled only while the spectrometer connection is connected; the frame checks that.)
  bool IsChecked(RunCommand command) const { return command != RunCommand::None && command == GetLastCommand(); }

  // commands (user-interface thread)

  // The Run, Pause or Single Step command: sets Run, Pause or Single step and records the
  // command as the last chosen. None changes nothing.
  void ApplyCommand(RunCommand command) {
    switch (command) {
      case RunCommand::Run:
        Set(RunState::Run);
        break;
      case RunCommand::Pause:
        Set(RunState::Pause);
        break;
      case RunCommand::SingleStep:
        Set(RunState::SingleStep);
        break;
      case RunCommand::None:
        return;
    }
    m_nLastRunCommand.store(command);
  }

  // Sets the state without touching the last command: the calibration page (Pause, then Run),
  // shutdown (Quit).
  void Set(RunState state) {
    m_nRunState.store(state);
    WakeWaiters();
  }

  // Sets the state and returns the one it replaces, so that it can be put back afterwards (an
  // export pauses acquisition for its duration).
  RunState Exchange(RunState state) {
    const RunState replaced = m_nRunState.exchange(state);
    WakeWaiters();
    return replaced;
  }

  // acquisition thread

  // Single step -> Pause, atomically. True when this call made the change; false (nothing
  // changed) when the state was anything else at that moment.
  [[nodiscard]] bool TakeSingleStep() {
    RunState expected = RunState::SingleStep;
    return m_nRunState.compare_exchange_strong(expected, RunState::Pause);
  }

  // Blocks while the state is `state` and no stop is requested: returns at once when it is
  // another, otherwise as soon as a command, Set or Exchange changes it or `stop` is requested.
  void WaitWhile(RunState state, std::stop_token stop) {
    std::unique_lock lock(m_waitMutex);
    m_bHasWaiter.store(true);
    m_waitChanged.wait(lock, stop, [&] { return Get() != state; });
    m_bHasWaiter.store(false);
  }
  // Whether a thread is in WaitWhile (any thread may ask). Whatever that thread did before it
  // went in is visible to the one that sees true.
  bool HasWaiter() const { return m_bHasWaiter.load(); }

 private:
  // The waiter tests the state under the mutex; taking it between the store and the wake-up
  // means a change can never fall between its test and its sleep.
  void WakeWaiters() {
    { const std::lock_guard lock(m_waitMutex); }
    m_waitChanged.notify_all();
  }

  std::mutex m_waitMutex;
  std::condition_variable_any m_waitChanged;
  std::atomic<bool> m_bHasWaiter{false};
  std::atomic<RunState> m_nRunState{RunState::Run};
  std::atomic<RunCommand> m_nLastRunCommand{RunCommand::None};
};
