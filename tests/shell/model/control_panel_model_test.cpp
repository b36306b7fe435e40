/*
 * Tests CControlPanelModel, which holds the panel's box texts and writes accepted values into a
 * shared AcquisitionSettings. Values meant for the device go through the host's CSpectrometer
 * connection. Each action (typing, spinning, Enter, trigger and unit selection, check boxes)
 * returns the messages to show, and each message is also written to the host's run log. The
 * simulated library's call trace shows which actions reach the device. SPGetIntegrateTimeRange is
 * replaced in this binary so a test can make the device report other limits; the fixture connects
 * through a real CSpectrometer and clears that override on teardown.
 */
#include "shell/model/control_panel_model.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/spectrometer.h"
#include "platform/base/string_table.h"
#include "shell/model/control_panel_host.h"
#include "tests/core/device_test_support.h"

// The device's integration-time range as the test binary sees it: the library's own answer, or
// other limits while a test sets them (the stand-in library's devices all report 10..10000000).
namespace {
// The limits apply only while this flag is set; SetDeviceRange sets it, and TearDown and each time
// case clear it.
std::atomic<bool> g_rangeOverridden{false};
std::atomic<int> g_rangeMin{0};
std::atomic<int> g_rangeMax{0};
}  // namespace

// This definition in the test binary wraps the library's own function; the real answer still
// decides success, and only a successful answer of 1 gets its limits replaced.
extern "C" int SPGetIntegrateTimeRange(SP_HANDLE handle, int* minUs, int* maxUs) {
  using Function = int (*)(SP_HANDLE, int*, int*);
  // RTLD_NEXT finds the library's definition behind this one; it is looked up once, on the first
  // call.
  static const auto library = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "SPGetIntegrateTimeRange"));
  const int answer = library(handle, minUs, maxUs);
  // A device that reports no range keeps answering something other than 1, so an override set for
  // it has no effect.
  if (answer == 1 && g_rangeOverridden.load()) {
    *minUs = g_rangeMin.load();
    *maxUs = g_rangeMax.load();
  }
  return answer;
}

// Readable messages in failures.
void PrintTo(const PanelMessage& message, std::ostream* out) {
  *out << testing::PrintToString(message.text) << (message.icon == PanelMessageIcon::Warning ? " (warning)" : "");
}

namespace {

constexpr int kSimId = SIMULATED_DEVICE_ID;
constexpr int kSimMinUs = 10;
// The simulated device's own limits, which also appear in the expected out-of-range messages.
constexpr int kSimMaxUs = 10000000;

// The run-log lines the panel wrote.
class CLogLines final : public ILogSink {
 public:
  void WriteRunLog(int level, std::wstring_view message) override {
    // Every panel message is written to the run log at level -1.
    EXPECT_EQ(level, -1);
    m_lines.emplace_back(message);
  }
  const std::vector<std::wstring>& Lines() const { return m_lines; }
  void Clear() { m_lines.clear(); }

 private:
  std::vector<std::wstring> m_lines;
};

class CTestHost final : public IControlPanelHost {
 public:
  // The connection may be null, which lets a test run the model with no connection object.
  explicit CTestHost(CSpectrometer* connection) : m_pConnection(connection) {}

  CSpectrometer* Connection() override { return m_pConnection; }
  bool HasSavedBackground() const override { return m_bBackground; }
  bool IsNonlinearCorrectionOn() const override { return m_bNonlinearInIni; }
  // Each save request is recorded in order, so a test can check what was saved and how often.
  void SetNonlinearCorrection(bool on) override { m_nonlinearSaves.push_back(on); }
  ILogSink& RunLog() override { return m_log; }

  CSpectrometer* m_pConnection;
  bool m_bBackground = false;
  bool m_bNonlinearInIni = false;
  std::vector<bool> m_nonlinearSaves;
  CLogLines m_log;
};

// A panel model on the simulated device, connected unless a test says otherwise.
class ControlPanelModelTest : public DeviceLibraryTest {
 protected:
  void SetUp() override {
    DeviceLibraryTest::SetUp();
    // English texts, so the expected message strings match.
    SetUiLanguage(UiLanguage::English);
    // Attaching the host also takes the nonlinear-correction setting from it.
    m_model.AttachHost(&m_host);
  }
  void TearDown() override {
    // Clears the range override so it cannot reach the next test.
    g_rangeOverridden.store(false);
    m_connection.Disconnect();
    DeviceLibraryTest::TearDown();
  }

  void Connect(int deviceId = kSimId) {
    // Connect returns nonzero on success; the trace is then cleared so only the action under test
    // is counted.
    ASSERT_NE(m_connection.Connect(deviceId), 0);
    SPSimClearTrace();
  }
  // The device runs with this time (and mode 17) before the action.
  void RunDeviceAt(int us) {
    ASSERT_TRUE(m_connection.Configure(us, ToCode(TriggerMode::Normal)));
    // Keeps the settings in step with the device, as the panel would after a change it made
    // itself.
    m_settings.nIntegrationTime = us;
    SPSimClearTrace();
  }
  static void SetDeviceRange(int minUs, int maxUs) {
    g_rangeMin.store(minUs);
    g_rangeMax.store(maxUs);
    g_rangeOverridden.store(true);
  }
  // Counts the traced library calls with the given function name.
  static int CallsOf(const char* function) {
    const std::vector<TracedCall> calls = TracedCalls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const TracedCall& c) { return c.function == function; }));
  }
  // A single message with no icon, the form most expected results take.
  static std::vector<PanelMessage> Note(const std::wstring& text) { return {{text, PanelMessageIcon::None}}; }

  CRecordingLogSink m_connectionLog;
  CSpectrometer m_connection{m_connectionLog, [](std::chrono::milliseconds) {}};
  CTestHost m_host{&m_connection};
  AcquisitionSettings m_settings;
  // Declared after m_settings, which it is built on; the tests read m_settings to see what the
  // model wrote.
  CControlPanelModel m_model{m_settings};
};

