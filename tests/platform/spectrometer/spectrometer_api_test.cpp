// The SP functions' contracts: device description, return values, handles, device list,
// wavelength mapping, calibration data, trigger pulses and the profiles.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "sim_test_support.h"

namespace {

// Reads a device text through one of the SP text getters. The buffer is first filled with 'x', so
// a getter that writes no NUL fails the memchr check. A result of 0 becomes "<failed>", which the
// tests compare against. The optional pointer passes out the raw result for getters where only
// success matters.
std::string Text(int (*read)(SP_HANDLE, char*), SP_HANDLE h, int* result = nullptr)
{
    char buffer[SP_TEXT_SIZE];
    std::memset(buffer, 'x', sizeof buffer);
    const int r = read(h, buffer);
    if (result != nullptr)
        *result = r;
    if (r == 0)
        return "<failed>";
    EXPECT_NE(std::memchr(buffer, '\0', sizeof buffer), nullptr) << "NUL-terminated within the buffer";
    return buffer;
}

}  // namespace

// Only renames SimTest, so its reset, virtual clock and noise-off setup apply to every test here.
class SpectrometerApi : public SimTest {};

TEST_F(SpectrometerApi, SimulatedDeviceDescribesItself)
{
    const SP_HANDLE h = Open();
    EXPECT_EQ(Text(SPGetDeviceModelName, h), "SIM-2048");
    EXPECT_EQ(Text(SPGetSN, h), "SIMU00009999");
    EXPECT_EQ(Text(SPGetFirmWareVer, h), "2.1.2021");
    EXPECT_EQ(Text(SPGetResolution, h).find("Resolution:"), 0u);
    EXPECT_EQ(Text(SPGetSlit, h).find("Slit:"), 0u);
    EXPECT_NE(Text(SPGetGratting, h), "<failed>");
    EXPECT_NE(Text(SPGetLens, h), "<failed>");
    EXPECT_NE(Text(SPGetFilter, h), "<failed>");
    EXPECT_EQ(SPGetComProtocol(h), 258);
    EXPECT_EQ(SPGetADDigits(h), 16);

    int first = 0, second = 0, third = -1;
    ASSERT_EQ(SPGetCCDInfo(h, &first, &second, &third), 1);
    EXPECT_EQ(first, 2060);
    EXPECT_EQ(second, 12);
    EXPECT_EQ(third, 0);

    double start = 0.0, end = 0.0;
    ASSERT_EQ(SPGetWaveLengthRange(h, &start, &end), 1);
    EXPECT_NEAR(start, 200.0, 5e-4);
    EXPECT_NEAR(end, 1100.0, 5e-4);

    int minUs = 0, maxUs = 0;
    EXPECT_EQ(SPGetIntegrateTimeRange(h, &minUs, &maxUs), 1);
    EXPECT_EQ(minUs, 10);
    EXPECT_EQ(maxUs, 10'000'000);

    double c[4] = {};
    char date[SP_TEXT_SIZE] = {};
    ASSERT_EQ(SPReadCalData(h, c, date), 1);
    EXPECT_STREQ(date, "2021-03-15");
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(c[i], 0.0) << "C" << i;
    // By the polynomial checked later, λ(p) = C0 + C1·p + C2·p² + C3·p³. At pixel 1 this is
    // C0+C1+C2+C3, so the sum must equal the 200 nm start of the range.
    EXPECT_NEAR(c[0] + c[1] + c[2] + c[3], 200.0, 5e-4);
}

