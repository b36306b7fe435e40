#pragma once

#include <chrono>
#include <optional>

#include "core/run_state.h"

class CSpectrometer;
class CSpectrumStore;

// How a wait for a spectrum of the settings in force stands.
enum class SettledWait {
  Ready,     // the store holds a spectrum measured wholly under the settings in force
  Waiting,   // not yet: acquisition runs and the bound has not passed
  Paused,    // acquisition is paused, so none will come
  NoDevice,  // the spectrometer is not connected
  TimedOut,  // none came within the bound
};

// The wait of a save that must store a spectrum measured wholly under the acquisition settings
// in force (integration time, boxcar, average, trigger mode): a value typed and taken just before
// the save changes them, and the spectrum the store holds then is still one of the settings
// before. The store keeps the settings number each spectrum was measured under; the wait is over
// when it is the connection's number now. The bound follows from the settings: the read pending
// when they changed, the reads of one average and the read that completes it, and a margin for
// the device's own delays (a trigger, a synchronisation period); it begins again when the
// settings change while the wait goes on.
//
// Held by the window whose save waits; the connection and the store must outlive it.
// Platform-free; user-interface thread.
class CSettledSpectrumWait {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMargin{3000};

  CSettledSpectrumWait(const CSpectrometer& connection, const CSpectrumStore& store)
      : m_connection(connection), m_store(store) {}

  // How long a spectrum of an integration time and average may take to come.
  static std::chrono::milliseconds BoundFor(int integrationTimeUs, int average);

  // Where the wait stands at `now`, with acquisition in `runState`. The first check begins the
  // bound. No device comes before a spectrum of the settings in force (a spectrum of a device that
  // has gone is no measurement of it), which comes before a pause.
  SettledWait Check(RunState runState, Clock::time_point now);
  // The bound in force, in whole seconds rounded up (what a message names).
  int BoundSeconds() const;

 private:
  const CSpectrometer& m_connection;
  const CSpectrumStore& m_store;
  std::optional<unsigned> m_nSettings;  // the settings number the bound was set for
  std::chrono::milliseconds m_bound{0};
  Clock::time_point m_deadline;
};