TEST_F(ControlPanelModelTest, StartsWithThePanelValues) {
  EXPECT_EQ(m_settings.nIntegrationTime, 4000);
  EXPECT_EQ(m_settings.nBoxcar, 1);
  EXPECT_EQ(m_settings.nAverage, 1);
  EXPECT_EQ(m_settings.nTriggerMode, ToCode(TriggerMode::Normal));
  EXPECT_EQ(m_settings.nBlackbodyTemp, 2800);
  EXPECT_EQ(m_settings.nTimeUnit, 0);
  EXPECT_EQ(m_settings.nPulseHigh, 10);
  EXPECT_EQ(m_settings.nPulseLow, 10);
  EXPECT_EQ(m_settings.nPulseCount, 1);
  EXPECT_EQ(m_settings.nPulseFlag, 1);
  // The time box starts in milliseconds, so 4000 µs shows as "4".
  EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), L"4");
  EXPECT_EQ(m_model.BoxText(PanelBox::Average), L"1");
  EXPECT_EQ(m_model.BoxText(PanelBox::Boxcar), L"1");
  EXPECT_EQ(m_model.BoxText(PanelBox::BlackbodyTemp), L"2800");
  // Row 0 of the trigger list is mode 17, the normal mode.
  EXPECT_EQ(m_model.TriggerListIndex(), 0);
  EXPECT_FALSE(m_model.IsPulseGroupShown());
  EXPECT_TRUE(m_model.IsTimeEditable());
}

// ---- integration time --------------------------------------------------------------------------

enum class TimeAction { Up, Down, Enter };

struct TimeCase {
  const char* name;
  // before
  TimeUnit unit;
  // The device time set by RunDeviceAt before the action.
  int deviceUs;
  TimeAction action;
  const wchar_t* typed;            // Enter: the box text
  // nullopt keeps the library's own range.
  std::optional<TimeRange> range;  // the device's range, when not the library's 10..10000000
  // after
  const wchar_t* shown;
  TimeUnit unitAfter;
  int sentUs;              // what the device runs with, and the settings hold
  const wchar_t* message;  // the one message, or none
};

// A step is 1 ms in ms, 0.1 s in s and 100 µs in µs; results outside the range are clamped with a
// message. For example, 0.1 s down gives 0, which is clamped to 10 µs and shown as "0.000010".
// Stepping down from 1 ms moves the box to µs. A typed value is shown as typed unless it rounds to
// another µs count ("2.0004" ms becomes 2000 µs, shown as "2"). Letters, nan, inf, values beyond a
// double and empty text are refused, and the box shows the device time again.
const TimeCase kTimeCases[] = {
    {"ms up", TimeUnit::Ms, 4000, TimeAction::Up, nullptr, {}, L"5", TimeUnit::Ms, 5000, nullptr},
    {"ms down", TimeUnit::Ms, 4000, TimeAction::Down, nullptr, {}, L"3", TimeUnit::Ms, 3000, nullptr},
    {"ms down below 1 ms goes on in us",
     TimeUnit::Ms,
     1000,
     TimeAction::Down,
     nullptr,
     {},
     L"1000",
     TimeUnit::Us,
     1000,
     nullptr},
    {"ms down stops at a minimum above 1 ms", TimeUnit::Ms, 4000, TimeAction::Down, nullptr, TimeRange{3000, kSimMaxUs},
     L"3", TimeUnit::Ms, 3000, nullptr},
    {"ms down from between to the minimum", TimeUnit::Ms, 3500, TimeAction::Down, nullptr, TimeRange{3000, kSimMaxUs},
     L"3", TimeUnit::Ms, 3000, nullptr},
    {"ms up bounded by the maximum",
     TimeUnit::Ms,
     kSimMaxUs,
     TimeAction::Up,
     nullptr,
     {},
     L"10000",
     TimeUnit::Ms,
     kSimMaxUs,
     L"Integration time value out of range 10-10000000us !"},
    {"ms up from 1.5 ms shows the fraction",
     TimeUnit::Ms,
     1500,
     TimeAction::Up,
     nullptr,
     {},
     L"2.500",
     TimeUnit::Ms,
     2500,
     nullptr},
    {"s up", TimeUnit::S, 1000000, TimeAction::Up, nullptr, {}, L"1.100", TimeUnit::S, 1100000, nullptr},
    {"s down", TimeUnit::S, 1000000, TimeAction::Down, nullptr, {}, L"0.900", TimeUnit::S, 900000, nullptr},
    {"s down below 0.1 s gives the device minimum",
     TimeUnit::S,
     100000,
     TimeAction::Down,
     nullptr,
     {},
     L"0.000010",
     TimeUnit::S,
     kSimMinUs,
     L"Integration time value out of range 10-10000000us !"},
    {"s down below a larger minimum", TimeUnit::S, 100000, TimeAction::Down, nullptr, TimeRange{5000, kSimMaxUs},
     L"0.005", TimeUnit::S, 5000, L"Integration time value out of range 5000-10000000us !"},
    {"s down to 0.05 s", TimeUnit::S, 150000, TimeAction::Down, nullptr, {}, L"0.050", TimeUnit::S, 50000, nullptr},
    {"s up bounded by the maximum",
     TimeUnit::S,
     9950000,
     TimeAction::Up,
     nullptr,
     {},
     L"10.000",
     TimeUnit::S,
     kSimMaxUs,
     L"Integration time value out of range 10-10000000us !"},
    {"us up", TimeUnit::Us, 4000, TimeAction::Up, nullptr, {}, L"4100", TimeUnit::Us, 4100, nullptr},
    {"us down to the minimum",
     TimeUnit::Us,
     100,
     TimeAction::Down,
     nullptr,
     {},
     L"10",
     TimeUnit::Us,
     kSimMinUs,
     L"Integration time value out of range 10-10000000us !"},
    {"us up bounded by a lower maximum", TimeUnit::Us, 4000, TimeAction::Up, nullptr, TimeRange{10, 4050}, L"4050",
     TimeUnit::Us, 4050, L"Integration time value out of range 10-4050us !"},
    {"enter s", TimeUnit::S, 4000, TimeAction::Enter, L"5", {}, L"5", TimeUnit::S, 5000000, nullptr},
    {"enter s above a lower maximum", TimeUnit::S, 4000, TimeAction::Enter, L"5", TimeRange{10, 2000000}, L"2.000",
     TimeUnit::S, 2000000, L"Integration time value out of range 10-2000000us !"},
    {"enter ms fraction", TimeUnit::Ms, 4000, TimeAction::Enter, L"2.5", {}, L"2.5", TimeUnit::Ms, 2500, nullptr},
    {"enter a fraction of a us is rewritten",
     TimeUnit::Ms,
     4000,
     TimeAction::Enter,
     L"2.0004",
     {},
     L"2",
     TimeUnit::Ms,
     2000,
     nullptr},
    {"enter letters is refused",
     TimeUnit::Ms,
     4000,
     TimeAction::Enter,
     L"abc",
     {},
     L"4",
     TimeUnit::Ms,
     4000,
     L"Integration time value out of range 10-10000000us !"},
    {"enter us", TimeUnit::Us, 4000, TimeAction::Enter, L" 250 ", {}, L" 250 ", TimeUnit::Us, 250, nullptr},
    {"enter below the minimum",
     TimeUnit::Us,
     4000,
     TimeAction::Enter,
     L"3",
     {},
     L"10",
     TimeUnit::Us,
     kSimMinUs,
     L"Integration time value out of range 10-10000000us !"},
    {"enter the minimum rewrites the box",
     TimeUnit::Us,
     4000,
     TimeAction::Enter,
     L"10.0",
     {},
     L"10",
     TimeUnit::Us,
     kSimMinUs,
     nullptr},
    {"enter a huge number",
     TimeUnit::Ms,
     4000,
     TimeAction::Enter,
     L"1e30",
     {},
     L"10000",
     TimeUnit::Ms,
     kSimMaxUs,
     L"Integration time value out of range 10-10000000us !"},
    {"enter a negative number",
     TimeUnit::Ms,
     4000,
     TimeAction::Enter,
     L"-5",
     {},
     L"0.010",
     TimeUnit::Ms,
     kSimMinUs,
     L"Integration time value out of range 10-10000000us !"},
    {"enter nan is refused",
     TimeUnit::Us,
     4000,
     TimeAction::Enter,
     L"nan",
     {},
     L"4000",
     TimeUnit::Us,
     4000,
     L"Integration time value out of range 10-10000000us !"},
    {"enter inf is refused",
     TimeUnit::Ms,
     4000,
     TimeAction::Enter,
     L"inf",
     {},
     L"4",
     TimeUnit::Ms,
     4000,
     L"Integration time value out of range 10-10000000us !"},
    {"enter beyond a double is refused",
     TimeUnit::Ms,
     4000,
     TimeAction::Enter,
     L"1e400",
     {},
     L"4",
     TimeUnit::Ms,
     4000,
     L"Integration time value out of range 10-10000000us !"},
    {"enter empty is refused",
     TimeUnit::S,
     4000,
     TimeAction::Enter,
     L"",
     {},
     L"0.004",
     TimeUnit::S,
     4000,
     L"Integration time value out of range 10-10000000us !"},
};