// SPConfig gives 1 when it accepts the settings, 0 when the handle is valid but a setting is
// refused, and -1 when the handle itself is bad. The cases accept times from 10 to 10000000 µs,
// boxcar from 1 to 1000 and modes 17, 19 and 21, and refuse modes 0, 16 and 22.
TEST_F(SpectrometerApi, ConfigAnswersOneZeroOrMinusOne)
{
    const SP_HANDLE h = Open();
    // Opening and then closing gives a handle the library issued once but no longer accepts.
    const SP_HANDLE closed = Open();
    ASSERT_EQ(SPClose(closed), 1);
    struct Case {
        const char* name;
        SP_HANDLE handle;
        int timeUs, boxcar, mode;
        int expected;
    };
    const Case cases[] = {
        {"accepted", h, 4000, 1, 17, 1},
        {"limits", h, 10, 1000, 21, 1},
        {"upper time limit", h, 10'000'000, 1, 19, 1},
        {"time below min", h, 9, 1, 17, 0},
        {"time above max", h, 10'000'001, 1, 17, 0},
        {"boxcar 0", h, 4000, 0, 17, 0},
        {"boxcar 1001", h, 4000, 1001, 17, 0},
        {"mode 0 (start value of the control panel)", h, 4000, 1, 0, 0},
        {"mode 16", h, 4000, 1, 16, 0},
        {"mode 22", h, 4000, 1, 22, 0},
        {"handle 0", 0, 4000, 1, 17, -1},
        {"unknown handle", 0xFFFFFFF0u, 4000, 1, 17, -1},
        {"closed handle", closed, 4000, 1, 17, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SPConfig(c.handle, c.timeUs, c.boxcar, c.mode), c.expected) << c.name;
}

TEST_F(SpectrometerApi, RefusedConfigChangesNothing)
{
    const SP_HANDLE h = Open();
    ASSERT_EQ(SPConfig(h, 5000, 3, SP_TRIGGER_SOFTWARE), 1);
    // Each refused call also carries other, valid values (boxcar 7, a new time). The state check
    // shows that none of them were applied.
    ASSERT_EQ(SPConfig(h, 5, 7, SP_TRIGGER_OUTPUT), 0);
    ASSERT_EQ(SPConfig(h, 6000, 7, 0), 0);
    const SPSimDeviceState state = State();
    EXPECT_EQ(state.integrationTimeUs, 5000);
    EXPECT_EQ(state.boxcar, 3);
    EXPECT_EQ(state.triggerMode, SP_TRIGGER_SOFTWARE);
}

// Settings stay with the device after the handle that made them is closed. The next handle gets a
// new value, and openHandles counts only the handles still open.
TEST_F(SpectrometerApi, SettingsBelongToTheDeviceAcrossHandles)
{
    const SP_HANDLE first = Open();
    ASSERT_EQ(SPConfig(first, 12345, 4, SP_TRIGGER_OUTPUT), 1);
    ASSERT_EQ(SPClose(first), 1);
    const SP_HANDLE second = Open();
    EXPECT_NE(second, first);
    const SPSimDeviceState state = State();
    EXPECT_EQ(state.integrationTimeUs, 12345);
    EXPECT_EQ(state.boxcar, 4);
    EXPECT_EQ(state.triggerMode, SP_TRIGGER_OUTPUT);
    EXPECT_EQ(state.openHandles, 1);
}

TEST_F(SpectrometerApi, HandlesAreNeverReusedAndStaleHandlesFailSafely)
{
    const SP_HANDLE a = SPConnect(SP_SIMULATED_DEVICE_ID);
    ASSERT_EQ(SPClose(a), 1);
    EXPECT_EQ(SPClose(a), 0) << "closing twice";
    // The reset restores the library defaults, so the virtual clock is set again as SetUp does.
    // The handle counter is not reset, which makes b larger than a.
    SPSimReset();
    SPSimSetRealtime(0);
    const SP_HANDLE b = SPConnect(SP_SIMULATED_DEVICE_ID);
    const SP_HANDLE c = SPConnect(SP_SIMULATED_DEVICE_ID);
    EXPECT_GT(b, a) << "the counter survives a reset";
    EXPECT_GT(c, b);
    // An id that was never attached gives no handle.
    EXPECT_EQ(SPConnect(1234), 0) << "not attached";

    // The three stale handles are 0, a closed handle and a value never issued. Each call must give
    // its failure value: 0 for most, -1 for SPGetIntegrateTimeRange and 0.0 for
    // SPPixelToWaveLength. SPWaveLengthToPixel also returns 0, which is no pixel, since pixels
    // start at 1.
    for (const SP_HANDLE stale : {SP_HANDLE{0}, a, SP_HANDLE{0xFFFFFFF0u}}) {
        SCOPED_TRACE(stale);
        double buffer[SP_MAX_SCAN_VALUES];
        // Increasing coefficients and a valid date make sure the SPSetCalData refusal comes from
        // the handle, not from the data.
        double c4[4] = {1, 2, 3, 4};
        double nl[SP_NL_BUFFER_SIZE];
        char text[SP_TEXT_SIZE];
        int i1 = 0, i2 = 0, i3 = 0, count = 0;
        double d1 = 0.0, d2 = 0.0;
        EXPECT_EQ(SPSetState(stale, SP_STATE_IDLE), 0);
        EXPECT_EQ(SPSetTriggerPulse(stale, 1, 1, 1, 1), 0);
        EXPECT_EQ(SPReadDoubleCCD(stale, buffer), 0);
        EXPECT_EQ(SPGetIntegrateTimeRange(stale, &i1, &i2), -1);
        EXPECT_EQ(SPPixelToWaveLength(stale, 1), 0.0);
        EXPECT_EQ(SPWaveLengthToPixel(stale, 500.0), 0);
        EXPECT_EQ(SPReadNLCalData(stale, nl, &count), 0);
        EXPECT_EQ(SPReadCalData(stale, c4, text), 0);
        EXPECT_EQ(SPSetCalData(stale, c4, "2024-01-01"), 0);
        EXPECT_EQ(SPGetSN(stale, text), 0);
        EXPECT_EQ(SPGetCCDInfo(stale, &i1, &i2, &i3), 0);
        EXPECT_EQ(SPGetWaveLengthRange(stale, &d1, &d2), 0);
        EXPECT_EQ(SPGetComProtocol(stale), 0);
        EXPECT_EQ(SPGetADDigits(stale), 0);
    }
    // c is a live handle, so only the null buffer makes SPGetSN fail.
    EXPECT_EQ(SPGetSN(c, nullptr), 0) << "no buffer";
}

// SPSimAttach refuses the simulated id, an eleventh device, an id already attached, id 0 and an
// unknown profile, and it accepts a null profile. The list holds exactly the ten attached ids,
// with 1001 first and 1010 last.
TEST_F(SpectrometerApi, DeviceListHoldsAttachedDevicesOnlyAtMostTen)
{
    EXPECT_TRUE(DeviceIds().empty()) << "the simulated device is never listed";
    EXPECT_EQ(SPSimAttach(SP_SIMULATED_DEVICE_ID, "default"), 0);
    for (int id = 1001; id <= 1010; ++id)
        ASSERT_EQ(SPSimAttach(id, nullptr), 1) << id;
    EXPECT_EQ(SPSimAttach(1011, "default"), 0) << "an eleventh device";
    EXPECT_EQ(SPSimAttach(1005, "default"), 0) << "already attached";
    EXPECT_EQ(SPSimAttach(0, "default"), 0);
    EXPECT_EQ(SPSimAttach(1012, "no-such-profile"), 0);
    const std::vector<int> ids = DeviceIds();
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.front(), 1001);
    EXPECT_EQ(ids.back(), 1010);
    // With null output pointers the list call gives 0.
    EXPECT_EQ(SPGetAllDevices(nullptr, nullptr), 0);
}

