/*
 * Drives CDeviceManagerModel against the simulated spectrometer library. The model lists devices
 * by probing each one (open, read the description, close), refreshes the list and the connection
 * on timer ticks, and connects by itself when a single device is listed and auto-connect is on.
 * Connecting hands the wavelength grid, nonlinearity coefficients and intensity factor to a
 * CSpectrumStore. The fixture owns that store, a recording log and the acquisition settings the
 * model reads through a callback. Its pause callback records each pause and moves a virtual clock
 * on. Tests check the listing, the connection, the store, the log lines and the library's traced
 * calls.
 */
#include "core/device_manager_model.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/device_list_texts.h"
#include "core/spectrum_slot.h"
#include "core/spectrum_store.h"
#include "device_test_support.h"
#include "library_answers.h"

namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr int kSim = SIMULATED_DEVICE_ID;

// The model driven as its window drives it: the first listing once, 200 ms after creation, then a
// tick every 1000 ms, on a virtual clock that every pause the model asks for moves on (a pause
// blocks the user-interface thread, so a timer due meanwhile fires when it ends).
class DeviceManagerModelTest : public DeviceLibraryTest {
 protected:
  // Fires the timers due by until, earliest first. In the simulator-only test, for example, the
  // listing at 200 ms pauses 500 ms, which moves now to 700 ms, and the tick due at 1000 ms then
  // connects.
  void RunTimersUntil(milliseconds until) {
    for (;;) {
      const milliseconds due = m_bListed ? m_nextTick : CDeviceManagerModel::kFirstListingDelay;
      if (due > until) break;
      // A pause may already have moved the clock past the due time, so the clock never goes back.
      m_now = std::max(m_now, due);
      if (!m_bListed) {
        m_bListed = true;
        m_model.OnFirstListing();
      } else {
        m_nextTick += CDeviceManagerModel::kTickPeriod;
        m_model.OnTick();
      }
      // Records only the first moment a connection is seen.
      if (!m_connectedAt && m_model.Connection().IsConnected()) m_connectedAt = m_now;
    }
    m_now = std::max(m_now, until);
  }

  std::vector<int> ListedIds() const {
    std::vector<int> ids;
    for (const DeviceInfo& entry : m_model.Devices()) ids.push_back(entry.m_nId);
    return ids;
  }
  std::vector<DeviceState> ListedStates() const {
    std::vector<DeviceState> states;
    for (const DeviceInfo& entry : m_model.Devices()) states.push_back(entry.m_nState);
    return states;
  }
  std::vector<double> StoreGrid() const {
    std::vector<double> x(MAX_SPECTRUM_POINTS);
    int count = 0;
    // Copies only the wavelengths (nullptr for the values); count returns how many there are.
    EXPECT_TRUE(m_store.SnapshotCurrent(x.data(), nullptr, count));
    x.resize(static_cast<size_t>(count));
    return x;
  }
  // Counts, by name, the library calls traced since the last clear.
  static int CallsOf(const std::string& function) {
    const std::vector<TracedCall> calls = TracedCalls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const TracedCall& call) { return call.function == function; }));
  }
  // Selects the row of a device by its id.
  void Select(int deviceId) {
    const std::vector<int> ids = ListedIds();
    const auto it = std::find(ids.begin(), ids.end(), deviceId);
    ASSERT_NE(it, ids.end()) << deviceId;
    // A row index is the entry's position in Devices().
    m_model.SelectRow(static_cast<size_t>(it - ids.begin()));
  }

  CRecordingLogSink m_log;
  CSpectrumStore m_store{m_log};
  AcquisitionSettings m_settings{};
  std::vector<milliseconds> m_pauses;
  milliseconds m_now{0};
  milliseconds m_nextTick = CDeviceManagerModel::kTickPeriod;
  bool m_bListed = false;
  std::optional<milliseconds> m_connectedAt;
  // Declared last, so the store, log and settings exist before the model is built. The settings
  // callback returns m_settings as it is at each call, so a test can change it between connects.
  CDeviceManagerModel m_model{m_store, m_log, [this] { return m_settings; },
                              [this](milliseconds pause) {
                                m_pauses.push_back(pause);
                                m_now += pause;
                              }};
};