TEST_F(ControlPanelModelTest, IntegrationTimeCases) {
  for (const TimeCase& c : kTimeCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh library, the virtual clock and its own range, then connects
    // and sets the device time.
    SPSimReset();
    SPSimSetRealtime(0);
    m_connection.Disconnect();
    g_rangeOverridden.store(false);
    if (c.range) SetDeviceRange(c.range->minUs, c.range->maxUs);
    Connect();
    RunDeviceAt(c.deviceUs);
    m_model.SelectTimeUnit(c.unit);
    // The log is cleared last, so only the action's own message can appear in it.
    m_host.m_log.Clear();

    PanelMessages messages;
    switch (c.action) {
      case TimeAction::Up:
        messages = m_model.Spin(PanelBox::IntegrationTime, +1);
        break;
      case TimeAction::Down:
        messages = m_model.Spin(PanelBox::IntegrationTime, -1);
        break;
      case TimeAction::Enter:
        (void)m_model.TypeText(PanelBox::IntegrationTime, c.typed);
        messages = m_model.PressEnter(PanelBox::IntegrationTime);
        break;
    }

    EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), c.shown);
    EXPECT_EQ(m_model.GetTimeUnit(), c.unitAfter);
    EXPECT_EQ(m_settings.nTimeUnit, ToCode(c.unitAfter));
    // The simulated device, the connection and the settings must all agree on the time that was
    // sent.
    EXPECT_EQ(SimDeviceState(kSimId).integrationTimeUs, c.sentUs);
    EXPECT_EQ(m_connection.GetIntegrationTime(), c.sentUs);
    EXPECT_EQ(m_settings.nIntegrationTime, c.sentUs);
    if (c.message) {
      EXPECT_EQ(messages, Note(c.message));
      EXPECT_EQ(m_host.m_log.Lines(), std::vector<std::wstring>{c.message});
    } else {
      EXPECT_TRUE(messages.empty());
    }
    // A refused text sends nothing.
    const bool refused = c.action == TimeAction::Enter && c.sentUs == c.deviceUs && c.message;
    EXPECT_EQ(CallsOf("SPConfig"), refused ? 0 : 1);
  }
}

// With no device connected, nothing is sent, no message is returned, the setting keeps 4000 µs and
// the box keeps the typed text.
TEST_F(ControlPanelModelTest, TimeChangesNothingWithoutConnectedDevice) {
  (void)m_model.TypeText(PanelBox::IntegrationTime, L"50");
  EXPECT_TRUE(m_model.PressEnter(PanelBox::IntegrationTime).empty());
  EXPECT_TRUE(m_model.Spin(PanelBox::IntegrationTime, +1).empty());
  EXPECT_EQ(m_settings.nIntegrationTime, 4000);
  EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), L"50");
  EXPECT_EQ(TraceSize(), 0);
}

