/*
 * Exercises CSpectrometer against the simulated device library. Each test drives a connect,
 * description read, configure, scan read, presence check or disconnect, then compares the library
 * calls in the simulator's trace with the exact sequence expected. The fixture injects a sleeper
 * that does not wait; it records each requested pause together with the trace length at that
 * moment, so a test can see where in the call sequence the pause fell. Tests that need another
 * device profile reset the simulator, put it on the virtual clock and build their own
 * CSpectrometer with a local log sink. Two tests use a second thread: one checks that a close ends
 * a pending read, the other that simultaneous presence checks close the handle once.
 */
#include "core/spectrometer.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "device_test_support.h"
#include "library_answers.h"

namespace {

using std::chrono::milliseconds;

// One requested pause. traceSize places it between two traced calls: a value of 3 means it came
// after the third traced call and before the fourth.
struct Pause {
  milliseconds duration;
  int traceSize;  // calls traced when the pause began
};

// Members are built in declaration order, so m_log and m_pauses exist before m_spectrometer
// receives references to them. Moving m_spectrometer above them would hand it members that are not
// yet constructed.
class SpectrometerTest : public DeviceLibraryTest {
 protected:
  CSpectrometer::Sleeper RecordingSleeper() {
    // The sleeper only appends the duration and the current trace length, so disconnects in these
    // tests cost no real time.
    return [this](milliseconds pause) { m_pauses.push_back({pause, TraceSize()}); };
  }

  // Calls traced after the first `from`.
  static std::vector<TracedCall> CallsFrom(int from) {
    std::vector<TracedCall> calls = TracedCalls();
    // The min clamps `from`, so a start beyond the trace gives an empty list instead of erasing
    // past end().
    calls.erase(calls.begin(), calls.begin() + std::min<size_t>(static_cast<size_t>(from), calls.size()));
    return calls;
  }

  // Traced argument text shows handles in decimal, so expected calls are built from this string.
  static std::string H(SP_HANDLE handle) { return std::to_string(handle); }