TEST_F(DeviceManagerModelTest, SimulatorAloneIsProbedOnceAndConnectedAtTheFirstTick) {
  m_model.SetSimulator(true);
  RunTimersUntil(999ms);
  // Probed once at the first listing: opened, described, closed after its pause.
  EXPECT_EQ(ListedIds(), std::vector<int>{kSim});
  EXPECT_EQ(ListedStates(), std::vector<DeviceState>{DeviceState::Idle});
  // A single pause: the probe's close.
  EXPECT_EQ(m_pauses, std::vector<milliseconds>{500ms});
  EXPECT_EQ(CallsOf("SPConnect"), 1);
  EXPECT_FALSE(m_model.Connection().IsConnected());

  RunTimersUntil(3000ms);
  ASSERT_TRUE(m_connectedAt.has_value());
  EXPECT_EQ(*m_connectedAt, 1000ms);
  // Two SPConnect calls: one for the probe and one for the connection.
  EXPECT_EQ(CallsOf("SPConnect"), 2) << "connected once, not again at later ticks";
  EXPECT_EQ(ListedStates(), std::vector<DeviceState>{DeviceState::Connected});
  EXPECT_EQ(m_model.Connection().GetDeviceId(), kSim);
  EXPECT_EQ(m_model.SelectedRow(), std::optional<size_t>(0));

  // The hand-over: grid (wavelengths only), coefficients, factor.
  const std::vector<double> grid = StoreGrid();
  ASSERT_EQ(grid.size(), 2048u);
  EXPECT_NEAR(grid.front(), 200.0, 1e-6);
  EXPECT_NEAR(grid.back(), 1100.0, 1e-6);
  EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
  // The simulator reports 6 coefficients and an intensity factor of 1.
  EXPECT_EQ(m_store.m_nNonlinearCount, 6);
  EXPECT_EQ(m_store.m_nIntensityScale.load(), 1);

  // The tree shows the connected device.
  const std::vector<std::wstring>& tree = m_model.InfoTreeLines();
  ASSERT_EQ(tree.size(), kFullInfoTreeItems);
  EXPECT_EQ(tree[1], L"  Model: SIM-2048");
  EXPECT_EQ(tree[2], L"  SN: SIMU00009999");
}

TEST_F(DeviceManagerModelTest, FailedAutomaticConnectionIsRetriedAtTheNextTick) {
  m_model.SetSimulator(true);
  RunTimersUntil(999ms);
  // The next SPConnect fails, so the tick at 1000 ms cannot connect.
  ASSERT_EQ(SPSimFailNext("SPConnect", 1), 1);
  RunTimersUntil(1000ms);
  EXPECT_FALSE(m_model.Connection().IsConnected());
  EXPECT_EQ(ListedStates(), std::vector<DeviceState>{DeviceState::Idle});
  RunTimersUntil(2000ms);
  EXPECT_EQ(m_connectedAt, std::optional<milliseconds>(2000ms));
}

TEST_F(DeviceManagerModelTest, NoDeviceKeepsListingAndLogsEverySecond) {
  RunTimersUntil(3000ms);
  EXPECT_TRUE(m_model.Devices().empty());
  EXPECT_FALSE(m_connectedAt.has_value());
  EXPECT_EQ(CallsOf("SPConnect"), 0);
  const std::wstring removed = L"***************************************sp removed ,do close,41";
  // Three lines, one per tick at 1000, 2000 and 3000 ms; the first listing adds none.
  EXPECT_EQ(m_log.Lines(), std::vector<std::wstring>(3, removed));
  EXPECT_TRUE(m_model.InfoTreeLines().empty());
}