TEST_F(ControlPanelModelTest, RefusedTimeKeepsWhatTheDeviceRuns) {
  Connect();
  RunDeviceAt(4000);
  // The next two SPConfig calls fail: one for the spin, one for the Enter.
  ASSERT_EQ(SPSimFailNext("SPConfig", 2), 1);

  EXPECT_TRUE(m_model.Spin(PanelBox::IntegrationTime, +1).empty());
  EXPECT_EQ(m_settings.nIntegrationTime, 4000);
  // After the refusal, the box shows the device's 4 ms again instead of 5.
  EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), L"4");

  (void)m_model.TypeText(PanelBox::IntegrationTime, L"7");
  EXPECT_TRUE(m_model.PressEnter(PanelBox::IntegrationTime).empty());
  EXPECT_EQ(m_settings.nIntegrationTime, 4000);
  EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), L"4");
  EXPECT_EQ(SimDeviceState(kSimId).integrationTimeUs, 4000);

  // Each refusal writes one log line but returns no panel message.
  const std::vector<std::wstring> lines = m_host.m_log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            L"The spectrometer refused integration time 5000 us and trigger mode 17; it keeps 4000 us and mode 17.");
  EXPECT_EQ(lines[1],
            L"The spectrometer refused integration time 7000 us and trigger mode 17; it keeps 4000 us and mode 17.");
}

TEST_F(ControlPanelModelTest, TimeRangeComesFromTheDeviceOrWhatItReportedBefore) {
  // Before any device has answered, the model uses its start range.
  EXPECT_EQ(m_model.GetTimeRange(), CControlPanelModel::kStartTimeRange);
  Connect();
  // A spin with a device connected queries the device's range and keeps it.
  EXPECT_TRUE(m_model.Spin(PanelBox::IntegrationTime, +1).empty());
  EXPECT_EQ(m_model.GetTimeRange(), (TimeRange{kSimMinUs, kSimMaxUs}));

  // A device that reports no range: the limits of its description, here none, so the last ones.
  m_connection.Disconnect();
  // This profile's device reports no range.
  SPSimSetSetting("Profile", "notimerange");
  Connect();
  // The override has no effect because the device's answer is not 1.
  SetDeviceRange(20, 30);  // not reported: the device answers 0
  (void)m_model.TypeText(PanelBox::IntegrationTime, L"5");
  // 5 ms passes against the last range kept and is sent to the device.
  EXPECT_EQ(m_model.PressEnter(PanelBox::IntegrationTime).size(), 0u);
  EXPECT_EQ(m_model.GetTimeRange(), (TimeRange{kSimMinUs, kSimMaxUs}));
  EXPECT_EQ(SimDeviceState(kSimId).integrationTimeUs, 5000);
}

// Changing the unit only rewrites the box: 1234000 µs becomes "1.234" s, "1234000" µs or "1234"
// ms, and nothing is sent.
TEST_F(ControlPanelModelTest, UnitListShowsTheDeviceTimeInTheNewUnit) {
  Connect();
  RunDeviceAt(1234000);
  struct Case {
    TimeUnit unit;
    const wchar_t* shown;
  } const cases[] = {{TimeUnit::S, L"1.234"}, {TimeUnit::Us, L"1234000"}, {TimeUnit::Ms, L"1234"}};
  for (const Case& c : cases) {
    m_model.SelectTimeUnit(c.unit);
    EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), c.shown);
    EXPECT_EQ(m_settings.nTimeUnit, ToCode(c.unit));
  }
  EXPECT_EQ(TraceSize(), 0);
}

// ---- average, boxcar, blackbody ----------------------------------------------------------------

enum class BoxAction { Type, Enter, Up, Down };

struct BoxCase {
  const char* name;
  PanelBox box;
  // The value is confirmed before the action, and the test asserts that this gives no message.
  const wchar_t* before;  // typed and confirmed first, so the field holds it
  BoxAction action;
  const wchar_t* typed;
  // after
  const wchar_t* shown;
  int field;  // the settings field of the box
  // Average is compared with the connection and boxcar with the device and the connection; -1
  // means the blackbody box sends nothing.
  int sent;   // the connection's average or the device's boxcar; -1: the box sends nothing
  const wchar_t* message;
};

// Average and boxcar are clamped and sent as they are typed (0 becomes 1, 20000 becomes 10000),
// while empty, "-" or "nan" typing leaves the field alone. Enter on an empty average restores the
// field with a message. A boxcar fraction is cut (2.5 becomes 2). Blackbody changes only on Enter,
// so typing 99999 leaves 2800 in the field.
const BoxCase kBoxCases[] = {
    {"average typed", PanelBox::Average, L"1", BoxAction::Type, L"12", L"12", 12, 12, nullptr},
    {"average typed 0", PanelBox::Average, L"5", BoxAction::Type, L"0", L"1", 1, 1,
     L"Average times value out of range 1-10000!"},
    {"average typed 20000", PanelBox::Average, L"5", BoxAction::Type, L"20000", L"10000", 10000, 10000,
     L"Average times value out of range 1-10000!"},
    {"average emptied", PanelBox::Average, L"5", BoxAction::Type, L"", L"", 5, 5, nullptr},
    {"average half typed", PanelBox::Average, L"5", BoxAction::Type, L"-", L"-", 5, 5, nullptr},
    {"average typed nan", PanelBox::Average, L"5", BoxAction::Type, L"nan", L"nan", 5, 5, nullptr},
    {"average enter", PanelBox::Average, L"5", BoxAction::Enter, L"7", L"7", 7, 7, nullptr},
    {"average enter empty", PanelBox::Average, L"5", BoxAction::Enter, L"", L"5", 5, 5,
     L"Average times value out of range 1-10000!"},
    {"average enter 1e12", PanelBox::Average, L"5", BoxAction::Enter, L"1e12", L"10000", 10000, 10000,
     L"Average times value out of range 1-10000!"},
    {"average up", PanelBox::Average, L"5", BoxAction::Up, nullptr, L"6", 6, 6, nullptr},
    {"average down at 1", PanelBox::Average, L"1", BoxAction::Down, nullptr, L"1", 1, 1,
     L"Average times value out of range 1-10000!"},
    {"average up at 10000", PanelBox::Average, L"10000", BoxAction::Up, nullptr, L"10000", 10000, 10000,
     L"Average times value out of range 1-10000!"},
    {"boxcar typed", PanelBox::Boxcar, L"1", BoxAction::Type, L"15", L"15", 15, 15, nullptr},
    {"boxcar typed 1001", PanelBox::Boxcar, L"1", BoxAction::Type, L"1001", L"1000", 1000, 1000,
     L"Boxcar Width value out of range 1-1000!"},
    {"boxcar enter fraction", PanelBox::Boxcar, L"1", BoxAction::Enter, L"2.5", L"2", 2, 2, nullptr},
    {"boxcar enter inf", PanelBox::Boxcar, L"3", BoxAction::Enter, L"inf", L"3", 3, 3,
     L"Boxcar Width value out of range 1-1000!"},
    {"boxcar up", PanelBox::Boxcar, L"3", BoxAction::Up, nullptr, L"4", 4, 4, nullptr},
    {"boxcar down at 1", PanelBox::Boxcar, L"1", BoxAction::Down, nullptr, L"1", 1, 1,
     L"Boxcar Width value out of range 1-1000!"},
    {"blackbody enter", PanelBox::BlackbodyTemp, L"2800", BoxAction::Enter, L"3200", L"3200", 3200, -1, nullptr},
    {"blackbody enter 20000", PanelBox::BlackbodyTemp, L"2800", BoxAction::Enter, L"20000", L"10000", 10000, -1,
     L"Black body temperature value out of range 1-10000!"},
    {"blackbody typed only", PanelBox::BlackbodyTemp, L"2800", BoxAction::Type, L"99999", L"99999", 2800, -1, nullptr},
    {"blackbody up at 10000", PanelBox::BlackbodyTemp, L"10000", BoxAction::Up, nullptr, L"10000", 10000, -1,
     L"Black body Temperature value out of range 1-10000!"},
};

