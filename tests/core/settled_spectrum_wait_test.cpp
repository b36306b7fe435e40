#include "core/settled_spectrum_wait.h"

#include <chrono>
#include <vector>

#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "device_test_support.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = CSettledSpectrumWait::Clock;

TEST(SettledSpectrumWait, TheBoundCoversThePendingReadAndOneWholeAverage) {
  struct Case {
    const char* name;
    int integrationTimeUs;
    int average;
    milliseconds bound;
  };
  const Case cases[] = {
      {"one scan", 100000, 1, milliseconds(200) + CSettledSpectrumWait::kMargin},
      {"no average below 1", 100000, 0, milliseconds(200) + CSettledSpectrumWait::kMargin},
      {"average 4", 1000000, 4, seconds(6) + CSettledSpectrumWait::kMargin},
      {"longest scans, largest average", 10000000, 10000, seconds(100020) + CSettledSpectrumWait::kMargin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CSettledSpectrumWait::BoundFor(c.integrationTimeUs, c.average), c.bound);
  }
}

class SettledSpectrumWaitTest : public DeviceLibraryTest {
 protected:
  void Connect() { ASSERT_NE(m_connection.Connect(SIMULATED_DEVICE_ID), 0u); }
  // A spectrum as the acquisition thread hands it over, under the settings number given.
  void Deliver(unsigned settings) { ASSERT_TRUE(m_store.SetSpectrum(nullptr, m_values.data(), 4, settings)); }

  CRecordingLogSink m_log;
  CSpectrometer m_connection{m_log, [](milliseconds) {}};
  CSpectrumStore m_store{m_log};
  std::vector<double> m_values = std::vector<double>(4, 1000.0);
  const Clock::time_point m_t0 = Clock::now();
};

// The wait is over when the store holds a spectrum of the settings number in force; until then a
// pause, a device gone or the bound passing ends it without one.
TEST_F(SettledSpectrumWaitTest, ReadyOnlyWithASpectrumOfTheSettingsInForce) {
  Connect();
  ASSERT_TRUE(m_connection.Configure(100000, ToCode(TriggerMode::Normal)));
  const milliseconds bound = CSettledSpectrumWait::BoundFor(100000, 1);
  struct Case {
    const char* name;
    bool current;  // the store's spectrum is of the settings in force
    RunState state;
    milliseconds after;  // since the first check
    SettledWait expected;
  };
  const Case cases[] = {
      {"a spectrum of the settings in force", true, RunState::Run, milliseconds(0), SettledWait::Ready},
      {"the same while paused", true, RunState::Pause, milliseconds(0), SettledWait::Ready},
      {"an older spectrum", false, RunState::Run, milliseconds(0), SettledWait::Waiting},
      {"single step", false, RunState::SingleStep, milliseconds(0), SettledWait::Waiting},
      {"just before the bound", false, RunState::Run, bound - milliseconds(1), SettledWait::Waiting},
      {"at the bound", false, RunState::Run, bound, SettledWait::TimedOut},
      {"paused", false, RunState::Pause, milliseconds(0), SettledWait::Paused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deliver(m_connection.GetSettingsNumber() - (c.current ? 0 : 1));
    CSettledSpectrumWait wait(m_connection, m_store);
    const SettledWait first = wait.Check(RunState::Run, m_t0);
    EXPECT_EQ(first, c.current ? SettledWait::Ready : SettledWait::Waiting);
    EXPECT_EQ(wait.Check(c.state, m_t0 + c.after), c.expected);
  }

  // A spectrum of the settings in force ends a wait that goes on.
  Deliver(m_connection.GetSettingsNumber() - 1);
  CSettledSpectrumWait wait(m_connection, m_store);
  ASSERT_EQ(wait.Check(RunState::Run, m_t0), SettledWait::Waiting);
  EXPECT_EQ(wait.BoundSeconds(), 4) << "3.2 s, rounded up";
  Deliver(m_connection.GetSettingsNumber());
  EXPECT_EQ(wait.Check(RunState::Run, m_t0 + milliseconds(10)), SettledWait::Ready);

  // Without a device, a spectrum of its settings is no measurement.
  m_connection.Disconnect();
  EXPECT_EQ(wait.Check(RunState::Run, m_t0), SettledWait::NoDevice);
}

// Settings changed while the wait goes on: the bound begins again with the new ones.
TEST_F(SettledSpectrumWaitTest, ANewChangeBeginsTheBoundAgain) {
  Connect();
  const int mode = ToCode(TriggerMode::Normal);
  ASSERT_TRUE(m_connection.Configure(4000, mode));
  Deliver(m_connection.GetSettingsNumber() - 1);
  CSettledSpectrumWait wait(m_connection, m_store);
  ASSERT_EQ(wait.Check(RunState::Run, m_t0), SettledWait::Waiting);
  const milliseconds first = CSettledSpectrumWait::BoundFor(4000, 1);
  const milliseconds later = first - milliseconds(1);
  ASSERT_TRUE(m_connection.Configure(1000000, mode));
  EXPECT_EQ(wait.Check(RunState::Run, m_t0 + later), SettledWait::Waiting);
  EXPECT_EQ(wait.Check(RunState::Run, m_t0 + first + seconds(1)), SettledWait::Waiting);
  EXPECT_EQ(wait.Check(RunState::Run, m_t0 + later + CSettledSpectrumWait::BoundFor(1000000, 1)),
            SettledWait::TimedOut);
}

}  // namespace