TEST_F(DeviceManagerModelTest, TwoDevicesAreNotConnectedAutomaticallyAndConnectClosesTheOtherRowFirst) {
  // Id 1001 is listed before the simulator.
  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  m_model.SetSimulator(true);
  RunTimersUntil(3000ms);
  EXPECT_EQ(ListedIds(), (std::vector<int>{1001, kSim}));
  EXPECT_FALSE(m_connectedAt.has_value());
  EXPECT_EQ(m_model.SelectedRow(), std::optional<size_t>(0)) << "the tree shows the first row";

  Select(1001);
  m_model.OnConnect();
  EXPECT_EQ(m_model.Connection().GetDeviceId(), 1001);
  EXPECT_EQ(ListedStates(), (std::vector<DeviceState>{DeviceState::Connected, DeviceState::Idle}));
  EXPECT_EQ(DeviceListRows(m_model.Devices())[0].state, L"Connected");

  const size_t pausesBefore = m_pauses.size();
  SPSimClearTrace();
  Select(kSim);
  m_model.OnConnect();
  EXPECT_EQ(m_model.Connection().GetDeviceId(), kSim);
  EXPECT_EQ(ListedStates(), (std::vector<DeviceState>{DeviceState::Idle, DeviceState::Connected}));
  // Connecting the simulator first closes 1001. The closing starts with a state call, before
  // anything of the new connect.
  EXPECT_EQ(SimDeviceState(1001).openHandles, 0);
  EXPECT_EQ(m_pauses.size(), pausesBefore + 1) << "the connected row is closed with its pause";
  EXPECT_EQ(TracedCalls().front().function, "SPSetState");
}

TEST_F(DeviceManagerModelTest, DisconnectIdlesTheConnectedEntryWhicheverRowIsSelected) {
  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  m_model.SetSimulator(true);
  RunTimersUntil(1500ms);
  Select(1001);
  m_model.OnConnect();
  const SP_HANDLE handle = m_model.Connection().GetHandle();
  Select(kSim);
  SPSimClearTrace();
  m_model.OnDisconnect();
  EXPECT_FALSE(m_model.Connection().IsConnected());
  EXPECT_EQ(ListedStates(), (std::vector<DeviceState>{DeviceState::Idle, DeviceState::Idle}));
  const std::string h = std::to_string(handle);
  // Disconnect sets the state on the handle, closes it, then sets the state again with handle 0.
  EXPECT_EQ(TracedCalls(),
            (std::vector<TracedCall>{{"SPSetState", h + ", 1"}, {"SPClose", h}, {"SPSetState", "0, 1"}}));
  // Two entries: nothing connects by itself.
  RunTimersUntil(4000ms);
  EXPECT_FALSE(m_model.Connection().IsConnected());
}

TEST_F(DeviceManagerModelTest, VanishedDeviceIsClosedOnceAndErased) {
  // Unplugged while connected and alone: the presence check closes it, the notified re-listing
  // erases the entry without closing anything again.
  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  // Without the simulator, 1001 is the only entry and connects at the 1000 ms tick.
  RunTimersUntil(1000ms);
  ASSERT_EQ(m_model.Connection().GetDeviceId(), 1001);
  ASSERT_TRUE(m_model.Connection().IsConnected());

  ASSERT_EQ(SPSimDetach(1001), 1);
  m_model.RequestRescan();
  RunTimersUntil(2000ms);
  EXPECT_FALSE(m_model.Connection().IsConnected());
  EXPECT_TRUE(m_model.Devices().empty());
  EXPECT_FALSE(m_model.IsRescanRequested());
  // One close from the listing probe and one for the connection; erasing the entry adds none.
  EXPECT_EQ(CallsOf("SPClose"), 2) << "the probe's close and the connection's, once";
  // The tree keeps its items, each without a value.
  const std::vector<std::wstring>& tree = m_model.InfoTreeLines();
  ASSERT_EQ(tree.size(), kFullInfoTreeItems);
  EXPECT_EQ(tree[0], L"Spectrometer");
  EXPECT_EQ(tree[1], L"Model: N/A");
  EXPECT_EQ(tree[10], L"Firmware: N/A");
}

