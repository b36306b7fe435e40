// How reads block: exposures on the real-time and the virtual clock, the trigger modes 19 and 20,
// the minimum length of an empty read, and reads ended from another thread.

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

#include "sim_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed steady-clock time as fractional milliseconds, so bounds such as 9.5 ms can be checked
// without whole-millisecond rounding.
double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the calling thread, to tell a wait from a busy loop.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Folds seconds and nanoseconds into one millisecond value; for example, 1 s and 500000 ns
    // give 1000.5 ms.
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The result of one read plus its two costs: a wall time near the expected wait with a small CPU
// time means the read blocked instead of looping.
struct TimedRead {
    int count = 0;
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

TimedRead ReadTimed(SP_HANDLE h)
{
    // Sized for the largest scan the library can return, so any device's values fit.
    std::vector<double> buffer(SP_MAX_SCAN_VALUES);
    // Both clocks are started after the buffer is allocated, so only the SPReadDoubleCCD call is
    // measured.
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    TimedRead read;
    read.count = SPReadDoubleCCD(h, buffer.data());
    read.wallMs = MsSince(start);
    read.cpuMs = ThreadCpuMs() - cpuStart;
    return read;
}

}  // namespace

// Real-time clock: these tests wait on purpose; their bounds are generous.
class SpectrometerRealtime : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Makes exposures wait in real time; the virtual-clock fixture below does not call this.
        SPSimSetRealtime(1);
    }
};

