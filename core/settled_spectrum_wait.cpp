#include "core/settled_spectrum_wait.h"

#include <algorithm>
#include <cstdint>

#include "core/spectrometer.h"
#include "core/spectrum_store.h"

std::chrono::milliseconds CSettledSpectrumWait::BoundFor(int integrationTimeUs, int average) {
  // The pending read, then N reads summed and the one that completes the average (one read for
  // N <= 1); in 64 bits, as 10000 scans of 10 s do not fit 32 in ms.
  const std::int64_t reads = std::max(average, 1) + (average > 1 ? 2 : 1);
  const std::int64_t readUs = std::max(integrationTimeUs, 0);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(reads * readUs)) + kMargin;
}

SettledWait CSettledSpectrumWait::Check(RunState runState, Clock::time_point now) {
  if (!m_connection.IsConnected()) return SettledWait::NoDevice;
  const unsigned settings = m_connection.GetSettingsNumber();
  if (m_store.CurrentSettingsNumber() == settings) return SettledWait::Ready;
  if (runState == RunState::Pause || runState == RunState::Quit) return SettledWait::Paused;
  if (m_nSettings != settings) {
    m_nSettings = settings;
    m_bound = BoundFor(m_connection.GetIntegrationTime(), m_connection.GetAverage());
    m_deadline = now + m_bound;
  }
  return now >= m_deadline ? SettledWait::TimedOut : SettledWait::Waiting;
}

int CSettledSpectrumWait::BoundSeconds() const {
  return static_cast<int>((m_bound.count() + 999) / 1000);
}
