/*
 * Tests CAcquisitionLoop one pass at a time. Each RunPass reads the spectrometer, sums reads
 * toward an average, puts the mean into CSpectrumStore, and returns an outcome with the pause its
 * caller should wait. Because the scene's intensity alone decides a scan, ScanAt can take the
 * expected reads in advance at the same intensities. CRunState steers pausing, single steps and
 * quitting. The spectrometer's settings number ties reads to the settings they were taken under,
 * and the store keeps it with each spectrum.
 */
#include "core/acquisition_loop.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/spectrum_store.h"
#include "device_test_support.h"
#include "library_answers.h"

namespace {

using std::chrono::milliseconds;

// The loop's passes, run one by one on the test's thread against the simulated device (noise
// off, so a scan depends only on the scene's intensity).
class AcquisitionLoopTest : public DeviceLibraryTest {
 protected:
  void SetUp() override {
    DeviceLibraryTest::SetUp();
    // Current() snapshots the store's current arrays, so they must exist before any test runs.
    ASSERT_TRUE(m_store.HasCurrentArrays());
  }

  // A nonzero answer means the connection succeeded.
  void Connect() { ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u); }

  // A scan at this intensity, read straight from the device.
  std::vector<double> ScanAt(int intensity) {
    SetIntensity(intensity);
    std::vector<double> scan(SCAN_BUFFER_VALUES);
    // The span has the fixed buffer size, and n is the number of points read, to which the vector
    // is trimmed.
    const int n = m_spectrometer.ReadScan(std::span<double, SCAN_BUFFER_VALUES>(scan.data(), SCAN_BUFFER_VALUES));
    EXPECT_GT(n, 0);
    scan.resize(static_cast<size_t>(n));
    return scan;
  }

  static void SetIntensity(int intensity) {
    ASSERT_EQ(SPSimSetSetting("Intensity", std::to_string(intensity).c_str()), 1);
  }

  // The mean is taken point by point over the length of the first scan, so all scans are expected
  // to have that length.
  static std::vector<double> Mean(const std::vector<std::vector<double>>& scans) {
    std::vector<double> mean(scans.at(0).size(), 0.0);
    for (const auto& scan : scans) {
      for (size_t i = 0; i < mean.size(); ++i) mean[i] += scan[i];
    }
    for (double& v : mean) v /= static_cast<double>(scans.size());
    return mean;
  }

  std::vector<double> Current() const {
    std::vector<double> y(MAX_SPECTRUM_POINTS);
    int n = 0;
    // A null x array asks only for the y values and the count.
    EXPECT_TRUE(m_store.SnapshotCurrent(nullptr, y.data(), n));
    y.resize(static_cast<size_t>(n));
    return y;
  }

  // This counts the scans the simulated device answered, which shows how many reads a pass took.
  static long long ReadsServed() { return SimDeviceState(SIMULATED_DEVICE_ID).scansServed; }