TEST_F(SpectrometerRealtime, ReadEndsPromptlyWhenAnotherThreadClosesOrIdlesTheHandle)
{
    struct Case {
        const char* name;
        std::function<void(SP_HANDLE)> end;
    };
    // Each case ends the read in its own way; the last two ignore the handle because they act on
    // device 1001 or on the whole library.
    const Case cases[] = {
        {"SPClose", [](SP_HANDLE h) { EXPECT_EQ(SPClose(h), 1); }},
        {"SPSetState idle", [](SP_HANDLE h) { EXPECT_EQ(SPSetState(h, SP_STATE_IDLE), 1); }},
        {"device detached", [](SP_HANDLE) { EXPECT_EQ(SPSimDetach(1001), 1); }},
        {"library reset", [](SP_HANDLE) { SPSimReset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a reset library with device 1001 attached again, because the
        // previous case may have closed, detached or reset everything.
        SPSimReset();
        ASSERT_EQ(SPSimAttach(1001, "default"), 1);
        const SP_HANDLE h = Open(1001);
        // The 10 s exposure keeps the read blocked well past the 100 ms after which the case ends
        // it.
        ASSERT_EQ(SPConfig(h, 10'000'000, 1, SP_TRIGGER_NORMAL), 1);  // a 10 s exposure
        TimedRead read;
        std::thread reader([&] { read = ReadTimed(h); });
        // Gives the reader thread time to enter the blocking read before the end call is made.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Timing starts just before the end call, so the 50 ms bound measures the reaction and not
        // the exposure.
        const auto ended = Clock::now();
        c.end(h);
        reader.join();
        EXPECT_EQ(read.count, 0);
        EXPECT_LT(MsSince(ended), 50.0) << "the read returned within 50 ms";
        EXPECT_LT(read.cpuMs, 30.0) << "it waited without spinning";
    }
}

TEST_F(SpectrometerRealtime, EmptyReadsTakeAtLeastTenMilliseconds)
{
    const SP_HANDLE h = Open();
    ASSERT_EQ(SPSetState(h, SP_STATE_IDLE), 1);
    const SP_HANDLE closed = Open();
    ASSERT_EQ(SPClose(closed), 1);
    // An idle handle, a closed handle and handle 0 must each give an empty read that still lasts
    // about 10 ms; 9.5 ms allows for clock granularity.
    for (const SP_HANDLE handle : {h, closed, SP_HANDLE{0}}) {
        SCOPED_TRACE(handle);
        const TimedRead read = ReadTimed(handle);
        EXPECT_EQ(read.count, 0);
        EXPECT_GE(read.wallMs, 9.5);
    }
    const SP_HANDLE working = Open();
    ASSERT_EQ(SPConfig(working, 10, 1, SP_TRIGGER_NORMAL), 1);
    // Only the next read on an otherwise working handle fails, so the 10 ms floor also holds for
    // failures.
    ASSERT_EQ(SPSimFailNext("SPReadDoubleCCD", 1), 1);
    const TimedRead injected = ReadTimed(working);
    EXPECT_EQ(injected.count, 0);
    EXPECT_GE(injected.wallMs, 9.5) << "an injected failure is an empty read too";
}

TEST_F(SpectrometerRealtime, NormalModeExposesForTheIntegrationTime)
{
    const SP_HANDLE h = Open();
    // 150000 µs is 150 ms, so the read must last at least about that long; 400 ms leaves room for
    // scheduling delays.
    ASSERT_EQ(SPConfig(h, 150'000, 1, SP_TRIGGER_NORMAL), 1);
    const TimedRead read = ReadTimed(h);
    EXPECT_EQ(read.count, 2048);
    EXPECT_GE(read.wallMs, 149.0);
    EXPECT_LT(read.wallMs, 400.0);
    EXPECT_LT(read.cpuMs, 40.0);
}

TEST_F(SpectrometerRealtime, SynchronizationModeExposesForTheSyncPeriod)
{
    const SP_HANDLE h = Open();
    // The 10 µs integration time does not set the length of a synchronization-mode read; the sync
    // period does.
    ASSERT_EQ(SPConfig(h, 10, 1, SP_TRIGGER_SYNCHRONIZATION), 1);
    const TimedRead read = ReadTimed(h);
    EXPECT_EQ(read.count, 2048);
    EXPECT_GE(read.wallMs, 199.0) << "the default sync period is 200 ms";
    EXPECT_LT(read.wallMs, 450.0);
    EXPECT_LT(read.cpuMs, 40.0);
}

TEST_F(SpectrometerRealtime, ExternalTriggerReadWaitsUpTo100ms)
{
    // A trigger period long enough that no trigger arrives during the first read, so that read
    // runs out empty.
    ASSERT_EQ(SPSimSetSetting("TriggerPeriod", "5000"), 1);
    const SP_HANDLE h = Open();
    ASSERT_EQ(SPConfig(h, 1000, 1, SP_TRIGGER_EXTERNAL), 1);
    const TimedRead empty = ReadTimed(h);
    EXPECT_EQ(empty.count, 0);
    // Without a trigger, the read gives up after about 100 ms instead of waiting for the next
    // trigger.
    EXPECT_GE(empty.wallMs, 99.0);
    EXPECT_LT(empty.wallMs, 300.0);
    EXPECT_LT(empty.cpuMs, 30.0);
}

// Virtual clock: the same behaviour in clock time, without waiting.
class SpectrometerVirtualClock : public SimTest {};

TEST_F(SpectrometerVirtualClock, LongExposuresCostNoRealTime)
{
    const SP_HANDLE h = Open();
    ASSERT_EQ(SPConfig(h, 10'000'000, 1, SP_TRIGGER_NORMAL), 1);
    // The virtual clock is read in microseconds.
    const long long before = SPSimGetClockUs();
    const TimedRead read = ReadTimed(h);
    EXPECT_EQ(read.count, 2048);
    EXPECT_LT(read.wallMs, 1000.0);
    // The virtual clock moves forward by at least the full 10 s exposure while less than 1 s of
    // real time passes.
    EXPECT_GE(SPSimGetClockUs() - before, 10'000'000);
}

TEST_F(SpectrometerVirtualClock, ExternalTriggerGivesOneScanPerTriggerPeriod)
{
    const SP_HANDLE h = Open();
    ASSERT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_EXTERNAL), 1);
    std::vector<double> buffer(SP_MAX_SCAN_VALUES);
    std::vector<long long> scanTimes;
    int empty = 0;
    const long long start = SPSimGetClockUs();
    // Every read, with or without a scan, advances the virtual clock, so this loop ends after 5 s
    // of virtual time.
    while (SPSimGetClockUs() - start < 5'000'000) {
        if (SPReadDoubleCCD(h, buffer.data()) > 0)
            scanTimes.push_back(SPSimGetClockUs());
        else
            ++empty;
    }
    // Five triggers in five seconds (default period 1000 ms); the reads between wait 100 ms each.
    ASSERT_GE(scanTimes.size(), 4u);
    ASSERT_LE(scanTimes.size(), 6u);
    // Consecutive scans must be one trigger period (1 s) apart, within 150 ms.
    for (std::size_t i = 1; i < scanTimes.size(); ++i)
        EXPECT_NEAR(static_cast<double>(scanTimes[i] - scanTimes[i - 1]), 1'000'000.0, 150'000.0);
    // Each 1 s gap between scans holds about nine empty 100 ms reads, so N scans bring at least 8
    // × (N − 1) empties; for example, 5 scans need 32 or more.
    EXPECT_GE(empty, 8 * static_cast<int>(scanTimes.size()) - 8);
}

TEST_F(SpectrometerVirtualClock, EmptyReadsAdvanceTheClockByTenMilliseconds)
{
    const long long before = SPSimGetClockUs();
    double buffer[SP_MAX_SCAN_VALUES];
    // Handle 0 gives an empty read, yet the virtual clock still moves forward by the 10 ms
    // minimum.
    EXPECT_EQ(SPReadDoubleCCD(0, buffer), 0);
    EXPECT_GE(SPSimGetClockUs() - before, 10'000);
}
