#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log_sink.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"

// Collects run-log lines; any thread may log.
class CRecordingLogSink final : public ILogSink {
 public:
  void WriteRunLog(int level, std::wstring_view message) override {
    std::lock_guard lock(m_mutex);
    m_lines.emplace_back(message);
    m_levels.push_back(level);
  }
  std::vector<std::wstring> Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }
  std::vector<int> Levels() const {
    std::lock_guard lock(m_mutex);
    return m_levels;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_lines;
  std::vector<int> m_levels;
};

// One SP call of the library's trace, reduced to what the tests compare.
struct TracedCall {
  std::string function;
  std::string arguments;
  bool operator==(const TracedCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TracedCall& call) {
  return out << call.function << "(" << call.arguments << ")";
}

// The library's whole trace since the last clear.
inline std::vector<SPSimTraceEntry> TraceEntries() {
  const int total = SPSimGetTrace(nullptr, 0);
  std::vector<SPSimTraceEntry> entries(static_cast<size_t>(total));
  const int copied = SPSimGetTrace(entries.data(), total);
  entries.resize(static_cast<size_t>(std::min(copied, total)));
  return entries;
}

inline std::vector<TracedCall> TracedCalls() {
  std::vector<TracedCall> calls;
  for (const SPSimTraceEntry& entry : TraceEntries()) calls.push_back({entry.function, entry.arguments});
  return calls;
}

inline int TraceSize() {
  return SPSimGetTrace(nullptr, 0);
}

inline SPSimDeviceState SimDeviceState(int deviceId) {
  SPSimDeviceState state{};
  EXPECT_EQ(SPSimGetDeviceState(deviceId, &state), 1) << deviceId;
  return state;
}

// Every test starts from the library's defaults on the virtual clock with noise off, and leaves
// the defaults behind (the library's state is process-wide).
class DeviceLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
  }
  void TearDown() override { SPSimReset(); }
};