TEST_F(DeviceManagerModelTest, SearchClosesAVanishedConnectedDeviceBeforeErasingIt) {
  struct Case {
    const char* name;
    bool otherDeviceStays;
  };
  for (const Case& c : {Case{"another device stays", true}, Case{"no device left", false}}) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    CRecordingLogSink log;
    CSpectrumStore store(log);
    // No settings callback, and a pause that does nothing.
    CDeviceManagerModel model(store, log, {}, [](milliseconds) {});
    ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
    if (c.otherDeviceStays) {
      ASSERT_EQ(SPSimAttach(1002, nullptr), 1);
    }
    model.OnFirstListing();
    model.SelectRow(0);
    model.OnConnect();
    ASSERT_EQ(model.Connection().GetDeviceId(), 1001);
    const SP_HANDLE handle = model.Connection().GetHandle();

    ASSERT_EQ(SPSimDetach(1001), 1);
    SPSimClearTrace();
    model.OnSearch();
    EXPECT_FALSE(model.Connection().IsConnected());
    EXPECT_EQ(model.Devices().size(), c.otherDeviceStays ? 1u : 0u);
    // The search closes the vanished device's handle once, as its last call, and the later tick
    // adds no second close.
    EXPECT_EQ(CallsOf("SPClose"), 1);
    EXPECT_EQ(TracedCalls().back(), (TracedCall{"SPClose", std::to_string(handle)}));
    model.OnTick();
    EXPECT_EQ(CallsOf("SPClose"), 1) << "closed once";
  }
}

TEST_F(DeviceManagerModelTest, TenReportedIdsAndTheSimulatorAreAllListed) {
  std::vector<int> expected;
  for (int id = 1001; id <= 1010; ++id) {
    ASSERT_EQ(SPSimAttach(id, nullptr), 1);
    expected.push_back(id);
  }
  expected.push_back(kSim);
  m_model.SetSimulator(true);
  // Ten attached ids plus the simulator.
  EXPECT_EQ(m_model.EnumerateDevices(), 11);
  EXPECT_EQ(ListedIds(), expected);
  EXPECT_EQ(m_pauses.size(), 11u) << "each probe pauses once";
  EXPECT_EQ(m_model.EnumerateDevices(), 11);
  EXPECT_EQ(m_pauses.size(), 11u) << "listed entries are not probed again";
}

TEST_F(DeviceManagerModelTest, DeviceThatCannotBeDescribedIsNotListed) {
  // The infofail profile makes the description read fail. The device is left out of the list but
  // still closed.
  ASSERT_EQ(SPSimAttach(1001, "infofail"), 1);
  ASSERT_EQ(SPSimAttach(1002, nullptr), 1);
  EXPECT_EQ(m_model.EnumerateDevices(), 1);
  EXPECT_EQ(ListedIds(), std::vector<int>{1002});
  EXPECT_EQ(SimDeviceState(1001).openHandles, 0);
  EXPECT_EQ(SimDeviceState(1002).openHandles, 0);
}