// Every box other than average and boxcar maps to the blackbody temperature.
int FieldOf(const AcquisitionSettings& settings, PanelBox box) {
  switch (box) {
    case PanelBox::Average:
      return settings.nAverage;
    case PanelBox::Boxcar:
      return settings.nBoxcar;
    default:
      return settings.nBlackbodyTemp;
  }
}

TEST_F(ControlPanelModelTest, BoxCases) {
  // All cases share one connection and run in order, each on top of its own confirmed starting
  // value.
  Connect();
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.name);
    (void)m_model.TypeText(c.box, c.before);
    ASSERT_TRUE(m_model.PressEnter(c.box).empty());
    m_host.m_log.Clear();

    PanelMessages messages;
    switch (c.action) {
      case BoxAction::Type:
        messages = m_model.TypeText(c.box, c.typed);
        break;
      case BoxAction::Enter: {
        // Typing may already clamp (average and boxcar follow the box): both count.
        messages = m_model.TypeText(c.box, c.typed);
        const PanelMessages entered = m_model.PressEnter(c.box);
        messages.insert(messages.end(), entered.begin(), entered.end());
        break;
      }
      case BoxAction::Up:
        messages = m_model.Spin(c.box, +1);
        break;
      case BoxAction::Down:
        messages = m_model.Spin(c.box, -1);
        break;
    }

    EXPECT_EQ(m_model.BoxText(c.box), c.shown);
    EXPECT_EQ(FieldOf(m_settings, c.box), c.field);
    // The average stays on the connection, while the boxcar must also reach the simulated device.
    if (c.box == PanelBox::Average) {
      EXPECT_EQ(m_connection.GetAverage(), c.sent);
    } else if (c.box == PanelBox::Boxcar) {
      EXPECT_EQ(SimDeviceState(kSimId).boxcar, c.sent);
      EXPECT_EQ(m_connection.GetBoxcar(), c.sent);
    }
    if (c.message) {
      EXPECT_EQ(messages, Note(c.message));
      EXPECT_EQ(m_host.m_log.Lines(), std::vector<std::wstring>{c.message});
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
  // Only the boxcar reaches the device (the average is the acquisition thread's).
  const std::vector<TracedCall> calls = TracedCalls();
  EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const TracedCall& c) { return c.function == "SPConfig"; }));
}

// Typing "1" over a field that already holds 1 sends nothing, "12" and then "1" each send SPConfig
// (handle, time, boxcar, mode), and empty text sends nothing and keeps 1.
TEST_F(ControlPanelModelTest, TypedBoxcarFollowsTheBoxWhileTyping) {
  Connect();
  (void)m_model.TypeText(PanelBox::Boxcar, L"1");  // the field already holds 1: nothing sent
  (void)m_model.TypeText(PanelBox::Boxcar, L"12");
  (void)m_model.TypeText(PanelBox::Boxcar, L"1");
  (void)m_model.TypeText(PanelBox::Boxcar, L"");
  const std::string handle = std::to_string(m_connection.GetHandle());
  EXPECT_EQ(TracedCalls(),
            (std::vector<TracedCall>{{"SPConfig", handle + ", 4000, 12, 17"}, {"SPConfig", handle + ", 4000, 1, 17"}}));
  EXPECT_EQ(m_settings.nBoxcar, 1);
}

TEST_F(ControlPanelModelTest, RefusedBoxcarKeepsTheDeviceWidth) {
  Connect();
  // The one failing SPConfig refuses 9: the box and field fall back to 1, a log line is written,
  // and no message is returned.
  ASSERT_EQ(SPSimFailNext("SPConfig", 1), 1);
  EXPECT_TRUE(m_model.TypeText(PanelBox::Boxcar, L"9").empty());
  EXPECT_EQ(m_settings.nBoxcar, 1);
  EXPECT_EQ(m_model.BoxText(PanelBox::Boxcar), L"1");
  EXPECT_EQ(m_host.m_log.Lines(), std::vector<std::wstring>{L"The spectrometer refused boxcar width 9; it keeps 1."});
}