// After a detach every call on an old handle fails: SPConfig with -1 as for a bad handle, and
// reading, connecting and closing with 0. Attaching the id again makes a new device whose handles
// are larger, and the old handle never comes back to life.
TEST_F(SpectrometerApi, DetachedDeviceFailsItsHandles)
{
    ASSERT_EQ(SPSimAttach(1001, "default"), 1);
    const SP_HANDLE h = Open(1001);
    ASSERT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), 1);
    ASSERT_EQ(SPSimDetach(1001), 1);
    EXPECT_EQ(SPSimDetach(1001), 0);
    EXPECT_TRUE(DeviceIds().empty());
    EXPECT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), -1);
    double buffer[SP_MAX_SCAN_VALUES];
    EXPECT_EQ(SPReadDoubleCCD(h, buffer), 0);
    EXPECT_EQ(SPConnect(1001), 0u);
    EXPECT_EQ(SPClose(h), 0);

    // Plugged in again: a fresh device with new handles.
    ASSERT_EQ(SPSimAttach(1001, "default"), 1);
    const SP_HANDLE again = Open(1001);
    EXPECT_GT(again, h);
    EXPECT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), -1) << "the old handle stays dead";
}

TEST_F(SpectrometerApi, PixelAndWavelengthMapOntoEachOther)
{
    const SP_HANDLE h = Open();
    EXPECT_NEAR(SPPixelToWaveLength(h, 1), 200.0, 5e-4);
    EXPECT_NEAR(SPPixelToWaveLength(h, 2048), 1100.0, 5e-4);
    for (int p = 1; p <= 2048; ++p)
        ASSERT_EQ(SPWaveLengthToPixel(h, SPPixelToWaveLength(h, p)), p);
    // Nearest pixel between two neighbours, and the ends clamped.
    const double mid = 0.5 * (SPPixelToWaveLength(h, 700) + SPPixelToWaveLength(h, 701));
    EXPECT_EQ(SPWaveLengthToPixel(h, mid - 1e-6), 700);
    EXPECT_EQ(SPWaveLengthToPixel(h, mid + 1e-6), 701);
    EXPECT_EQ(SPWaveLengthToPixel(h, 10.0), 1);
    EXPECT_EQ(SPWaveLengthToPixel(h, 5000.0), 2048);
    EXPECT_EQ(SPWaveLengthToPixel(h, std::numeric_limits<double>::infinity()), 2048);
    EXPECT_EQ(SPWaveLengthToPixel(h, std::nan("")), 0);
    // The polynomial holds for any pixel number, 0 and beyond N included.
    EXPECT_LT(SPPixelToWaveLength(h, 0), 200.0);
    EXPECT_GT(SPPixelToWaveLength(h, 2100), 1100.0);
}