  CRecordingLogSink m_log;
  std::vector<Pause> m_pauses;
  CSpectrometer m_spectrometer{m_log, RecordingSleeper()};
};

// The description calls of a connect, in order, after SPConnect and SPSetState(h, 2).
std::vector<TracedCall> DescriptionCalls(SP_HANDLE handle, bool opticalTexts) {
  const std::string h = std::to_string(handle);
  // The whole sequence is compared in the tests, so adding, dropping or reordering a query in the
  // connect breaks them.
  std::vector<TracedCall> calls = {
      {"SPGetDeviceModelName", h}, {"SPGetSN", h},       {"SPReadCalData", h},
      {"SPGetFirmWareVer", h},     {"SPGetCCDInfo", h},  {"SPGetWaveLengthRange", h},
      {"SPGetResolution", h},      {"SPGetSlit", h},     {"SPGetIntegrateTimeRange", h},
      {"SPGetComProtocol", h},     {"SPGetADDigits", h},
  };
  // Grating, lens and filter texts are queried only for profiles that have them; in
  // ConnectReadsTheDescriptionInOrder that is only the default profile.
  if (opticalTexts) {
    calls.push_back({"SPGetGratting", h});
    calls.push_back({"SPGetLens", h});
    calls.push_back({"SPGetFilter", h});
  }
  return calls;
}

// A fresh object has no handle and id 0, boxcar 1, integration time 4000, trigger mode 17 and
// average 1. The four pulse settings are checked through a sum of zero.
TEST_F(SpectrometerTest, StartsIdleWithTheConstructionValues) {
  EXPECT_EQ(m_spectrometer.GetState(), DeviceState::Idle);
  EXPECT_EQ(m_spectrometer.GetHandle(), 0u);
  EXPECT_EQ(m_spectrometer.GetDeviceId(), 0);
  EXPECT_EQ(m_spectrometer.GetBoxcar(), 1);
  EXPECT_EQ(m_spectrometer.GetIntegrationTime(), 4000);
  EXPECT_EQ(m_spectrometer.GetTriggerMode(), 17);
  EXPECT_EQ(m_spectrometer.GetAverage(), 1);
  EXPECT_EQ(m_spectrometer.GetPulseHigh() + m_spectrometer.GetPulseLow() + m_spectrometer.GetPulseCount() +
                m_spectrometer.GetPulseFlag(),
            0);
}

// Protocols 2 and 258 count as new firmware whatever the text, even V2021, and log nothing. With
// protocol 0 or 1 the text decides: 8.1.2015, 1.1.2016 and 8..2015 are new, while 7.3.2015,
// 7.3.2014, 9.0.2014 and x.y.z are old. Texts such as 7.3, .3.2015, V2021 or an empty string log
// one line at level -1 and count as old.
TEST_F(SpectrometerTest, IsOldFirmwareByTextAndProtocol) {
  struct Case {
    const wchar_t* firmware;
    std::uint16_t protocol;
    bool old;
    bool logged;
  };
  const Case cases[] = {
      {L"7.3.2015", 1, true, false},    {L"8.1.2015", 1, false, false}, {L"1.1.2016", 0, false, false},
      {L"7.3.2014", 0, true, false},    {L"9.0.2014", 1, true, false},  {L"7.3.2015", 2, false, false},
      {L"7.3.2015", 258, false, false}, {L"V2021", 258, false, false},  {L"7.3", 1, true, true},
      {L".3.2015", 1, true, true},      {L"V2021", 1, true, true},      {L"", 0, true, true},
      {L"8..2015", 1, false, false},    {L"x.y.z", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::string(c.firmware, c.firmware + wcslen(c.firmware)) << " / "
                                      << c.protocol);
    CRecordingLogSink log;
    // A fresh sink and object per case keep one case's log lines out of the next case.
    const CSpectrometer spectrometer(log);
    EXPECT_EQ(spectrometer.IsOldFirmware(c.firmware, c.protocol), c.old);
    if (c.logged) {
      EXPECT_EQ(log.Lines(),
                std::vector<std::wstring>{L"Invalid Firmware version. " + std::wstring(c.firmware) + L" ."});
      EXPECT_EQ(log.Levels(), std::vector<int>{-1});
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

// The profile fixes the intensity scale: 1 for default and protocol257, 3 or 5 for the legacy
// profiles. badfirmware keeps scale 3 and logs one firmware line, but the connect still succeeds.
TEST_F(SpectrometerTest, ConnectReadsTheDescriptionInOrder) {
  struct Case {
    const char* profile;
    bool opticalTexts;
    int intensityScale;
    bool firmwareLogged;
  };
  const Case cases[] = {
      {"default", true, 1, false},  {"protocol257", false, 1, false}, {"legacy3", false, 3, false},
      {"legacy5", false, 5, false}, {"badfirmware", false, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    SPSimReset();
    SPSimSetRealtime(0);
    ASSERT_EQ(SPSimSetSetting("Profile", c.profile), 1);
    CRecordingLogSink log;
    // This sleeper ignores its argument, so no pause waits.
    CSpectrometer spectrometer(log, [](milliseconds) {});

    const SP_HANDLE handle = spectrometer.Connect(SIMULATED_DEVICE_ID);
    ASSERT_NE(handle, 0u);

    // The connect opens the simulated id, which traces as 9999. It then sets state 2 on the new
    // handle before any description query.
    std::vector<TracedCall> expected = {{"SPConnect", "9999"}, {"SPSetState", H(handle) + ", 2"}};
    for (const TracedCall& call : DescriptionCalls(handle, c.opticalTexts)) expected.push_back(call);
    EXPECT_EQ(TracedCalls(), expected);

    EXPECT_EQ(spectrometer.GetHandle(), handle);
    EXPECT_EQ(spectrometer.GetState(), DeviceState::Connected);
    EXPECT_EQ(spectrometer.GetDeviceId(), SIMULATED_DEVICE_ID);
    EXPECT_EQ(SimDeviceState(SIMULATED_DEVICE_ID).state, 2);
    const DeviceInfo& info = spectrometer.GetInfo();
    EXPECT_EQ(info.m_nId, SIMULATED_DEVICE_ID);
    EXPECT_EQ(info.m_nIntensityScale, c.intensityScale);
    // A grating text is present exactly when the optical texts were read.
    EXPECT_EQ(info.m_strGrating.empty(), !c.opticalTexts);
    EXPECT_EQ(log.Lines().size(), c.firmwareLogged ? 1u : 0u);
  }
}

// The default profile fills every field. The pixel count (2048) differs from the first detector
// figure (2060), and all calibration coefficients are nonzero.
TEST_F(SpectrometerTest, DescriptionOfTheDefaultDevice) {
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  const DeviceInfo& info = m_spectrometer.GetInfo();
  EXPECT_EQ(info.m_strModel, L"SIM-2048");
  EXPECT_EQ(info.m_strSN, L"SIMU00009999");
  EXPECT_EQ(info.m_strFirmware, L"2.1.2021");
  EXPECT_EQ(info.m_strCalDate, L"2021-03-15");
  EXPECT_EQ(info.m_strResolution, L"Resolution: 1.5 nm");
  EXPECT_EQ(info.m_strSlit, L"Slit: 25 um");
  EXPECT_FALSE(info.m_strLens.empty());
  EXPECT_FALSE(info.m_strFilter.empty());
  EXPECT_EQ(info.m_anCcdInfo, (std::array<int, 3>{2060, 12, 0}));
  EXPECT_EQ(info.PixelCount(), 2048);
  EXPECT_NEAR(info.m_dWaveStart, 200.0, 1e-6);
  EXPECT_NEAR(info.m_dWaveEnd, 1100.0, 1e-6);
  EXPECT_EQ(info.m_nMinIntegrationTime, 10);
  EXPECT_EQ(info.m_nMaxIntegrationTime, 10'000'000);
  EXPECT_EQ(info.m_wComProtocol, 258);
  EXPECT_EQ(info.m_nADBits, 16);
  for (const double c : info.m_adCal) EXPECT_NE(c, 0.0);
}

// An unknown id still tells the library idle (state 1) on handle 0. No pause is requested because
// no handle was opened that needs closing.
TEST_F(SpectrometerTest, FailedConnectTellsTheLibraryIdleWithHandleZero) {
  EXPECT_EQ(m_spectrometer.Connect(1234), 0u);
  EXPECT_EQ(TracedCalls(), (std::vector<TracedCall>{{"SPConnect", "1234"}, {"SPSetState", "0, 1"}}));
  EXPECT_EQ(m_spectrometer.GetState(), DeviceState::Idle);
  EXPECT_EQ(m_spectrometer.GetHandle(), 0u);
  EXPECT_TRUE(m_pauses.empty());
}

TEST_F(SpectrometerTest, DisconnectPausesBetweenIdleAndClose) {
  const SP_HANDLE handle = m_spectrometer.Connect(SIMULATED_DEVICE_ID);
  ASSERT_NE(handle, 0u);
  const int before = TraceSize();

  m_spectrometer.Disconnect();
  // Disconnect sets state 1 on the handle, pauses 500 ms, then closes it; the handle is 0
  // afterwards.
  EXPECT_EQ(CallsFrom(before), (std::vector<TracedCall>{{"SPSetState", H(handle) + ", 1"}, {"SPClose", H(handle)}}));
  ASSERT_EQ(m_pauses.size(), 1u);
  EXPECT_EQ(m_pauses[0].duration, milliseconds(500));
  EXPECT_EQ(m_pauses[0].traceSize, before + 1);  // after the state call, before the close
  EXPECT_EQ(m_spectrometer.GetState(), DeviceState::Idle);
  EXPECT_EQ(m_spectrometer.GetHandle(), 0u);
  EXPECT_EQ(SimDeviceState(SIMULATED_DEVICE_ID).openHandles, 0);

  // A second close closes nothing twice.
  const int second = TraceSize();
  m_spectrometer.Disconnect();
  // On an idle connection Disconnect still sends SPSetState(0, 1) but no SPClose.
  EXPECT_EQ(CallsFrom(second), (std::vector<TracedCall>{{"SPSetState", "0, 1"}}));
  // The idle disconnect still requests its pause.
  EXPECT_EQ(m_pauses.size(), 2u);
}

// A second connect on the same device gives a new handle. The earlier handle is closed first,
// which costs one pause and leaves a single open handle in the simulator.
TEST_F(SpectrometerTest, ConnectWhileConnectedClosesTheEarlierHandle) {
  const SP_HANDLE first = m_spectrometer.Connect(SIMULATED_DEVICE_ID);
  const SP_HANDLE second = m_spectrometer.Connect(SIMULATED_DEVICE_ID);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(SimDeviceState(SIMULATED_DEVICE_ID).openHandles, 1);
  EXPECT_EQ(m_pauses.size(), 1u);
}

// A pixel count outside 1 to 3700, or a description that fails, refuses the device. It is closed
// the way Disconnect closes it and one line is logged.
TEST_F(SpectrometerTest, DeviceOutsideThePixelRangeOrNotDescribedIsRefused) {
  struct Case {
    const char* profile;
    std::wstring line;
  };
  const Case cases[] = {
      {"pixels3800", L"Pixel count 3800 of device 9999 is outside 1-3700, device closed."},
      // The description stops at the serial number.
      {"infofail", L"Description of device 9999 could not be read, device closed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    SPSimReset();
    SPSimSetRealtime(0);
    ASSERT_EQ(SPSimSetSetting("Profile", c.profile), 1);
    CRecordingLogSink log;
    std::vector<Pause> pauses;
    CSpectrometer spectrometer(log, [&](milliseconds pause) { pauses.push_back({pause, TraceSize()}); });

    EXPECT_EQ(spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
    const std::vector<TracedCall> calls = TracedCalls();
    ASSERT_GE(calls.size(), 2u);
    // The connect returns 0 and the handle is already reset, so the opened handle is taken from
    // the result of the first traced call, SPConnect.
    const SP_HANDLE handle = static_cast<SP_HANDLE>(TraceEntries()[0].result);
    EXPECT_EQ(calls[calls.size() - 2], (TracedCall{"SPSetState", H(handle) + ", 1"}));
    EXPECT_EQ(calls.back(), (TracedCall{"SPClose", H(handle)}));
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_EQ(spectrometer.GetState(), DeviceState::Idle);
    EXPECT_EQ(spectrometer.GetHandle(), 0u);
    EXPECT_EQ(SimDeviceState(SIMULATED_DEVICE_ID).openHandles, 0);
    EXPECT_EQ(log.Lines(), std::vector<std::wstring>{c.line});
    // After a refusal the info keeps only the device id; the model and pixel count are empty.
    EXPECT_EQ(spectrometer.GetInfo().m_nId, SIMULATED_DEVICE_ID);
    EXPECT_TRUE(spectrometer.GetInfo().m_strModel.empty());
    EXPECT_EQ(spectrometer.GetInfo().PixelCount(), 0);
  }
}

TEST_F(SpectrometerTest, DescriptionFailuresStopTheReadWhereTheyHappen) {
  // The slit fails: a connect is refused and closes the device again.
  ASSERT_EQ(SPSimFailNext("SPGetSlit", 1), 1);
  EXPECT_EQ(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  EXPECT_EQ(m_spectrometer.GetState(), DeviceState::Idle);
  EXPECT_EQ(SimDeviceState(SIMULATED_DEVICE_ID).openHandles, 0);
  EXPECT_EQ(m_log.Lines(), std::vector<std::wstring>{L"Description of device 9999 could not be read, device closed."});

  // Read on its own, what came before the failure is kept and the rest is not read.
  const SP_HANDLE handle = m_spectrometer.Connect(SIMULATED_DEVICE_ID);
  ASSERT_NE(handle, 0u);
  DeviceInfo info;
  ASSERT_EQ(SPSimFailNext("SPGetSlit", 1), 1);
  // ReadDeviceInfo is called directly here. Its third argument is the connection whose state
  // allows or blocks the read.
  EXPECT_FALSE(m_spectrometer.ReadDeviceInfo(handle, info, m_spectrometer));
  // Fields read before the slit, such as the resolution, are filled. The slit and every later
  // field keep their defaults: protocol 0 and intensity scale 1.
  EXPECT_EQ(info.m_strResolution, L"Resolution: 1.5 nm");
  EXPECT_TRUE(info.m_strSlit.empty());
  EXPECT_EQ(info.m_wComProtocol, 0);
  EXPECT_EQ(info.m_nIntensityScale, 1);
  // SPGetSlit is the last traced call, so nothing is queried after the failure.
  EXPECT_EQ(TracedCalls().back(), (TracedCall{"SPGetSlit", H(handle)}));

  // A missing time range leaves the limits and the read goes on; a read on an idle connection
  // reads nothing.
  DeviceInfo entry;
  // A non-default minimum shows that a failed time range leaves both limits untouched. The read
  // still goes on to the filter text and returns true.
  entry.m_nMinIntegrationTime = 7;
  ASSERT_EQ(SPSimFailNext("SPGetIntegrateTimeRange", 1), 1);
  EXPECT_TRUE(m_spectrometer.ReadDeviceInfo(handle, entry, m_spectrometer));
  EXPECT_EQ(entry.m_nMinIntegrationTime, 7);
  EXPECT_FALSE(entry.m_strFilter.empty());

  // `idle` was never connected. Passing it, or passing handle 0, makes the read return false
  // before any library call, as the unchanged trace length shows.
  const CSpectrometer idle(m_log);
  const int before = TraceSize();
  DeviceInfo untouched;
  EXPECT_FALSE(m_spectrometer.ReadDeviceInfo(handle, untouched, idle));
  EXPECT_FALSE(m_spectrometer.ReadDeviceInfo(0, untouched, m_spectrometer));
  EXPECT_EQ(TraceSize(), before);
}

// A reconnect describes the new device from scratch: when its read stops early nothing of the
// device before it (serial number, detector figures, intensity factor) is taken for the new one.
TEST_F(SpectrometerTest, ReconnectStartsFromAFreshDescription) {
  // Device 1001 uses legacy5 (scale 5). Device 1002 has no profile argument, and its description
  // gives scale 1 and protocol 258.
  ASSERT_EQ(SPSimAttach(1001, "legacy5"), 1);
  ASSERT_EQ(SPSimAttach(1002, nullptr), 1);
  ASSERT_NE(m_spectrometer.Connect(1001), 0u);
  ASSERT_EQ(m_spectrometer.GetInfo().m_nIntensityScale, 5);
  ASSERT_EQ(m_spectrometer.GetInfo().m_strSN, L"SIMU00001001");
  m_spectrometer.Disconnect();

  // The serial number of 1002 fails. The info held after the refusal has only the id: even the
  // model, which is queried before the serial, is empty, and the scale is back to 1 instead of
  // 1001's 5.
  ASSERT_EQ(SPSimFailNext("SPGetSN", 1), 1);
  EXPECT_EQ(m_spectrometer.Connect(1002), 0u);
  EXPECT_FALSE(m_spectrometer.IsConnected());
  EXPECT_EQ(SimDeviceState(1002).openHandles, 0);
  EXPECT_EQ(m_log.Lines(), std::vector<std::wstring>{L"Description of device 1002 could not be read, device closed."});
  const DeviceInfo& refused = m_spectrometer.GetInfo();
  EXPECT_EQ(refused.m_nId, 1002);
  EXPECT_TRUE(refused.m_strSN.empty());
  EXPECT_TRUE(refused.m_strModel.empty());
  EXPECT_EQ(refused.PixelCount(), 0);
  EXPECT_EQ(refused.m_nIntensityScale, 1);

  // A successful reconnect to 1002 then reads its own serial, scale and protocol.
  ASSERT_NE(m_spectrometer.Connect(1002), 0u);
  EXPECT_EQ(m_spectrometer.GetInfo().m_strSN, L"SIMU00001002");
  EXPECT_EQ(m_spectrometer.GetInfo().m_nIntensityScale, 1);
  EXPECT_EQ(m_spectrometer.GetInfo().m_wComProtocol, 258);
}

TEST_F(SpectrometerTest, SerialNumberKeepsItsTrailingLineEnd) {
  ASSERT_EQ(SPSimSetSetting("Profile", "serialcrlf"), 1);
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  // The serial number is stored as the library returns it; nothing trims the CR LF.
  EXPECT_TRUE(m_spectrometer.GetInfo().m_strSN.ends_with(L"\r\n"));
}

TEST_F(SpectrometerTest, SimulatedDeviceIsPresentWithoutAskingTheLibrary) {
  // For the simulated device id the presence check answers true without any library call, as the
  // cleared trace stays empty.
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  SPSimClearTrace();
  EXPECT_TRUE(m_spectrometer.CheckPresent());
  EXPECT_EQ(TraceSize(), 0);
  EXPECT_TRUE(m_spectrometer.IsConnected());
}

// Once the connected device has been detached, the presence check lists the devices, closes the
// handle the way Disconnect does, and then also sets idle on handle 0.
TEST_F(SpectrometerTest, VanishedDeviceIsClosedByThePresenceCheck) {
  struct Case {
    const char* name;
    bool otherStaysAttached;
  };
  const Case cases[] = {{"no device left", false}, {"another device left", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
    if (c.otherStaysAttached) {
      ASSERT_EQ(SPSimAttach(1002, nullptr), 1);
    }
    CRecordingLogSink log;
    std::vector<Pause> pauses;
    CSpectrometer spectrometer(log, [&](milliseconds pause) { pauses.push_back({pause, TraceSize()}); });
    const SP_HANDLE handle = spectrometer.Connect(1001);
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(spectrometer.CheckPresent());
    EXPECT_TRUE(spectrometer.IsConnected());

    ASSERT_EQ(SPSimDetach(1001), 1);
    SPSimClearTrace();
    EXPECT_FALSE(spectrometer.CheckPresent());
    EXPECT_EQ(TracedCalls(), (std::vector<TracedCall>{{"SPGetAllDevices", ""},
                                                      {"SPSetState", H(handle) + ", 1"},
                                                      {"SPClose", H(handle)},
                                                      {"SPSetState", "0, 1"}}));
    ASSERT_EQ(pauses.size(), 1u);
    // A trace length of 2 places the pause after SPGetAllDevices and the SPSetState on the handle,
    // and before SPClose.
    EXPECT_EQ(pauses[0].traceSize, 2);
    EXPECT_EQ(spectrometer.GetState(), DeviceState::Idle);
    EXPECT_EQ(spectrometer.GetHandle(), 0u);
    // The removal line is logged only when no device is attached at all. If another device stays
    // attached, the close is silent.
    if (c.otherStaysAttached) {
      EXPECT_TRUE(log.Lines().empty());
    } else {
      EXPECT_EQ(log.Lines(),
                std::vector<std::wstring>{L"***************************************sp removed ,do close,41"});
    }
  }
}

TEST_F(SpectrometerTest, PresenceCheckWithoutAnyDeviceLogsEveryTime) {
  // With nothing connected, each check lists the devices, sets idle on handle 0 and logs a line.
  // No pause is requested, since there is no handle to close.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(m_spectrometer.CheckPresent());
  EXPECT_EQ(m_log.Lines().size(), 2u);
  EXPECT_EQ(TracedCalls(),
            (std::vector<TracedCall>{
                {"SPGetAllDevices", ""}, {"SPSetState", "0, 1"}, {"SPGetAllDevices", ""}, {"SPSetState", "0, 1"}}));
  EXPECT_TRUE(m_pauses.empty());
}

// Only a library answer of exactly 1 stores the new integration time and trigger mode. Forced
// answers 2, -1 and 0 all leave the stored pair at 20000 and 18.
TEST_F(SpectrometerTest, ConfigureStoresOnlyAnAnswerOfExactlyOne) {
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  ASSERT_TRUE(m_spectrometer.Configure(20000, 18));
  EXPECT_EQ(m_spectrometer.GetIntegrationTime(), 20000);
  EXPECT_EQ(m_spectrometer.GetTriggerMode(), 18);
  EXPECT_EQ(SimDeviceState(SIMULATED_DEVICE_ID).integrationTimeUs, 20000);

  for (const int answer : {2, -1, 0}) {
    SCOPED_TRACE(answer);
    CScopedConfigAnswer forced(answer);
    EXPECT_FALSE(m_spectrometer.Configure(8000, 21));
    EXPECT_EQ(m_spectrometer.GetIntegrationTime(), 20000);
    EXPECT_EQ(m_spectrometer.GetTriggerMode(), 18);
  }
  // The library's own answers: 0 for a time below the device minimum, -1 for a handle closed
  // behind the connection's back.
  EXPECT_FALSE(m_spectrometer.Configure(5, 17));
  // Closing the handle straight through the library leaves the connection with a stale handle. Its
  // next configure traces the result -1, and the stored values stay.
  ASSERT_EQ(SPClose(m_spectrometer.GetHandle()), 1);
  SPSimClearTrace();
  EXPECT_FALSE(m_spectrometer.Configure(8000, 17));
  EXPECT_EQ(TraceEntries().at(0).result, -1.0);
  EXPECT_EQ(m_spectrometer.GetIntegrationTime(), 20000);
  EXPECT_EQ(m_spectrometer.GetTriggerMode(), 18);
}

TEST_F(SpectrometerTest, ConfigureWithoutHandleAsksNothing) {
  // Without a handle, Configure and SetBoxcar return false and touch neither the library nor the
  // stored values.
  EXPECT_FALSE(m_spectrometer.Configure(8000, 17));
  EXPECT_FALSE(m_spectrometer.SetBoxcar(3));
  EXPECT_EQ(TraceSize(), 0);
  EXPECT_EQ(m_spectrometer.GetIntegrationTime(), 4000);
  EXPECT_EQ(m_spectrometer.GetBoxcar(), 1);
}

TEST_F(SpectrometerTest, SetBoxcarReturnsTheDevicesAnswer) {
  const SP_HANDLE handle = m_spectrometer.Connect(SIMULATED_DEVICE_ID);
  ASSERT_NE(handle, 0u);
  SPSimClearTrace();
  EXPECT_TRUE(m_spectrometer.SetBoxcar(5));
  // SetBoxcar sends a full SPConfig with the stored integration time and trigger mode around the
  // new boxcar: 4000, 5, 17.
  EXPECT_EQ(TracedCalls(), (std::vector<TracedCall>{{"SPConfig", H(handle) + ", 4000, 5, 17"}}));
  EXPECT_EQ(m_spectrometer.GetBoxcar(), 5);
  EXPECT_FALSE(m_spectrometer.SetBoxcar(1001));  // above the device's largest boxcar
  EXPECT_EQ(m_spectrometer.GetBoxcar(), 5);
  {
    CScopedConfigAnswer forced(2);
    // A forced answer other than 1 refuses the boxcar too, and the stored 5 stays.
    EXPECT_FALSE(m_spectrometer.SetBoxcar(7));
  }
  EXPECT_EQ(m_spectrometer.GetBoxcar(), 5);
}

TEST_F(SpectrometerTest, TriggerPulseOutsideTheLibraryRangeIsRefusedUnsent) {
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  // High and low must lie in 1 to 65535 and the count in 1 to 255. Values outside these ranges are
  // refused before anything is sent, and all four stored pulse settings, including the flag, keep
  // the last accepted values.
  ASSERT_TRUE(m_spectrometer.SetTriggerPulse(10, 20, 3, 1));
  struct Case {
    int high, low, count;
  };
  const Case refused[] = {{0, 10, 1},  {65536, 10, 1}, {10, 0, 1}, {10, 65536, 1},
                          {10, 10, 0}, {10, 10, 256},  {-1, 10, 1}};
  SPSimClearTrace();
  for (const Case& c : refused) {
    SCOPED_TRACE(::testing::Message() << c.high << ", " << c.low << ", " << c.count);
    EXPECT_FALSE(m_spectrometer.SetTriggerPulse(c.high, c.low, c.count, 1));
  }
  EXPECT_EQ(TraceSize(), 0);
  EXPECT_EQ(m_spectrometer.GetPulseHigh(), 10);
  EXPECT_EQ(m_spectrometer.GetPulseLow(), 20);
  EXPECT_EQ(m_spectrometer.GetPulseCount(), 3);
  EXPECT_EQ(m_spectrometer.GetPulseFlag(), 1);

  // The largest values pass.
  EXPECT_TRUE(m_spectrometer.SetTriggerPulse(65535, 65535, 255, 0));
  const SPSimDeviceState device = SimDeviceState(SIMULATED_DEVICE_ID);
  EXPECT_EQ(device.pulseHighMs, 65535);
  EXPECT_EQ(device.pulseCount, 255);
  EXPECT_EQ(m_spectrometer.GetPulseFlag(), 0);
}

TEST_F(SpectrometerTest, TriggerPulseRefusedByTheDeviceStoresNothing) {
  // Under protocol257 the device refuses the pulse, and the stored settings stay at their zero
  // defaults.
  ASSERT_EQ(SPSimSetSetting("Profile", "protocol257"), 1);
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  EXPECT_FALSE(m_spectrometer.SetTriggerPulse(10, 10, 1, 1));
  EXPECT_EQ(m_spectrometer.GetPulseHigh(), 0);
  EXPECT_EQ(m_spectrometer.GetPulseCount(), 0);
}

TEST_F(SpectrometerTest, ReadCalibrationGivesCoefficientsAndDate) {
  std::array<double, 4> c = {-1, -1, -1, -1};
  std::wstring date = L"unchanged";
  // Before a connect, ReadCalibration returns false and leaves both outputs untouched. After a
  // connect it copies the simulator's four coefficients and its date text.
  EXPECT_FALSE(m_spectrometer.ReadCalibration(c, date));
  EXPECT_EQ(date, L"unchanged");
  EXPECT_EQ(c[0], -1.0);

  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  ASSERT_TRUE(m_spectrometer.ReadCalibration(c, date));
  EXPECT_EQ(date, L"2021-03-15");
  const SPSimDeviceState device = SimDeviceState(SIMULATED_DEVICE_ID);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], device.calibration[i]);
}

TEST_F(SpectrometerTest, ReadScanOnlyWhileConnected) {
  std::vector<double> buffer(SCAN_BUFFER_VALUES);
  const std::span<double, SCAN_BUFFER_VALUES> scan(buffer.data(), SCAN_BUFFER_VALUES);
  // ReadScan returns the number of pixels read, 2048 here. When not connected, including after a
  // disconnect, it returns 0 without calling the library.
  EXPECT_EQ(m_spectrometer.ReadScan(scan), 0);
  EXPECT_EQ(TraceSize(), 0);

  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  EXPECT_EQ(m_spectrometer.ReadScan(scan), 2048);
  EXPECT_GT(buffer[1000], 1000.0);

  m_spectrometer.Disconnect();
  SPSimClearTrace();
  EXPECT_EQ(m_spectrometer.ReadScan(scan), 0);
  EXPECT_EQ(TraceSize(), 0);
}

// A close from the user-interface thread while the acquisition thread waits in a long read: the
// read ends at once with nothing, and no lock is held across it. Runs on the real clock, since a
// read on the virtual clock never waits.
TEST_F(SpectrometerTest, CloseFromAnotherThreadEndsAPendingRead) {
  SPSimSetRealtime(1);
  ASSERT_NE(m_spectrometer.Connect(SIMULATED_DEVICE_ID), 0u);
  // A 10 s exposure keeps the read blocked long enough for the close to arrive while the read is
  // still pending.
  constexpr int kLongExposureUs = 10'000'000;
  ASSERT_TRUE(m_spectrometer.Configure(kLongExposureUs, 17));

  std::atomic<int> count{-1};
  std::thread reader([&] {
    std::vector<double> buffer(SCAN_BUFFER_VALUES);
    count.store(m_spectrometer.ReadScan(std::span<double, SCAN_BUFFER_VALUES>(buffer.data(), SCAN_BUFFER_VALUES)));
  });
  // Wait until the read is pending in the library.
  const auto readIsPending = [] {
    for (const SPSimTraceEntry& entry : TraceEntries()) {
      // A trace entry with durationUs of -1 is a call that has started and not yet returned.
      if (std::string(entry.function) == "SPReadDoubleCCD" && entry.durationUs == -1) return true;
    }
    return false;
  };
  while (!readIsPending()) std::this_thread::sleep_for(milliseconds(1));

  m_spectrometer.Disconnect();  // through the recording sleeper: no real pause
  reader.join();

  // The aborted read returns 0, the device served no scan, and every traced read ended before the
  // exposure time.
  EXPECT_EQ(count.load(), 0);
  const SPSimDeviceState device = SimDeviceState(SIMULATED_DEVICE_ID);
  EXPECT_EQ(device.scansServed, 0);
  for (const SPSimTraceEntry& entry : TraceEntries()) {
    if (std::string(entry.function) == "SPReadDoubleCCD") {
      EXPECT_LT(entry.durationUs, kLongExposureUs);
    }
  }
}

// The presence check and the close run on both threads at once; they never close twice.
TEST_F(SpectrometerTest, ConcurrentPresenceChecksCloseOnce) {
  // Both threads check a detached device at once. Exactly one SPClose is traced, the handle ends
  // as 0, and each check logs a line, two in all.
  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  const SP_HANDLE handle = m_spectrometer.Connect(1001);
  ASSERT_NE(handle, 0u);
  ASSERT_EQ(SPSimDetach(1001), 1);
  SPSimClearTrace();

  std::thread other([&] { static_cast<void>(m_spectrometer.CheckPresent()); });
  static_cast<void>(m_spectrometer.CheckPresent());
  other.join();

  int closes = 0;
  for (const TracedCall& call : TracedCalls()) closes += call.function == "SPClose" ? 1 : 0;
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(m_spectrometer.GetHandle(), 0u);
  EXPECT_EQ(m_log.Lines().size(), 2u);
}

}  // namespace