// Without a device the values are still stored; the average also goes to the connection object,
// and nothing reaches the library.
TEST_F(ControlPanelModelTest, BoxesKeepTheirValuesWithoutDevice) {
  (void)m_model.TypeText(PanelBox::Boxcar, L"9");
  EXPECT_TRUE(m_model.Spin(PanelBox::Average, +1).empty());
  EXPECT_EQ(m_settings.nBoxcar, 9);
  EXPECT_EQ(m_settings.nAverage, 2);
  EXPECT_EQ(m_connection.GetAverage(), 2);  // the connection's average follows the box
  EXPECT_EQ(TraceSize(), 0);

  // No connection object at all yet.
  CTestHost noConnection(nullptr);
  // A host without a connection still lets the average step from 2 to 3.
  m_model.AttachHost(&noConnection);
  EXPECT_TRUE(m_model.Spin(PanelBox::Average, +1).empty());
  EXPECT_EQ(m_settings.nAverage, 3);
}

// Enter in the time box also takes the average box's text; an empty average box leaves nAverage at
// 1.
TEST_F(ControlPanelModelTest, EnterInTimeBoxTakesTheAverageBox) {
  Connect();
  (void)m_model.TypeText(PanelBox::Average, L"");
  (void)m_model.TypeText(PanelBox::IntegrationTime, L"6");
  ASSERT_TRUE(m_model.PressEnter(PanelBox::IntegrationTime).empty());
  EXPECT_EQ(m_settings.nAverage, 1) << "an empty average box is never copied as 0";
  EXPECT_EQ(m_settings.nIntegrationTime, 6000);
}

// ---- trigger list and pulses -------------------------------------------------------------------

TEST_F(ControlPanelModelTest, TriggerListSendsEachModeInListOrder) {
  Connect();
  // List order is not code order: rows 2 and 3 hold 20 and 19.
  const int expected[] = {17, 18, 20, 19, 21};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    (void)m_model.SelectTrigger(row);
    EXPECT_EQ(SimDeviceState(kSimId).triggerMode, expected[row]);
    EXPECT_EQ(m_settings.nTriggerMode, expected[row]);
    EXPECT_EQ(m_model.TriggerListIndex(), row);
    EXPECT_EQ(m_model.IsPulseGroupShown(), expected[row] == 21);
  }
  // Row 5 is outside the list, so it returns no message and keeps mode 21.
  EXPECT_TRUE(m_model.SelectTrigger(5).empty());
  EXPECT_EQ(m_settings.nTriggerMode, 21);
}

TEST_F(ControlPanelModelTest, TriggerOutputShowsPulsesAndLocksTheTime) {
  Connect();
  // Mode 21 shows the pulse boxes, locks the time box and sends the default pulses 10, 10, 1 with
  // flag 1.
  EXPECT_TRUE(m_model.SelectTrigger(4).empty());
  EXPECT_TRUE(m_model.IsPulseGroupShown());
  EXPECT_FALSE(m_model.IsTimeEditable());
  EXPECT_EQ(m_model.BoxText(PanelBox::PulseHigh), L"10");
  EXPECT_EQ(m_model.BoxText(PanelBox::PulseLow), L"10");
  EXPECT_EQ(m_model.BoxText(PanelBox::PulseCount), L"1");
  const SPSimDeviceState device = SimDeviceState(kSimId);
  EXPECT_EQ(device.triggerMode, 21);
  EXPECT_EQ(device.integrationTimeUs, 4000);
  EXPECT_EQ(device.pulseHighMs, 10);
  EXPECT_EQ(device.pulseLowMs, 10);
  EXPECT_EQ(device.pulseCount, 1);
  EXPECT_EQ(device.pulseFlag, 1);

  SPSimClearTrace();
  // While the time is locked, neither a spin nor an Enter sends anything.
  EXPECT_TRUE(m_model.Spin(PanelBox::IntegrationTime, +1).empty());
  (void)m_model.TypeText(PanelBox::IntegrationTime, L"9");
  EXPECT_TRUE(m_model.PressEnter(PanelBox::IntegrationTime).empty());
  EXPECT_EQ(TraceSize(), 0);

  EXPECT_TRUE(m_model.SelectTrigger(0).empty());
  EXPECT_FALSE(m_model.IsPulseGroupShown());
  EXPECT_TRUE(m_model.IsTimeEditable());
}

TEST_F(ControlPanelModelTest, RefusedTriggerModeShowsTheDeviceMode) {
  Connect();
  // When the mode is refused, the settings and list stay on 17, the pulses are never sent, and one
  // line is logged.
  ASSERT_EQ(SPSimFailNext("SPConfig", 1), 1);
  EXPECT_TRUE(m_model.SelectTrigger(4).empty());
  EXPECT_EQ(m_settings.nTriggerMode, 17);
  EXPECT_EQ(m_model.TriggerListIndex(), 0);
  EXPECT_FALSE(m_model.IsPulseGroupShown());
  EXPECT_EQ(CallsOf("SPSetTriggerPulse"), 0);
  EXPECT_EQ(m_host.m_log.Lines().size(), 1u);
}

// Without a device, the mode and a confirmed pulse value are only stored.
TEST_F(ControlPanelModelTest, PulsesNeedAHandleAndAProtocolThatCarriesThem) {
  // No device: the mode and pulses wait in the block, nothing is called.
  EXPECT_TRUE(m_model.SelectTrigger(4).empty());
  EXPECT_TRUE(m_model.IsPulseGroupShown());
  (void)m_model.TypeText(PanelBox::PulseHigh, L"25");
  EXPECT_TRUE(m_model.PressEnter(PanelBox::PulseHigh).empty());
  EXPECT_EQ(m_settings.nPulseHigh, 25);
  EXPECT_EQ(TraceSize(), 0);

  // A device whose protocol carries no pulses: the mode is sent, the pulses are not.
  SPSimSetSetting("Profile", "protocol257");
  Connect();
  (void)m_model.SelectTrigger(0);
  SPSimClearTrace();
  m_host.m_log.Clear();
  // The mode is sent with SPConfig, but SPSetTriggerPulse is never called; the error is returned
  // and logged each time.
  EXPECT_EQ(m_model.SelectTrigger(4), Note(L"Set trigger pulse error!"));
  EXPECT_EQ(TracedCalls(),
            (std::vector<TracedCall>{{"SPConfig", std::to_string(m_connection.GetHandle()) + ", 4000, 1, 21"}}));
  (void)m_model.TypeText(PanelBox::PulseLow, L"30");
  EXPECT_EQ(m_model.PressEnter(PanelBox::PulseLow), Note(L"Set trigger pulse error!"));
  // The unsent low pulse keeps its previous value, 10, in both the field and the box.
  EXPECT_EQ(m_settings.nPulseLow, 10);
  EXPECT_EQ(m_model.BoxText(PanelBox::PulseLow), L"10");
  EXPECT_EQ(CallsOf("SPSetTriggerPulse"), 0);
  EXPECT_EQ(m_host.m_log.Lines(),
            (std::vector<std::wstring>{L"Set trigger pulse error!", L"Set trigger pulse error!"}));
}

