// The acquisition thread with the simulated device on the virtual clock. The stress test is meant
// for ThreadSanitizer (-DLUMVIA_TSAN=ON); in every build it checks that readers only ever see
// whole spectra and that Stop leaves no thread behind.

#include "core/acquisition_thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "core/spectrum_store.h"
#include "device_test_support.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Polls a condition that the acquisition thread makes true, for at most a few seconds.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return condition();
}

class AcquisitionThreadTest : public DeviceLibraryTest {
 protected:
  CAcquisitionThread::Sleeper RecordingSleeper() {
    return [this](milliseconds pause) { m_shutdownWaits.push_back(pause); };
  }

  CRecordingLogSink m_log;
  CSpectrometer m_spectrometer{m_log, [](milliseconds) {}};
  CSpectrumStore m_store{m_log};
  CRunState m_runState;
  std::vector<milliseconds> m_shutdownWaits;  // written by Stop, on the test's thread
};

TEST_F(AcquisitionThreadTest, DeliversUntilStoppedAndJoinsAfterTheShutdownWait) {
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  CAcquisitionThread acquisition(m_spectrometer, m_store, m_runState, m_log, RecordingSleeper());
  const std::uint64_t before = m_store.GetSpectrumCount();
  ASSERT_TRUE(acquisition.Start());
  EXPECT_FALSE(acquisition.Start());
  EXPECT_TRUE(acquisition.IsRunning());

  EXPECT_TRUE(Eventually([&] { return m_store.GetSpectrumCount() >= before + 5; }));
  EXPECT_TRUE(acquisition.HasNewData());

  acquisition.Stop();
  EXPECT_FALSE(acquisition.IsRunning());
  EXPECT_EQ(m_runState.Get(), RunState::Quit);
  EXPECT_EQ(m_shutdownWaits, std::vector<milliseconds>{200ms});

  // The thread has left its loop: no library call and no delivery after Stop.
  const int traced = TraceSize();
  const std::uint64_t delivered = m_store.GetSpectrumCount();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(TraceSize(), traced);
  EXPECT_EQ(m_store.GetSpectrumCount(), delivered);

  acquisition.Stop();  // a second stop does nothing more
  EXPECT_EQ(m_shutdownWaits.size(), 1u);
}

TEST_F(AcquisitionThreadTest, ThreadNeverStartedIsNotJoined) {
  CAcquisitionThread acquisition(m_spectrometer, m_store, m_runState, m_log, RecordingSleeper());
  acquisition.Stop();
  EXPECT_EQ(m_runState.Get(), RunState::Quit);
  EXPECT_TRUE(m_shutdownWaits.empty());
  EXPECT_FALSE(acquisition.Start()) << "a stopped acquisition is not started again";
}

// Stop ends the thread while it waits, whatever state it waits in, and also when a command set
// another state after Quit.
TEST_F(AcquisitionThreadTest, StopEndsEveryKindOfWait) {
  struct Case {
    const char* name;
    bool connected;
    RunState state;
  };
  const Case cases[] = {
      {"paused", true, RunState::Pause},
      {"no device", false, RunState::Run},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRunState runState;
    runState.Set(c.state);
    if (c.connected) {
      ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
    } else {
      m_spectrometer.Disconnect();
    }
    CAcquisitionThread acquisition(m_spectrometer, m_store, runState, m_log, [&](milliseconds) {
      runState.Set(c.state);  // a late command: the stop request still ends the loop
    });
    ASSERT_TRUE(acquisition.Start());
    acquisition.Stop();
    EXPECT_FALSE(acquisition.IsRunning());
  }
}

// Run, Pause and Single Step from the "user-interface" thread, averages changed, a close and a
// reconnect, the progress indicator taking the flag, and two readers of the current spectrum, all
// while the thread acquires. Every spectrum a reader sees is whole: the store's start values, or
// the one scan the device gives (noise off: every read, and so every mean, is that scan).
TEST_F(AcquisitionThreadTest, RunPauseAndQuitWithReadersActive) {
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  std::vector<double> scan(SCAN_BUFFER_VALUES);
  const int pixels = m_spectrometer.ReadScan(std::span<double, SCAN_BUFFER_VALUES>(scan.data(), SCAN_BUFFER_VALUES));
  ASSERT_EQ(pixels, 2048);

  CAcquisitionThread acquisition(m_spectrometer, m_store, m_runState, m_log, [](milliseconds) {});
  ASSERT_TRUE(acquisition.Start());

  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<long> reads{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r) {
    readers.emplace_back([&, r] {
      std::vector<double> y(MAX_SPECTRUM_POINTS);
      while (!done.load()) {
        int n = 0;
        const bool ok =
            r == 0 ? m_store.SnapshotCurrent(nullptr, y.data(), n) : m_store.GetSpectrum(nullptr, y.data(), n);
        const bool start =
            n == MAX_SPECTRUM_POINTS && std::all_of(y.begin(), y.begin() + n, [](double v) { return v == 0.0; });
        const bool whole = n == pixels && std::equal(y.begin(), y.begin() + n, scan.begin());
        if (!ok || !(start || whole)) torn.fetch_add(1);
        reads.fetch_add(1);
        std::this_thread::yield();
      }
    });
  }

  std::mt19937 random(7);
  const RunCommand commands[] = {RunCommand::Run, RunCommand::Pause, RunCommand::SingleStep, RunCommand::Run};
  int flags = 0;
  for (int i = 0; i < 300; ++i) {
    m_runState.ApplyCommand(commands[random() % 4]);
    m_spectrometer.SetAverage(static_cast<int>(random() % 4));
    if (i % 100 == 50) {
      m_spectrometer.Disconnect();
      ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
    }
    flags += acquisition.TakeNewData() ? 1 : 0;
    std::this_thread::sleep_for(1ms);
  }
  m_runState.ApplyCommand(RunCommand::Run);
  m_spectrometer.SetAverage(1);
  EXPECT_TRUE(Eventually([&] { return acquisition.TakeNewData(); }));

  acquisition.Stop();
  done.store(true);
  for (std::thread& reader : readers) reader.join();
  EXPECT_FALSE(acquisition.IsRunning());
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_GT(flags, 0);
}

}  // namespace