TEST_F(DeviceManagerModelTest, RefusedGridFailsTheConnectionWithItsLogLine) {
  // The entry's second description read reports these figures; the connection's own read is
  // the device's real one (2048 pixels).
  struct Case {
    const char* name;
    int first;
    int second;
  };
  // The listed pixel count is first − second: 3812 − 12 = 3800, and 12 − 12 = 0.
  const Case cases[] = {{"3800 pixels", 3812, 12}, {"no pixels", 12, 12}};
  for (const Case& c : cases) {
    for (const ConnectOrigin origin : {ConnectOrigin::AutoConnect, ConnectOrigin::ConnectButton}) {
      const bool automatic = origin == ConnectOrigin::AutoConnect;
      SCOPED_TRACE(std::string(c.name) + (automatic ? ", automatic" : ", button"));
      SPSimReset();
      SPSimSetRealtime(0);
      // A device with an intensity factor of its own, which the store must not keep.
      ASSERT_EQ(SPSimSetSetting("Profile", "legacy5"), 1);
      // The probe's first read is the device's own, its second read gets the figures.
      const CScopedCcdAnswer figures(2, c.first, c.second);
      CRecordingLogSink log;
      CSpectrumStore store(log);
      // Set before connecting, so the store can show it keeps this factor when the connect fails.
      store.m_nIntensityScale = 3;
      CDeviceManagerModel model(store, log, {}, [](milliseconds) {});
      model.SetSimulator(true);
      model.SetAutoConnect(automatic);
      model.OnFirstListing();
      ASSERT_EQ(model.Devices().size(), 1u);
      ASSERT_EQ(model.Devices()[0].PixelCount(), c.first - c.second);
      SPSimClearTrace();
      if (automatic)
        model.OnTick();
      else
        model.OnConnect();

      EXPECT_FALSE(model.Connection().IsConnected());
      EXPECT_EQ(model.Connection().GetHandle(), 0u);
      EXPECT_EQ(model.Devices()[0].m_nState, DeviceState::Idle);
      EXPECT_EQ(SimDeviceState(kSim).openHandles, 0);
      EXPECT_EQ(CallsOf("SPPixelToWaveLength"), 0);
      EXPECT_EQ(store.GetCurrentCount(), MAX_SPECTRUM_POINTS) << "the grid is unchanged";
      // The log line is different for the automatic and the button connect.
      EXPECT_EQ(log.Lines().back(), automatic ? L"SetWaveLengthArray error,409" : L"SetWaveLengthArray error,331");
      // The library is told with the device's own handle, and the store keeps its factor.
      const std::vector<SPSimTraceEntry> entries = TraceEntries();
      const auto connect = std::find_if(entries.begin(), entries.end(),
                                        [](const SPSimTraceEntry& e) { return std::string(e.function) == "SPConnect"; });
      ASSERT_NE(connect, entries.end());
      const std::string h = std::to_string(static_cast<SP_HANDLE>(connect->result));
      // The failed connect ends with a state call on the device's own handle.
      EXPECT_EQ(TracedCalls().back(), (TracedCall{"SPSetState", h + ", 1"}));
      EXPECT_EQ(store.m_nIntensityScale.load(), 3);
    }
  }
}