struct PulseCase {
  const char* name;
  PanelBox box;
  BoxAction action;  // Enter, Up or Down
  const wchar_t* typed;
  const wchar_t* shown;
  int value;  // the field and the device's value
  const wchar_t* message;
};

// High and low accept 1..65535 and the count 1..255. Values below 1 become 1 without a message,
// values above the top are clamped with one, and nan is refused and the old 10 is kept.
const PulseCase kPulseCases[] = {
    {"high enter", PanelBox::PulseHigh, BoxAction::Enter, L"20", L"20", 20, nullptr},
    {"high enter 0 becomes 1", PanelBox::PulseHigh, BoxAction::Enter, L"0", L"1", 1, nullptr},
    {"high enter -7 becomes 1", PanelBox::PulseHigh, BoxAction::Enter, L"-7", L"1", 1, nullptr},
    {"high enter above 16 bits", PanelBox::PulseHigh, BoxAction::Enter, L"70000", L"65535", 65535,
     L"High Level value out of range 1-65535!"},
    {"high enter nan refused", PanelBox::PulseHigh, BoxAction::Enter, L"nan", L"10", 10,
     L"High Level value out of range 1-65535!"},
    {"low up", PanelBox::PulseLow, BoxAction::Up, nullptr, L"11", 11, nullptr},
    {"low down", PanelBox::PulseLow, BoxAction::Down, nullptr, L"9", 9, nullptr},
    {"count enter above 8 bits", PanelBox::PulseCount, BoxAction::Enter, L"300", L"255", 255,
     L"Pulse Number value out of range 1-255!"},
    {"count down at 1 stays 1", PanelBox::PulseCount, BoxAction::Down, nullptr, L"1", 1, nullptr},
};

// The device's value for the given pulse box.
int DevicePulse(const SPSimDeviceState& device, PanelBox box) {
  return box == PanelBox::PulseHigh  ? device.pulseHighMs
         : box == PanelBox::PulseLow ? device.pulseLowMs
                                     : device.pulseCount;
}

// The settings field for the given pulse box.
int PulseField(const AcquisitionSettings& settings, PanelBox box) {
  return box == PanelBox::PulseHigh  ? settings.nPulseHigh
         : box == PanelBox::PulseLow ? settings.nPulseLow
                                     : settings.nPulseCount;
}

TEST_F(ControlPanelModelTest, PulseCases) {
  for (const PulseCase& c : kPulseCases) {
    SCOPED_TRACE(c.name);
    SPSimReset();
    SPSimSetRealtime(0);
    m_connection.Disconnect();
    Connect();
    // m_settings outlives the reset device, so the pulse fields are set back to their defaults for
    // every case.
    m_settings.nPulseHigh = m_settings.nPulseLow = 10;
    m_settings.nPulseCount = 1;
    (void)m_model.SelectTrigger(0);
    ASSERT_TRUE(m_model.SelectTrigger(4).empty());
    m_host.m_log.Clear();

    PanelMessages messages;
    if (c.action == BoxAction::Enter) {
      (void)m_model.TypeText(c.box, c.typed);
      messages = m_model.PressEnter(c.box);
    } else {
      messages = m_model.Spin(c.box, c.action == BoxAction::Up ? +1 : -1);
    }

    EXPECT_EQ(m_model.BoxText(c.box), c.shown);
    EXPECT_EQ(PulseField(m_settings, c.box), c.value);
    EXPECT_EQ(DevicePulse(SimDeviceState(kSimId), c.box), c.value);
    EXPECT_EQ(messages, c.message ? Note(c.message) : PanelMessages{});
  }
}

TEST_F(ControlPanelModelTest, RefusedPulseKeepsThePreviousValue) {
  Connect();
  ASSERT_TRUE(m_model.SelectTrigger(4).empty());
  // One failing pulse call: the box, settings, device and connection all keep 10.
  ASSERT_EQ(SPSimFailNext("SPSetTriggerPulse", 1), 1);
  (void)m_model.TypeText(PanelBox::PulseHigh, L"20");
  EXPECT_EQ(m_model.PressEnter(PanelBox::PulseHigh), Note(L"Set trigger pulse error!"));
  EXPECT_EQ(m_model.BoxText(PanelBox::PulseHigh), L"10");
  EXPECT_EQ(m_settings.nPulseHigh, 10);
  EXPECT_EQ(SimDeviceState(kSimId).pulseHighMs, 10);
  EXPECT_EQ(m_connection.GetPulseHigh(), 10);
}

// ---- check boxes -------------------------------------------------------------------------------

TEST_F(ControlPanelModelTest, RemoveBackgroundNeedsASavedBackground) {
  // Checking needs a saved background: without one, a warning is returned and logged, and the flag
  // stays 0.
  EXPECT_EQ(m_model.SetRemoveBackground(true),
            (PanelMessages{{L"The background light spectrum has not been saved !", PanelMessageIcon::Warning}}));
  EXPECT_EQ(m_settings.bRemoveBackground, 0);
  EXPECT_EQ(m_host.m_log.Lines(), std::vector<std::wstring>{L"The background light spectrum has not been saved !"});

  m_host.m_bBackground = true;
  EXPECT_TRUE(m_model.SetRemoveBackground(true).empty());
  EXPECT_EQ(m_settings.bRemoveBackground, 1);
  m_host.m_bBackground = false;
  // Unchecking works with no saved background.
  EXPECT_TRUE(m_model.SetRemoveBackground(false).empty());
  EXPECT_EQ(m_settings.bRemoveBackground, 0);
}