  void ExpectCurrent(const std::vector<double>& expected) const {
    const std::vector<double> current = Current();
    ASSERT_EQ(current.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(current[i], expected[i], 1e-9) << "point " << i;
  }

  PassOutcome Pass() { return m_loop.RunPass().outcome; }

  CRecordingLogSink m_log;
  // The spectrometer receives a callback taking milliseconds that does nothing, so no pass waits
  // in real time.
  CSpectrometer m_spectrometer{m_log, [](milliseconds) {}};
  CSpectrumStore m_store{m_log};
  CRunState m_runState;
  // Members are initialised in declaration order, so the loop is built after the spectrometer,
  // store, run state and log it refers to.
  CAcquisitionLoop m_loop{m_spectrometer, m_store, m_runState, m_log};
};

TEST_F(AcquisitionLoopTest, AverageOfOneOrLessDeliversEveryRead) {
  Connect();
  // Averages of 0 and -5 behave like 1, and every pass delivers.
  for (const int average : {1, 0, -5}) {
    SCOPED_TRACE(average);
    m_spectrometer.SetAverage(average);
    for (const int intensity : {1, 2}) {
      const std::vector<double> expected = ScanAt(intensity);
      const std::uint64_t before = m_store.GetSpectrumCount();
      const PassResult result = m_loop.RunPass();
      EXPECT_EQ(result.outcome, PassOutcome::Delivered);
      EXPECT_EQ(result.pause, milliseconds(1));
      EXPECT_EQ(m_store.GetSpectrumCount(), before + 1);
      // TakeNewData reports the flag and clears it, which is why HasNewData is false afterwards.
      EXPECT_TRUE(m_loop.TakeNewData());
      EXPECT_FALSE(m_loop.HasNewData());
      ExpectCurrent(expected);
    }
  }
}

// Average N: N reads are summed, the next one completes the average and is not used.
TEST_F(AcquisitionLoopTest, AverageOfNDeliversTheMeanEveryNPlusOneReads) {
  for (const int n : {2, 4}) {
    SCOPED_TRACE(n);
    // Each n starts from a freshly reset simulator, so Connect is needed again.
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    Connect();
    m_spectrometer.SetAverage(n);
    for (int cycle = 0; cycle < 2; ++cycle) {
      std::vector<std::vector<double>> reads;
      // Using cycle*10+i keeps the two cycles' reads distinct, so a leftover read would change the
      // mean.
      for (int i = 1; i <= n; ++i) reads.push_back(ScanAt(cycle * 10 + i));
      const long long servedBefore = ReadsServed();
      const std::uint64_t before = m_store.GetSpectrumCount();
      for (int i = 1; i <= n; ++i) {
        SetIntensity(cycle * 10 + i);
        EXPECT_EQ(Pass(), PassOutcome::Summed) << "read " << i;
        EXPECT_FALSE(m_loop.HasNewData());
      }
      SetIntensity(1000);  // the completing read: not used
      EXPECT_EQ(Pass(), PassOutcome::Delivered);
      // A delivered spectrum costs n+1 reads, so an average of 4 takes 5.
      EXPECT_EQ(ReadsServed() - servedBefore, n + 1);
      EXPECT_EQ(m_store.GetSpectrumCount(), before + 1);
      EXPECT_TRUE(m_loop.TakeNewData());
      ExpectCurrent(Mean(reads));
    }
  }
}

// A change of what a scan measures begins a new sum: the next spectrum is the mean of reads all
// taken after it, and the store holds it with the settings number in force. The same average
// again changes nothing.
TEST_F(AcquisitionLoopTest, ASettingsChangeBeginsANewSum) {
  struct Case {
    const char* name;
    std::function<bool(CSpectrometer&)> change;
    int averageAfter;
    bool newSum;
  };
  // Configure takes the trigger mode as its integer code.
  const int software = ToCode(TriggerMode::Software);
  const int normal = ToCode(TriggerMode::Normal);
  const Case cases[] = {
      {"integration time", [normal](CSpectrometer& s) { return s.Configure(8000, normal); }, 3, true},
      {"boxcar", [](CSpectrometer& s) { return s.SetBoxcar(5); }, 3, true},
      {"trigger mode", [software](CSpectrometer& s) { return s.Configure(4000, software); }, 3, true},
      {"average lowered below the reads summed",
       [](CSpectrometer& s) {
         s.SetAverage(2);
         return true;
       },
       2, true},
      {"average raised",
       [](CSpectrometer& s) {
         s.SetAverage(5);
         return true;
       },
       5, true},
      {"the same average again",
       [](CSpectrometer& s) {
         s.SetAverage(3);
         return true;
       },
       3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    Connect();
    m_spectrometer.SetAverage(3);
    std::vector<std::vector<double>> before;
    for (const int intensity : {100, 200}) before.push_back(ScanAt(intensity));
    for (const int intensity : {100, 200}) {
      SetIntensity(intensity);
      ASSERT_EQ(Pass(), PassOutcome::Summed);
    }
    (void)m_loop.TakeNewData();
    const unsigned settingsBefore = m_spectrometer.GetSettingsNumber();
    ASSERT_TRUE(c.change(m_spectrometer));
    // The settings number changes exactly when a new sum begins. Setting the average to 3 again
    // leaves it unchanged.
    EXPECT_EQ(m_spectrometer.GetSettingsNumber() != settingsBefore, c.newSum);

    // The reads that make the next spectrum, under the settings now in force.
    std::vector<std::vector<double>> reads = c.newSum ? std::vector<std::vector<double>>{} : before;
    std::vector<int> intensities;
    // For example, when a new sum begins with an average of 3, the intensities are 1, 2 and 3.
    // When the sum is kept, the two earlier reads stay and only intensity 3 is added.
    for (int i = static_cast<int>(reads.size()); i < c.averageAfter; ++i) intensities.push_back(i + 1);
    for (const int intensity : intensities) reads.push_back(ScanAt(intensity));
    for (size_t i = 0; i < intensities.size(); ++i) {
      SetIntensity(intensities[i]);
      ASSERT_EQ(Pass(), PassOutcome::Summed) << "read " << i;
      if (i == 0) {
        EXPECT_EQ(m_loop.TakeNewData(), c.newSum) << "a dropped sum lets the progress start again";
      }
    }
    SetIntensity(1000);  // the completing read: not used
    EXPECT_EQ(Pass(), PassOutcome::Delivered);
    ExpectCurrent(Mean(reads));
    // The store tags the delivered spectrum with the settings number in force.
    EXPECT_EQ(m_store.CurrentSettingsNumber(), m_spectrometer.GetSettingsNumber());
    m_spectrometer.Disconnect();
  }
}

// A read pending while the settings change was begun under the old ones: it is not used, and
// the store keeps the spectrum it held (with its settings number) until a read of the new ones.
TEST_F(AcquisitionLoopTest, AReadPendingWhileTheSettingsChangeIsNotUsed) {
  Connect();
  const int mode = ToCode(TriggerMode::Normal);
  EXPECT_EQ(Pass(), PassOutcome::Delivered);
  const std::vector<double> held = Current();
  const std::optional<unsigned> heldSettings = m_store.CurrentSettingsNumber();
  ASSERT_EQ(heldSettings, m_spectrometer.GetSettingsNumber());
  {
    // The change happens while the pass's read is under way, so that read belongs to the old
    // settings.
    const CScopedDuringRead change([&] { EXPECT_TRUE(m_spectrometer.Configure(8000, mode)); });
    EXPECT_EQ(Pass(), PassOutcome::SettingsChanged);
  }
  EXPECT_EQ(m_spectrometer.GetIntegrationTime(), 8000);
  ExpectCurrent(held);
  EXPECT_EQ(m_store.CurrentSettingsNumber(), heldSettings);

  const std::vector<double> expected = ScanAt(1);
  EXPECT_EQ(Pass(), PassOutcome::Delivered);
  ExpectCurrent(expected);
  EXPECT_EQ(m_store.CurrentSettingsNumber(), m_spectrometer.GetSettingsNumber());
  EXPECT_NE(m_store.CurrentSettingsNumber(), heldSettings);
}

TEST_F(AcquisitionLoopTest, PauseKeepsThePartialSum) {
  Connect();
  m_spectrometer.SetAverage(4);
  std::vector<std::vector<double>> reads;
  for (const int intensity : {1, 2, 3, 4}) reads.push_back(ScanAt(intensity));

  for (const int intensity : {1, 2}) {
    SetIntensity(intensity);
    ASSERT_EQ(Pass(), PassOutcome::Summed);
  }
  m_runState.ApplyCommand(RunCommand::Pause);
  // The trace is cleared so TraceSize counts only the library calls of the paused pass.
  SPSimClearTrace();
  const PassResult paused = m_loop.RunPass();
  EXPECT_EQ(paused.outcome, PassOutcome::Paused);
  // A paused pass asks its caller to wait until the run state changes, not for a fixed time.
  EXPECT_EQ(paused.pause, CAcquisitionLoop::kUntilStateChanges);
  EXPECT_EQ(TraceSize(), 0);

  m_runState.ApplyCommand(RunCommand::Run);
  for (const int intensity : {3, 4}) {
    SetIntensity(intensity);
    ASSERT_EQ(Pass(), PassOutcome::Summed);
  }
  // This pass is the completing read, so only the four summed reads make up the mean.
  EXPECT_EQ(Pass(), PassOutcome::Delivered);
  ExpectCurrent(Mean(reads));
}

// A connect or a close begins a new sum: the first average after a device change holds only the
// new connection's reads.
TEST_F(AcquisitionLoopTest, DeviceChangeDropsThePartialSum) {
  struct Case {
    const char* name;
    int nextDevice;
  };
  const Case cases[] = {{"another device", 1002}, {"the same device again", 1001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    // Two simulated devices are attached so the second connection can go to either of them.
    ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
    ASSERT_EQ(SPSimAttach(1002, nullptr), 1);
    ASSERT_NE(m_spectrometer.Connect(1001), 0u);
    m_spectrometer.SetAverage(3);
    SetIntensity(500);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Pass(), PassOutcome::Summed);

    m_spectrometer.Disconnect();
    // The two reads at intensity 500 summed before the disconnect must not enter the next mean.
    EXPECT_EQ(Pass(), PassOutcome::NoDevice);
    ASSERT_NE(m_spectrometer.Connect(c.nextDevice), 0u);
    std::vector<std::vector<double>> reads;
    for (const int intensity : {1, 2, 3}) reads.push_back(ScanAt(intensity));
    for (const int intensity : {1, 2, 3}) {
      SetIntensity(intensity);
      ASSERT_EQ(Pass(), PassOutcome::Summed) << intensity;
    }
    EXPECT_EQ(Pass(), PassOutcome::Delivered);
    ExpectCurrent(Mean(reads));
    m_spectrometer.Disconnect();
  }
}

TEST_F(AcquisitionLoopTest, SingleStepPerformsOnePassAndPauses) {
  struct Case {
    const char* name;
    bool connected;
    int average;
    PassOutcome outcome;
    long long reads;
  };
  const Case cases[] = {
      {"average 1", true, 1, PassOutcome::Delivered, 1},
      {"average 3", true, 3, PassOutcome::Summed, 1},
      {"no device", false, 1, PassOutcome::NoDevice, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    if (c.connected) Connect();
    m_spectrometer.SetAverage(c.average);
    const long long servedBefore = ReadsServed();
    const std::uint64_t before = m_store.GetSpectrumCount();

    m_runState.ApplyCommand(RunCommand::SingleStep);
    EXPECT_EQ(Pass(), c.outcome);
    // After one step the state is Pause while SingleStep stays checked, so the next pass only
    // pauses.
    EXPECT_EQ(m_runState.Get(), RunState::Pause);
    EXPECT_TRUE(m_runState.IsChecked(RunCommand::SingleStep));
    EXPECT_EQ(Pass(), PassOutcome::Paused);
    EXPECT_EQ(ReadsServed() - servedBefore, c.reads);
    EXPECT_EQ(m_store.GetSpectrumCount() - before, c.outcome == PassOutcome::Delivered ? 1u : 0u);
    m_spectrometer.Disconnect();
  }
}

TEST_F(AcquisitionLoopTest, QuitReadsNothing) {
  Connect();
  // The state is set directly rather than through a command.
  m_runState.Set(RunState::Quit);
  SPSimClearTrace();
  EXPECT_EQ(Pass(), PassOutcome::Quit);
  EXPECT_EQ(TraceSize(), 0);
}

TEST_F(AcquisitionLoopTest, EmptyAndOverLongReadsAreNotUsed) {
  Connect();
  m_spectrometer.SetAverage(3);
  std::vector<std::vector<double>> reads;
  for (const int intensity : {2, 4, 6}) reads.push_back(ScanAt(intensity));
  const std::uint64_t before = m_store.GetSpectrumCount();

  SetIntensity(2);
  ASSERT_EQ(Pass(), PassOutcome::Summed);

  struct Case {
    const char* name;
    int answer;
    PassOutcome outcome;
    milliseconds pause;
  };
  const Case cases[] = {
      {"one point too many", MAX_SPECTRUM_POINTS + 1, PassOutcome::UnusableRead, milliseconds(1)},
      {"negative answer", -1, PassOutcome::UnusableRead, milliseconds(1)},
      {"zero", 0, PassOutcome::EmptyRead, milliseconds(0)},
      {"zero in 16 bits", 65536, PassOutcome::EmptyRead, milliseconds(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetIntensity(500);
    // CScopedReadCount forces the count the read reports while it is in scope. Too many points or
    // a negative count is unusable, with a 1 ms pause. Zero, or 65536, which is zero in 16 bits,
    // is an empty read with no pause.
    CScopedReadCount forced(c.answer);
    const PassResult result = m_loop.RunPass();
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.pause, c.pause);
    // None of these reads disturbs the partial sum, which the final mean of 2, 4 and 6 confirms.
    EXPECT_FALSE(m_loop.HasNewData());
  }
  // The library's own empty read.
  ASSERT_EQ(SPSimFailNext("SPReadDoubleCCD", 1), 1);
  EXPECT_EQ(Pass(), PassOutcome::EmptyRead);

  for (const int intensity : {4, 6}) {
    SetIntensity(intensity);
    ASSERT_EQ(Pass(), PassOutcome::Summed);
  }
  EXPECT_EQ(Pass(), PassOutcome::Delivered);
  EXPECT_EQ(m_store.GetSpectrumCount(), before + 1);
  ExpectCurrent(Mean(reads));
  // Two over-long reads in a row: logged once.
  EXPECT_EQ(m_log.Lines(), std::vector<std::wstring>{L"Scan of 3701 points not used, a spectrum holds at most 3700."});
}

TEST_F(AcquisitionLoopTest, IdleOrVanishedDeviceWaits100Ms) {
  SPSimClearTrace();
  // With nothing connected, the pass makes no library calls and waits 100 ms.
  PassResult result = m_loop.RunPass();
  EXPECT_EQ(result.outcome, PassOutcome::NoDevice);
  EXPECT_EQ(result.pause, milliseconds(100));
  EXPECT_EQ(TraceSize(), 0);

  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  ASSERT_NE(m_spectrometer.Connect(1001), 0u);
  EXPECT_EQ(Pass(), PassOutcome::Delivered);
  ASSERT_EQ(SPSimDetach(1001), 1);
  // A device that has been detached while connected is reported as absent, the spectrometer drops
  // to Idle, and later passes see no device.
  result = m_loop.RunPass();
  EXPECT_EQ(result.outcome, PassOutcome::DeviceAbsent);
  EXPECT_EQ(result.pause, milliseconds(100));
  EXPECT_EQ(m_spectrometer.GetState(), DeviceState::Idle);
  EXPECT_EQ(Pass(), PassOutcome::NoDevice);
}

TEST_F(AcquisitionLoopTest, DeliveredSpectraAreScaledByTheStore) {
  ASSERT_EQ(SPSimSetSetting("Profile", "legacy5"), 1);
  Connect();
  ASSERT_EQ(m_spectrometer.GetInfo().m_nIntensityScale, 5);
  // The store scales delivered spectra by its own m_nIntensityScale, which is copied here from the
  // device info with a value of 5 under the "legacy5" profile.
  m_store.m_nIntensityScale = m_spectrometer.GetInfo().m_nIntensityScale;
  std::vector<double> expected = ScanAt(1);
  for (double& v : expected) v *= 5.0;
  EXPECT_EQ(Pass(), PassOutcome::Delivered);
  ExpectCurrent(expected);
}

}  // namespace
