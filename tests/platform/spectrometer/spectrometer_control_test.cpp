// The control side: device-change notification, the control file, the environment, the call
// trace, failure injection and the checks on settings.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "sim_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Counts device-change calls; a test waits for them with a bound.
struct ChangeCounter {
    // The callback can run on a library thread while the test thread waits, so calls is read and
    // written only under this mutex.
    std::mutex mutex;
    std::condition_variable cv;
    int calls = 0;

    // Matches the plain function-pointer form that SPSetDeviceChangeCallback takes, with context
    // being the ChangeCounter given at registration; the count rises under the lock, and
    // notify_all comes after the lock is released, so a woken waiter can take the lock at once.
    static void Callback(void* context)
    {
        auto* self = static_cast<ChangeCounter*>(context);
        {
            std::lock_guard lock(self->mutex);
            ++self->calls;
        }
        self->cv.notify_all();
    }

    // Returns false if calls has not reached atLeast within 5 s; the predicate form also covers a
    // call that arrived before the wait began.
    bool WaitFor(int atLeast)
    {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, 5s, [&] { return calls >= atLeast; });
    }

    int Calls()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// Registers a counter's callback and removes it again before the counter goes: declared after
// the counters it serves.
class CallbackRegistration {
public:
    CallbackRegistration() = default;
    // Clears whichever callback is registered; members are destroyed in reverse order, so
    // declaring this after the counters means the library drops the context before the counter is
    // destroyed.
    ~CallbackRegistration() { SPSetDeviceChangeCallback(nullptr, nullptr); }
    static void Register(ChangeCounter& counter)
    {
        // A fatal assertion in a helper returns only from Register, not from the calling test,
        // which carries on.
        ASSERT_EQ(SPSetDeviceChangeCallback(&ChangeCounter::Callback, &counter), 1);
    }
};

// Polls a condition that another thread of the library makes true.
bool Eventually(const std::function<bool()>& condition)
{
    // Polls every 10 ms for up to 5 s; the last check after the deadline still counts a condition
    // that became true during the final sleep.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

void WriteText(const std::string& path, const std::string& text)
{
    // Written beside and renamed, so the watcher never reads half a file.
    const std::string temp = path + ".tmp";
    WriteBytes(temp, text);
    std::filesystem::rename(temp, path);
}

}  // namespace

class SpectrometerControl : public SimTest {
protected:
    void TearDown() override
    {
        // Clears the callback before the base teardown, so nothing registered by a test that
        // stopped early stays set.
        SPSetDeviceChangeCallback(nullptr, nullptr);
        SimTest::TearDown();
    }
};

TEST_F(SpectrometerControl, DeviceChangeCallbackFollowsAttachAndDetach)
{
    ChangeCounter counter;
    ChangeCounter late;
    const CallbackRegistration registration;
    CallbackRegistration::Register(counter);
    // Gives the library time for any stray call before the zero count is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(counter.Calls(), 0) << "nothing attached, nothing announced";
    ASSERT_EQ(SPSimAttach(1001, "default"), 1);
    ASSERT_TRUE(counter.WaitFor(1));
    // An attach may raise the count by more than one, so the detach is measured against whatever
    // count the attach left.
    const int afterAttach = counter.Calls();
    ASSERT_EQ(SPSimDetach(1001), 1);
    ASSERT_TRUE(counter.WaitFor(afterAttach + 1));
    // Detaching an id that is no longer attached returns 0.
    EXPECT_EQ(SPSimDetach(1001), 0);

    // A callback registered while devices are attached hears of them once.
    ASSERT_EQ(SPSimAttach(1002, "default"), 1);
    // Registered after 1002 is already attached, with no further attach, yet a call is still
    // expected.
    CallbackRegistration::Register(late);
    EXPECT_TRUE(late.WaitFor(1));
}