TEST_F(ControlPanelModelTest, NonlinearCorrectionComesFromTheHostAndIsSaved) {
  CTestHost host(&m_connection);
  host.m_bNonlinearInIni = true;
  // Attaching the host copies its nonlinear setting into the settings.
  m_model.AttachHost(&host);
  EXPECT_EQ(m_settings.bNonlinearCorrection, 1);
  // The change is stored and passed to the host once to be saved.
  m_model.SetNonlinearCorrection(false);
  EXPECT_EQ(m_settings.bNonlinearCorrection, 0);
  EXPECT_EQ(host.m_nonlinearSaves, std::vector<bool>{false});
}

TEST_F(ControlPanelModelTest, DisplayFlags) {
  m_model.SetShowPeak(true);
  m_model.SetShowFwhm(true);
  m_model.SetShowCwl(true);
  EXPECT_EQ(m_settings.bShowPeak, 1);
  EXPECT_EQ(m_settings.bShowFwhm, 1);
  EXPECT_EQ(m_settings.bShowCwl, 1);
  m_model.SetShowFwhm(false);
  EXPECT_EQ(m_settings.bShowFwhm, 0);
}

// ---- values from the wizard pages --------------------------------------------------------------

TEST_F(ControlPanelModelTest, SetPanelValuesCopiesTheAcquisitionFields) {
  Connect();
  AcquisitionSettings values;
  values.nIntegrationTime = 250000;
  values.nBoxcar = 3;
  values.nAverage = 8;
  values.nTriggerMode = 18;
  values.nBlackbodyTemp = 3100;
  values.nBlackbodyIntensity = 50;
  values.nColorTemp = 6500;
  values.nBaselineOffset = -5;
  values.bShowPeak = 1;
  values.bShowFwhm = 1;
  values.bShowCwl = 1;
  values.bRemoveBackground = 1;
  values.nTimeUnit = 1;
  values.nPulseHigh = 99;
  values.nPulseLow = 98;
  values.nPulseCount = 97;
  values.nPulseFlag = 0;
  values.bNonlinearCorrection = 1;
  // Most acquisition fields are copied; bShowCwl, the pulse fields and bNonlinearCorrection are
  // not. Time unit 1 is seconds, so 250000 µs shows as "0.250", and nothing is sent to the device.
  m_model.SetPanelValues(values);

  EXPECT_EQ(m_settings.nIntegrationTime, 250000);
  EXPECT_EQ(m_settings.nBoxcar, 3);
  EXPECT_EQ(m_settings.nAverage, 8);
  EXPECT_EQ(m_settings.nTriggerMode, 18);
  EXPECT_EQ(m_settings.nBlackbodyTemp, 3100);
  EXPECT_EQ(m_settings.nBlackbodyIntensity, 50);
  EXPECT_EQ(m_settings.nColorTemp, 6500);
  EXPECT_EQ(m_settings.nBaselineOffset, -5);
  EXPECT_EQ(m_settings.bShowPeak, 1);
  EXPECT_EQ(m_settings.bShowFwhm, 1);
  EXPECT_EQ(m_settings.bShowCwl, 0) << "not copied";
  EXPECT_EQ(m_settings.bRemoveBackground, 1);
  EXPECT_EQ(m_settings.nTimeUnit, 1);
  EXPECT_EQ(m_settings.nPulseHigh, 10) << "pulse fields not copied";
  EXPECT_EQ(m_settings.nPulseLow, 10);
  EXPECT_EQ(m_settings.nPulseCount, 1);
  EXPECT_EQ(m_settings.nPulseFlag, 1);
  EXPECT_EQ(m_settings.bNonlinearCorrection, 0);
  EXPECT_EQ(m_model.GetTimeUnit(), TimeUnit::S);
  EXPECT_EQ(m_model.BoxText(PanelBox::IntegrationTime), L"0.250");
  EXPECT_EQ(m_model.BoxText(PanelBox::Average), L"8");
  EXPECT_EQ(m_model.BoxText(PanelBox::Boxcar), L"3");
  EXPECT_EQ(m_model.BoxText(PanelBox::BlackbodyTemp), L"3100");
  EXPECT_EQ(TraceSize(), 0) << "the pages have already configured the device";
}

TEST(ControlPanelModelList, TriggerListIndexOfEachCode) {
  // The inverse of the list order; codes outside the list give nullopt.
  EXPECT_EQ(TriggerListIndexOf(17), 0);
  EXPECT_EQ(TriggerListIndexOf(18), 1);
  EXPECT_EQ(TriggerListIndexOf(20), 2);
  EXPECT_EQ(TriggerListIndexOf(19), 3);
  EXPECT_EQ(TriggerListIndexOf(21), 4);
  EXPECT_EQ(TriggerListIndexOf(0), std::nullopt);
  EXPECT_EQ(TriggerListIndexOf(16), std::nullopt);
}

}  // namespace

TEST_F(ControlPanelModelTest, NewConnectionShowsWhatTheDeviceRunsWith) {
  Connect();
  ASSERT_TRUE(m_connection.Configure(12000, ToCode(TriggerMode::Software)));
  ASSERT_TRUE(m_connection.SetBoxcar(3));
  // Takes the time, boxcar and trigger mode from a connection configured elsewhere into the
  // settings and boxes.
  m_model.AdoptConnectionSettings(m_connection);
  EXPECT_EQ(m_settings.nIntegrationTime, 12000);
  EXPECT_EQ(m_settings.nBoxcar, 3);
  EXPECT_EQ(m_settings.nTriggerMode, ToCode(TriggerMode::Software));
  EXPECT_EQ(m_model.BoxText(PanelBox::Boxcar), L"3");
  EXPECT_EQ(m_model.TriggerListIndex(), TriggerListIndexOf(ToCode(TriggerMode::Software)));
}