TEST_F(SpectrometerApi, CalibrationWritesAreCheckedAndThenUsed)
{
    const SP_HANDLE h = Open();
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double c[4];
        const char* date;
    };
    // Refused: non-finite coefficients and any polynomial not strictly increasing over the
    // detector. In the case 200 + 0.5p - 0.0002p² the slope 0.5 - 0.0004p reaches zero at p =
    // 1250, inside 1..2048. Dates are refused if impossible, if they use slashes, if text trails
    // them, or if empty.
    const Case refused[] = {
        {"not finite", {nan, 0.5, 0.0, 0.0}, "2024-05-07"},
        {"infinite", {300.0, std::numeric_limits<double>::infinity(), 0.0, 0.0}, "2024-05-07"},
        {"decreasing", {900.0, -0.3, 0.0, 0.0}, "2024-05-07"},
        {"constant", {500.0, 0.0, 0.0, 0.0}, "2024-05-07"},
        {"turning back inside the detector", {200.0, 0.5, -0.0002, 0.0}, "2024-05-07"},
        {"month 13", {300.0, 0.4, 0.0, 0.0}, "2024-13-01"},
        {"30 February", {300.0, 0.4, 0.0, 0.0}, "2024-02-30"},
        {"slashes", {300.0, 0.4, 0.0, 0.0}, "2024/05/07"},
        {"trailing text", {300.0, 0.4, 0.0, 0.0}, "2024-05-07x"},
        {"empty date", {300.0, 0.4, 0.0, 0.0}, ""},
    };
    for (const Case& c : refused)
        EXPECT_EQ(SPSetCalData(h, c.c, c.date), 0) << c.name;
    // The coefficients of the "month 13" case are valid, so the null date alone causes this
    // refusal.
    EXPECT_EQ(SPSetCalData(h, refused[5].c, nullptr), 0);
    EXPECT_NEAR(SPPixelToWaveLength(h, 1), 200.0, 5e-4) << "nothing changed";

    const double accepted[4] = {300.0, 0.4, 1e-6, -1e-10};
    // The date "2024-2-29" is accepted with a one-digit month (2024 has a 29 February), and it is
    // read back exactly as written.
    ASSERT_EQ(SPSetCalData(h, accepted, "2024-2-29"), 1);
    const double p = 1000.0;
    // For pixel 1000: 300 + 400 + 1 - 0.1 = 700.9 nm.
    EXPECT_DOUBLE_EQ(SPPixelToWaveLength(h, 1000), 300.0 + 0.4 * p + 1e-6 * p * p - 1e-10 * p * p * p);
    double c[4] = {};
    char date[SP_TEXT_SIZE] = {};
    ASSERT_EQ(SPReadCalData(h, c, date), 1);
    EXPECT_EQ(c[2], 1e-6);
    EXPECT_STREQ(date, "2024-2-29");
    // Every later call uses the new values, on other handles too.
    const SP_HANDLE other = Open();
    // The step of 97 samples pixels 1, 98, ... up to 2038 through a second handle. This shows the
    // new calibration belongs to the device, not to the handle that wrote it.
    for (int px = 1; px <= 2048; px += 97)
        ASSERT_EQ(SPWaveLengthToPixel(other, SPPixelToWaveLength(other, px)), px);
    double start = 0.0, end = 0.0;
    ASSERT_EQ(SPGetWaveLengthRange(other, &start, &end), 1);
    EXPECT_DOUBLE_EQ(start, SPPixelToWaveLength(other, 1));

    // The "readonlycal" profile refuses a calibration write even with data another device
    // accepted.
    ASSERT_EQ(SPSimAttach(1001, "readonlycal"), 1);
    const SP_HANDLE readOnly = Open(1001);
    EXPECT_EQ(SPSetCalData(readOnly, accepted, "2024-05-07"), 0);
}

