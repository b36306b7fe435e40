#pragma once

#include <array>
#include <atomic>
#include <chrono>

#include "core/run_state.h"
#include "core/spectrometer.h"
#include "core/spectrum_slot.h"
#include "platform/base/log_sink.h"

class CSpectrumStore;

// What one pass of the acquisition loop did.
enum class PassOutcome {
  Quit,            // the run state is Quit: nothing done
  Paused,          // the run state is Pause: nothing done
  StateChanged,    // a single step was replaced by another state before this pass took it
  NoDevice,        // the connection is idle
  DeviceAbsent,    // the presence check found the device gone (and closed it)
  EmptyRead,        // the read returned no points (or the connection changed while it was pending)
  SettingsChanged,  // the acquisition settings changed while the read was pending: not used
  UnusableRead,     // the read reported more points than a spectrum holds: not used
  Summed,           // the scan was added to the running sum
  Delivered,        // a spectrum went to the store and the new-data flag was raised
  StoreRefused,     // the store refused the spectrum (it holds no current arrays)
};

struct PassResult {
  PassOutcome outcome;
  std::chrono::milliseconds pause;  // how long the thread waits before the next pass
};

// The body of the acquisition thread: one pass reads at most one scan from the spectrometer
// connection, averages scans in software and hands each complete spectrum to the store. The
// thread (CAcquisitionThread) runs passes until the run state is Quit; tests run passes directly.
//
// Averaging with N = the connection's average, read once per pass before the read: for N <= 1
// every read is delivered. For N > 1 the first N reads are summed; the next read completes the
// average, whose mean is delivered while that read itself is not used, so a spectrum arrives
// every N + 1 reads. The sum and its count survive Pause and passes with N <= 1.
//
// Every spectrum is measured wholly under one set of acquisition settings, and the store gets it
// with their number (CSpectrometer::GetSettingsNumber), so that a save can tell a spectrum of the
// settings in force from an older one. So a sum belongs to one connection and one settings
// number: after a connect, a close (a vanished device is closed) or a change of the integration
// time, boxcar, trigger mode or average, the next read begins a new sum (a dropped partial sum
// raises the new-data flag, so the progress starts again), and a read that was pending while the
// number changed is not used.
//
// Threads. RunPass runs on the acquisition thread only; the new-data flag is atomic and is read
// and cleared on the user-interface thread. The spectrometer connection, the store, the run state
// and the log must outlive the loop.
class CAcquisitionLoop {
 public:
  // Paused: the thread sleeps until the run state changes (CRunState::WaitWhile).
  static constexpr std::chrono::milliseconds kUntilStateChanges = std::chrono::milliseconds::max();
  static constexpr std::chrono::milliseconds kNoDevicePause{100};
  static constexpr std::chrono::milliseconds kAfterReadPause{1};
  static constexpr std::chrono::milliseconds kNoPause{0};

  CAcquisitionLoop(CSpectrometer& spectrometer, CSpectrumStore& store, CRunState& runState, ILogSink& log);
  CAcquisitionLoop(const CAcquisitionLoop&) = delete;
  CAcquisitionLoop& operator=(const CAcquisitionLoop&) = delete;

  // One pass (acquisition thread).
  PassResult RunPass();

  // The new-data flag (any thread): raised when a spectrum is delivered or a partial average is
  // dropped. TakeNewData reads and clears it in one step; only the progress indicator clears it.
  bool HasNewData() const { return m_bNewData.load(); }
  bool TakeNewData() { return m_bNewData.exchange(false); }

 private:
  // Adds or completes the average with a read of `count` points; N > 1.
  PassResult Average(int count, int average);
  PassResult Deliver(const double* values, int count);
  void ClearSum();
  // Begins a new sum when the connection or the settings are no longer those of the sum.
  void KeepSumOf(unsigned connection, unsigned settings);

  CSpectrometer& m_spectrometer;
  CSpectrumStore& m_store;
  CRunState& m_runState;
  ILogSink& m_log;

  std::array<double, SCAN_BUFFER_VALUES> m_readBuffer{};
  std::array<double, MAX_SPECTRUM_POINTS> m_sum{};
  int m_nSummed = 0;  // reads in m_sum
  unsigned m_nSumConnection = 0;  // the spectrometer's connection number when m_sum was begun
  // Its settings number: that of every read of this pass and of the spectrum it delivers.
  unsigned m_nSumSettings = 0;
  // An over-long read is logged once, not again until a usable read came in between.
  bool m_bUnusableLogged = false;
  std::atomic<bool> m_bNewData{false};
};