TEST_F(DeviceManagerModelTest, CoefficientsOfAnotherDeviceAreNotKept) {
  struct Case {
    const char* name;
    const char* profile;
    int countAnswer;
  };
  // After a first connect leaves 6 coefficients, a device with none, or with a count of 4, must
  // leave the store with 0.
  const Case cases[] = {{"device has none", "nononlinear", -1}, {"device answers four", "default", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    CRecordingLogSink log;
    CSpectrumStore store(log);
    CDeviceManagerModel model(store, log, {}, [](milliseconds) {});
    model.SetSimulator(true);
    model.OnFirstListing();
    model.OnTick();
    ASSERT_TRUE(model.Connection().IsConnected());
    ASSERT_EQ(store.m_nNonlinearCount, 6);

    model.OnDisconnect();
    ASSERT_EQ(SPSimSetSetting("Profile", c.profile), 1);
    {
      // The scoped count answer is active only during this OnConnect.
      std::optional<CScopedNonlinearCount> count;
      if (c.countAnswer >= 0) count.emplace(c.countAnswer);
      model.OnConnect();
    }
    ASSERT_TRUE(model.Connection().IsConnected());
    EXPECT_EQ(store.m_nNonlinearCount, 0);
  }
}

TEST_F(DeviceManagerModelTest, IntensityFactorOfTheConnectedDeviceGoesToTheStore) {
  struct Case {
    const char* profile;
    int factor;
  };
  for (const Case& c : {Case{"legacy3", 3}, Case{"legacy5", 5}, Case{"default", 1}}) {
    SCOPED_TRACE(c.profile);
    SPSimReset();
    SPSimSetRealtime(0);
    ASSERT_EQ(SPSimAttach(1001, c.profile), 1);
    CRecordingLogSink log;
    CSpectrumStore store(log);
    // Both devices must overwrite 7 with their own factor: 3, 5 or 1.
    store.m_nIntensityScale = 7;
    CDeviceManagerModel model(store, log, {}, [](milliseconds) {});
    model.OnFirstListing();
    model.OnTick();
    ASSERT_TRUE(model.Connection().IsConnected());
    EXPECT_EQ(store.m_nIntensityScale.load(), c.factor);
  }
}

// The first connect after another device whose description read stops early is refused: the
// store never takes the factor of the device before (legacy5 divides by 5) for the new one.
TEST_F(DeviceManagerModelTest, DeviceWhoseDescriptionFailsIsNotConnectedWithTheDescriptionBefore) {
  ASSERT_EQ(SPSimAttach(1001, "legacy5"), 1);
  ASSERT_EQ(SPSimAttach(1002, nullptr), 1);
  m_model.OnFirstListing();
  ASSERT_EQ(ListedIds(), (std::vector<int>{1001, 1002}));
  Select(1001);
  m_model.OnConnect();
  ASSERT_TRUE(m_model.Connection().IsConnected());
  ASSERT_EQ(m_store.m_nIntensityScale.load(), 5);
  m_model.OnDisconnect();

  // The next serial-number read fails, so the first connect to 1002 stops during its description.
  ASSERT_EQ(SPSimFailNext("SPGetSN", 1), 1);
  Select(1002);
  m_model.OnConnect();
  EXPECT_FALSE(m_model.Connection().IsConnected());
  EXPECT_EQ(ListedStates(), (std::vector<DeviceState>{DeviceState::Idle, DeviceState::Idle}));
  EXPECT_EQ(SimDeviceState(1002).openHandles, 0);
  // The connection keeps no part of the description it read before.
  EXPECT_TRUE(m_model.Connection().GetInfo().m_strSN.empty());
  EXPECT_EQ(m_log.Lines(), std::vector<std::wstring>{L"Description of device 1002 could not be read, device closed."});

  // Trying again succeeds, with 1002's serial and factor 1 instead of 1001's 5.
  m_model.OnConnect();
  ASSERT_TRUE(m_model.Connection().IsConnected());
  EXPECT_EQ(m_model.Connection().GetInfo().m_strSN, L"SIMU00001002");
  EXPECT_EQ(m_store.m_nIntensityScale.load(), 1);
}

// The library calls of a connect by the Connect button, from an idle connection.
std::vector<TracedCall> ExpectedConnectCalls(SP_HANDLE handle, bool opticalTexts, int triggerMode, bool pulses) {
  // The expected trace: connect and state, eleven description reads, three optical reads if the
  // device has them, state and nonlinear read, one wavelength read per pixel 1 to 2048, state,
  // configure with 4000 and the mode, then the trigger pulse from the settings if it is sent.
  const std::string h = std::to_string(handle);
  std::vector<TracedCall> calls = {{"SPConnect", std::to_string(kSim)}, {"SPSetState", h + ", 2"}};
  for (const char* read :
       {"SPGetDeviceModelName", "SPGetSN", "SPReadCalData", "SPGetFirmWareVer", "SPGetCCDInfo", "SPGetWaveLengthRange",
        "SPGetResolution", "SPGetSlit", "SPGetIntegrateTimeRange", "SPGetComProtocol", "SPGetADDigits"})
    calls.push_back({read, h});
  if (opticalTexts) {
    for (const char* read : {"SPGetGratting", "SPGetLens", "SPGetFilter"}) calls.push_back({read, h});
  }
  calls.push_back({"SPSetState", h + ", 2"});
  calls.push_back({"SPReadNLCalData", h});
  for (int pixel = 1; pixel <= 2048; ++pixel)
    calls.push_back({"SPPixelToWaveLength", h + ", " + std::to_string(pixel)});
  calls.push_back({"SPSetState", h + ", 2"});
  calls.push_back({"SPConfig", h + ", 4000, 1, " + std::to_string(triggerMode)});
  if (pulses) calls.push_back({"SPSetTriggerPulse", h + ", 12, 34, 5, 1"});
  return calls;
}

TEST_F(DeviceManagerModelTest, ConnectCallsTheLibraryInItsOrder) {
  struct Case {
    const char* profile;
    int triggerMode;
    bool opticalTexts;
    bool pulses;
  };
  // Mode 17 is what a fresh connection is configured with. Only the second case expects the
  // trigger-pulse call.
  const Case cases[] = {{"default", 17, true, false}, {"default", 21, true, true}, {"protocol257", 21, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " mode " + std::to_string(c.triggerMode));
    SPSimReset();
    SPSimSetRealtime(0);
    ASSERT_EQ(SPSimSetSetting("Profile", c.profile), 1);
    CRecordingLogSink log;
    CSpectrumStore store(log);
    CDeviceManagerModel model(
        store, log,
        [] {
          AcquisitionSettings settings;
          settings.nPulseHigh = 12;
          settings.nPulseLow = 34;
          settings.nPulseCount = 5;
          settings.nPulseFlag = 1;
          return settings;
        },
        [](milliseconds) {});
    model.SetSimulator(true);
    model.SetAutoConnect(false);
    model.OnFirstListing();
    if (c.triggerMode != 17) {
      // The connection keeps the mode it was last configured with.
      ASSERT_NE(model.Connection().Connect(kSim), 0u);
      ASSERT_TRUE(model.Connection().Configure(4000, c.triggerMode));
      model.Connection().Disconnect();
    }
    SPSimClearTrace();
    model.OnConnect();
    const SP_HANDLE handle = model.Connection().GetHandle();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(TracedCalls(), ExpectedConnectCalls(handle, c.opticalTexts, c.triggerMode, c.pulses));
  }
}

TEST_F(DeviceManagerModelTest, CloseDeviceClosesOnceWithItsPause) {
  m_model.SetSimulator(true);
  RunTimersUntil(1000ms);
  const SP_HANDLE handle = m_model.Connection().GetHandle();
  ASSERT_NE(handle, 0u);
  SPSimClearTrace();
  const size_t pausesBefore = m_pauses.size();
  // The second close finds nothing open: no library call and no pause.
  m_model.CloseDevice();
  m_model.CloseDevice();
  const std::string h = std::to_string(handle);
  EXPECT_EQ(TracedCalls(), (std::vector<TracedCall>{{"SPSetState", h + ", 1"}, {"SPClose", h}}));
  EXPECT_EQ(m_pauses.size(), pausesBefore + 1);
  EXPECT_EQ(SimDeviceState(kSim).openHandles, 0);
}

TEST_F(DeviceManagerModelTest, ConnectAndDisconnectNeedASelection) {
  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  // Nothing has been listed, so no row is selected and neither call reaches the library.
  m_model.OnConnect();
  m_model.OnDisconnect();
  EXPECT_EQ(TraceSize(), 0);
}

}  // namespace

TEST_F(DeviceManagerModelTest, ConnectSendsThePanelsTimeAndModeAndKeepsTheConnectionsOnARefusal) {
  m_model.SetSimulator(true);
  m_model.SetAutoConnect(false);
  m_model.OnFirstListing();
  // These settings are read at connect, so the connection takes 8000 and mode 18.
  m_settings.nIntegrationTime = 8000;
  m_settings.nTriggerMode = 18;
  Select(kSim);
  m_model.OnConnect();
  ASSERT_TRUE(m_model.Connection().IsConnected());
  EXPECT_EQ(m_model.Connection().GetIntegrationTime(), 8000);
  EXPECT_EQ(m_model.Connection().GetTriggerMode(), 18);
  m_model.OnDisconnect();

  // A time the device cannot take: the connection keeps what it had.
  m_settings.nIntegrationTime = 2'000'000'000;
  // The device refuses 2e9. The device still connects, and the connection keeps 8000 and 18.
  m_model.OnConnect();
  ASSERT_TRUE(m_model.Connection().IsConnected());
  EXPECT_EQ(m_model.Connection().GetIntegrationTime(), 8000);
  EXPECT_EQ(m_model.Connection().GetTriggerMode(), 18);
}