TEST_F(SpectrometerApi, TriggerPulsesNeedProtocolAbove257AndCountInMode21)
{
    const SP_HANDLE h = Open();
    // Pulse high and low times and the pulse count must be nonzero. High and low must fit in 16
    // bits (65536 is refused) and the count in 8 bits (256 is refused). The last argument switches
    // the pulses on or off.
    EXPECT_EQ(SPSetTriggerPulse(h, 0, 5, 2, 1), 0) << "high 0";
    EXPECT_EQ(SPSetTriggerPulse(h, 5, 0, 2, 1), 0) << "low 0";
    EXPECT_EQ(SPSetTriggerPulse(h, 5, 5, 0, 1), 0) << "count 0";
    EXPECT_EQ(SPSetTriggerPulse(h, 65536, 5, 2, 1), 0) << "above 16 bits";
    EXPECT_EQ(SPSetTriggerPulse(h, 5, 5, 256, 1), 0) << "above 8 bits";
    ASSERT_EQ(SPSetTriggerPulse(h, 10, 20, 3, 1), 1);

    ASSERT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_OUTPUT), 1);
    double buffer[SP_MAX_SCAN_VALUES];
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(SPReadDoubleCCD(h, buffer), 2048);
    SPSimDeviceState state = State();
    EXPECT_EQ(state.pulseHighMs, 10);
    EXPECT_EQ(state.pulseLowMs, 20);
    EXPECT_EQ(state.pulseTrains, 4);
    // Four scans in SP_TRIGGER_OUTPUT mode, each with a train of 3 pulses, give 4 trains and 12
    // pulses.
    EXPECT_EQ(state.pulsesEmitted, 12);

    // Flag off, or another mode: no pulses.
    ASSERT_EQ(SPSetTriggerPulse(h, 10, 20, 3, 0), 1);
    ASSERT_EQ(SPReadDoubleCCD(h, buffer), 2048);
    ASSERT_EQ(SPSetTriggerPulse(h, 10, 20, 3, 1), 1);
    ASSERT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), 1);
    ASSERT_EQ(SPReadDoubleCCD(h, buffer), 2048);
    state = State();
    EXPECT_EQ(state.pulseTrains, 4);
    // Two more scans are served, one with the flag off and one in Normal mode, so scansServed
    // becomes 6 while pulseTrains stays 4.
    EXPECT_EQ(state.scansServed, 6);

    ASSERT_EQ(SPSimAttach(1001, "protocol257"), 1);
    // A device reporting protocol 257 refuses even valid pulse settings, while the default device,
    // with 258, accepts them.
    EXPECT_EQ(SPSetTriggerPulse(Open(1001), 10, 20, 3, 1), 0);
}