TEST_F(SpectrometerControl, ClearingTheCallbackWaitsForARunningCall)
{
    struct Slow {
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        static void Callback(void* context)
        {
            auto* self = static_cast<Slow*>(context);
            self->started = true;
            // The 200 ms sleep keeps the call running long enough for the test to clear the
            // callback in the middle of it.
            std::this_thread::sleep_for(200ms);
            // The library may be called from the callback.
            int ids[SP_MAX_DEVICE_IDS];
            int count = 0;
            (void)SPGetAllDevices(ids, &count);
            self->finished = true;
        }
    };
    // Kept on the heap so that reset can destroy the context at a chosen point, after the clear
    // has returned.
    auto slow = std::make_unique<Slow>();
    const CallbackRegistration registration;  // also on an early failure
    ASSERT_EQ(SPSetDeviceChangeCallback(&Slow::Callback, slow.get()), 1);
    ASSERT_EQ(SPSimAttach(1001, "default"), 1);
    // The callback is cleared only once it has certainly started, so the clear overlaps a running
    // call.
    ASSERT_TRUE(Eventually([&] { return slow->started.load(); }));
    ASSERT_EQ(SPSetDeviceChangeCallback(nullptr, nullptr), 1);
    EXPECT_TRUE(slow->finished.load()) << "returned only after the call had finished";
    slow.reset();  // the context may go now
    // This detach comes after the context is destroyed; the sleep gives any change notification it
    // causes time to happen inside the test.
    ASSERT_EQ(SPSimDetach(1001), 1);
    std::this_thread::sleep_for(50ms);
}

TEST_F(SpectrometerControl, ControlFileIsAppliedAndReReadWhenItChanges)
{
    const TempDir folder;
    const std::string path = (folder / "control.ini").string();
    WriteText(path, "[Simulator]\nScene=dark\nAttached=1001:default\n");
    ChangeCounter counter;
    const CallbackRegistration registration;
    CallbackRegistration::Register(counter);
    // The file is applied before the call returns: the device list is checked straight away,
    // without polling.
    ASSERT_EQ(SPSimSetControlFile(path.c_str()), 1);
    EXPECT_EQ(DeviceIds(), std::vector<int>({1001}));
    ASSERT_TRUE(counter.WaitFor(1));

    const SP_HANDLE h = Open(1001);
    const std::vector<double> dark = Scan(h, 4000);
    EXPECT_LT(*std::max_element(dark.begin(), dark.end()), 1400.0) << "the shutter is closed";

    // "Unplug" 1001, plug in 1002, open the shutter: picked up while running.
    const int before = counter.Calls();
    // The rewrite uses a comment line, CRLF endings, a lower-case section and keys, and spaces
    // around '=', all of which must still parse.
    WriteText(path, "; changed while running\r\n[simulator]\r\nattached = 1002:legacy5\r\nscene = lamp\r\n");
    // The re-read happens on another thread, so the new list is polled for.
    ASSERT_TRUE(Eventually([] { return DeviceIds() == std::vector<int>({1002}); }));
    EXPECT_TRUE(counter.WaitFor(before + 1));
    // The handle opened on 1001 now returns -1 from SPConfig.
    EXPECT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), -1) << "the unplugged device's handle fails";
    const SP_HANDLE legacy = Open(1002);
    const std::vector<double> lit = Scan(legacy, 4000);
    EXPECT_GT(*std::max_element(lit.begin(), lit.end()), 5000.0);

    // Stopping the watch: later edits change nothing.
    ASSERT_EQ(SPSimSetControlFile(nullptr), 1);
    WriteText(path, "[Simulator]\nAttached=\n");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(DeviceIds(), std::vector<int>({1002}));
}

TEST_F(SpectrometerControl, ControlFileReportsLinesItDoesNotUnderstand)
{
    const TempDir folder;
    const std::string path = (folder / "control.ini").string();
    // Four entries are bad: the scene nebula, the attached entry abc, the profile nonsense and the
    // key Colour; Noise=0 and 1001:default are good.
    WriteText(path, "[Simulator]\nScene=nebula\nNoise=0\nAttached=1001:default,abc,1002:nonsense\nColour=red\n");
    EXPECT_EQ(SPSimSetControlFile(path.c_str()), 0);
    EXPECT_EQ(DeviceIds(), std::vector<int>({1001})) << "the good entries still apply";
    // A file that does not exist also returns 0.
    EXPECT_EQ(SPSimSetControlFile((folder / "missing.ini").string().c_str()), 0);
}

TEST_F(SpectrometerControl, EnvironmentSetsUpTheLibraryAsAtStart)
{
    const TempDir folder;
    const std::string control = (folder / "control.ini").string();
    WriteText(control, "[Simulator]\nIntensity=0.5\n");
    // Each ScopedEnv sets a variable for the rest of the test.
    const ScopedEnv attached("SPECTROMETER_SIM_ATTACHED", "1001:default,1002:legacy5");
    const ScopedEnv profile("SPECTROMETER_SIM_PROFILE", "adc12");
    const ScopedEnv scene("SPECTROMETER_SIM_SCENE", "lines");
    const ScopedEnv seed("SPECTROMETER_SIM_SEED", "42");
    const ScopedEnv noise("SPECTROMETER_SIM_NOISE", "0");
    const ScopedEnv realtime("SPECTROMETER_SIM_REALTIME", "0");
    const ScopedEnv controlFile("SPECTROMETER_SIM_CONTROL", control);
    ASSERT_EQ(SPSimLoadEnvironment(), 1);
    EXPECT_EQ(DeviceIds(), std::vector<int>({1001, 1002}));
    SPSimDeviceState legacy = State(1002);
    EXPECT_STREQ(legacy.profile, "legacy5");
    // Open with no id picks the device whose profile comes from SPECTROMETER_SIM_PROFILE, here
    // adc12, hence 12 AD digits.
    const SP_HANDLE h = Open();
    EXPECT_EQ(SPGetADDigits(h), 12) << "the simulated device's profile";
    // Virtual clock: a 10 s exposure returns at once.
    const auto start = std::chrono::steady_clock::now();
    // 10'000'000 µs is 10 s; with SPECTROMETER_SIM_REALTIME at 0, the read must still finish
    // within 2 s.
    ASSERT_EQ(SPConfig(h, 10'000'000, 1, SP_TRIGGER_NORMAL), 1);
    double buffer[SP_MAX_SCAN_VALUES];
    ASSERT_EQ(SPReadDoubleCCD(h, buffer), 2048);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

    // Noise off and half intensity from the control file: two scans are equal and dimmer.
    const SP_HANDLE standard = Open(1001);
    const std::vector<double> half = Scan(standard, 4000);
    EXPECT_EQ(Scan(standard, 4000), half);
    ASSERT_EQ(SPSimSetSetting("Intensity", "1"), 1);
    const std::vector<double> full = Scan(standard, 4000);
    // Subtracting 1 turns a 1-based pixel number into an index.
    const int line = SPWaveLengthToPixel(standard, 546.07) - 1;
    // Only the net above the 1000-count offset scales. If the half-intensity reading is 6000, the
    // full-intensity reading must be 1000 + 2 × 5000 = 11000, within 30.
    EXPECT_NEAR(full[line] - 1000.0, 2.0 * (half[line] - 1000.0), 30.0);

    // A second ScopedEnv for the same variable replaces the value of "0".
    const ScopedEnv badNoise("SPECTROMETER_SIM_NOISE", "maybe");
    EXPECT_EQ(SPSimLoadEnvironment(), 0) << "a value it does not understand";
}

TEST_F(SpectrometerControl, TraceRecordsCallsInOrderWithArgumentsAndTimes)
{
    const SP_HANDLE h = SPConnect(SP_SIMULATED_DEVICE_ID);
    // Cleared after SPConnect, so the connect is not among the five entries.
    SPSimClearTrace();
    ASSERT_EQ(SPSetState(h, SP_STATE_CONNECTED), 1);
    ASSERT_EQ(SPConfig(h, 4000, 2, SP_TRIGGER_SOFTWARE), 1);
    double buffer[SP_MAX_SCAN_VALUES];
    ASSERT_EQ(SPReadDoubleCCD(h, buffer), 2048);
    // A 1 µs exposure is refused with 0, yet the call is still traced.
    ASSERT_EQ(SPConfig(h, 1, 2, SP_TRIGGER_SOFTWARE), 0);
    ASSERT_EQ(SPClose(h), 1);

    std::vector<SPSimTraceEntry> entries(16);
    const int total = SPSimGetTrace(entries.data(), static_cast<int>(entries.size()));
    ASSERT_EQ(total, 5);
    const char* functions[] = {"SPSetState", "SPConfig", "SPReadDoubleCCD", "SPConfig", "SPClose"};
    for (int i = 0; i < total; ++i) {
        EXPECT_EQ(entries[i].sequence, i);
        EXPECT_STREQ(entries[i].function, functions[i]);
        EXPECT_GE(entries[i].durationUs, 0);
        if (i > 0) {
            EXPECT_GE(entries[i].startUs, entries[i - 1].startUs);
        }
    }
    // Arguments are joined with ", ", and the trigger mode appears as its numeric value.
    EXPECT_EQ(std::string(entries[1].arguments), std::to_string(h) + ", 4000, 2, 18");
    EXPECT_EQ(entries[2].result, 2048.0);
    // The duration includes the 4000 µs exposure, even though the virtual clock makes it pass at
    // once.
    EXPECT_GE(entries[2].durationUs, 4000) << "the exposure, on the virtual clock";
    EXPECT_EQ(entries[3].result, 0.0);
    // A null buffer with size 0 still returns the number of entries.
    EXPECT_EQ(SPSimGetTrace(nullptr, 0), 5);

    SPSimClearTrace();
    EXPECT_EQ(SPSimGetTrace(nullptr, 0), 0);
}