TEST_F(SpectrometerApi, ProfilesReachTheProgramsOtherPaths)
{
    struct Case {
        const char* profile;
        const char* model;
        const char* firmware;
        int protocol;
        int adcBits;
        bool opticalTexts;
        bool nonlinearity;
        int timeRangeResult;
    };
    // Each profile changes what the device reports. A profile with no time range makes
    // SPGetIntegrateTimeRange give 0, yet SPConfig still accepts 4000 µs.
    const Case cases[] = {
        {"default", "SIM-2048", "2.1.2021", 258, 16, true, true, 1},
        {"legacy3", "SIM-2048L", "7.3.2015", 1, 16, false, true, 1},
        {"legacy5", "SIM-QLM-4602", "7.3.2015", 1, 16, false, true, 1},
        {"protocol257", "SIM-2048", "2.1.2021", 257, 16, false, true, 1},
        {"badfirmware", "SIM-2048", "V2021", 1, 16, false, true, 1},
        {"adc12", "SIM-2048-12", "2.1.2021", 258, 12, true, false, 1},
        {"adc18", "SIM-2048-18", "2.1.2021", 258, 18, true, false, 1},
        {"nononlinear", "SIM-2048", "2.1.2021", 258, 16, true, false, 1},
        {"notimerange", "SIM-2048", "2.1.2021", 258, 16, true, true, 0},
    };
    // Each profile gets its own id from 2001 and is detached after its checks. Without the detach,
    // the nine profile devices plus 3001 would fill the ten places, and attaching 3002 would fail.
    int id = 2001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        ASSERT_EQ(SPSimAttach(id, c.profile), 1);
        const SP_HANDLE h = Open(id++);
        EXPECT_EQ(Text(SPGetDeviceModelName, h), c.model);
        EXPECT_EQ(Text(SPGetFirmWareVer, h), c.firmware);
        EXPECT_EQ(SPGetComProtocol(h), c.protocol);
        EXPECT_EQ(SPGetADDigits(h), c.adcBits);
        int result = -5;
        (void)Text(SPGetGratting, h, &result);
        EXPECT_EQ(result != 0, c.opticalTexts);
        double nl[SP_NL_BUFFER_SIZE];
        int count = 0;
        EXPECT_EQ(SPReadNLCalData(h, nl, &count) != 0, c.nonlinearity);
        int minUs = -1, maxUs = -1;
        EXPECT_EQ(SPGetIntegrateTimeRange(h, &minUs, &maxUs), c.timeRangeResult);
        EXPECT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), 1) << "configurable without a reported range";
        SPSimDetach(id - 1);
    }

    ASSERT_EQ(SPSimAttach(3001, "serialcrlf"), 1);
    // The serial number comes back with its CR LF as the device gives it, not trimmed.
    EXPECT_EQ(Text(SPGetSN, Open(3001)), "SIMU00003001\r\n");
    ASSERT_EQ(SPSimAttach(3002, "infofail"), 1);
    const SP_HANDLE failing = Open(3002);
    // With "infofail" the model name still reads, but the serial number read fails.
    EXPECT_EQ(Text(SPGetDeviceModelName, failing), "SIM-2048");
    EXPECT_EQ(Text(SPGetSN, failing), "<failed>");
}

TEST_F(SpectrometerApi, SimulatedDeviceTakesANewProfileAtTheNextConnect)
{
    const SP_HANDLE before = Open();
    // The new profile affects only later connections. The handle already open keeps its device and
    // protocol 258, the next Open gets the legacy5 model, and an unknown profile name is refused.
    ASSERT_EQ(SPSimSetSetting("Profile", "legacy5"), 1);
    EXPECT_EQ(SPGetComProtocol(before), 258) << "an open handle keeps its device";
    const SP_HANDLE after = Open();
    EXPECT_EQ(Text(SPGetDeviceModelName, after), "SIM-QLM-4602");
    EXPECT_STREQ(State().profile, "legacy5");
    EXPECT_EQ(SPSimSetSetting("Profile", "nonsense"), 0);
}