TEST_F(SpectrometerControl, InjectedFailuresHitTheNamedFunctionOnly)
{
    const SP_HANDLE h = Open();
    char text[SP_TEXT_SIZE];
    ASSERT_EQ(SPSimFailNext("SPGetSN", 2), 1);
    // Injected failures apply only to the named function: the model-name call succeeds.
    EXPECT_EQ(SPGetDeviceModelName(h, text), 1);
    EXPECT_EQ(SPGetSN(h, text), 0);
    EXPECT_EQ(SPGetSN(h, text), 0);
    // Only the next two calls fail; the third succeeds.
    EXPECT_EQ(SPGetSN(h, text), 1);

    ASSERT_EQ(SPSimFailNext("SPConnect", 1), 1);
    EXPECT_EQ(SPConnect(SP_SIMULATED_DEVICE_ID), 0u);
    EXPECT_NE(SPConnect(SP_SIMULATED_DEVICE_ID), 0u);

    ASSERT_EQ(SPSimAttach(1001, "default"), 1);
    ASSERT_EQ(SPSimFailNext("SPGetAllDevices", 1), 1);
    int ids[SP_MAX_DEVICE_IDS];
    // Starts at 99 to show that an injected failure sets count to 0.
    int count = 99;
    EXPECT_EQ(SPGetAllDevices(ids, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(SPGetAllDevices(ids, &count), 1);

    ASSERT_EQ(SPSimFailNext("SPReadDoubleCCD", 1), 1);
    // SPConfig is not named, so it succeeds; only the read that follows fails.
    ASSERT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), 1);
    double buffer[SP_MAX_SCAN_VALUES];
    EXPECT_EQ(SPReadDoubleCCD(h, buffer), 0);
    EXPECT_EQ(SPReadDoubleCCD(h, buffer), 2048);

    ASSERT_EQ(SPSimFailNext("SPGetSN", 3), 1);
    // A count of 0 cancels the three failures still pending.
    ASSERT_EQ(SPSimFailNext("SPGetSN", 0), 1) << "cancelled";
    EXPECT_EQ(SPGetSN(h, text), 1);
    // An unknown function name and a negative count are both refused with 0.
    EXPECT_EQ(SPSimFailNext("SPNoSuchFunction", 1), 0);
    EXPECT_EQ(SPSimFailNext("SPGetSN", -1), 0);
}

TEST_F(SpectrometerControl, SettingsRefuseValuesTheyDoNotUnderstand)
{
    const struct {
        const char* key;
        const char* value;
    } refused[] = {
        {"Scene", "nebula"},       {"Intensity", "-1"},       {"Intensity", "bright"},
        {"LampTemperature", "10"}, {"Seed", "-3"},            {"Seed", "4294967296"},
        {"Noise", "yes"},          {"TriggerPeriod", "0"},    {"SyncPeriod", "1.5"},
        {"Profile", "unknown"},    {"Attached", "1001,9999"}, {"Attached", "1001:nonsense"},
        {"NoSuchKey", "1"},        {"AbsorberRamp", "inf"},   {"RamanLaser", "nan"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(SPSimSetSetting(r.key, r.value), 0) << r.key << "=" << r.value;
    // "1001,9999" contains a valid id, but the whole list was refused, so nothing is attached.
    EXPECT_TRUE(DeviceIds().empty()) << "a refused list attaches nothing";
    // The spaces around " Emitter " are trimmed, and a lower-case key is accepted.
    EXPECT_EQ(SPSimSetSetting("scene", " Emitter "), 1) << "keys and names are case-insensitive";
    // Spaces after commas are accepted, and an entry with no ":profile" is accepted too.
    EXPECT_EQ(SPSimSetSetting("Attached", "1001, 1002:adc12,1003"), 1);
    EXPECT_EQ(DeviceIds(), std::vector<int>({1001, 1002, 1003}));
    // An empty list detaches every device.
    EXPECT_EQ(SPSimSetSetting("Attached", ""), 1);
    EXPECT_TRUE(DeviceIds().empty());
}
