/*
 * Tests CAcquisitionControls, which turns text typed or stepped in the acquisition page's edits
 * into clamped values. It sends those values to the connected spectrometer, records them in the
 * host's settings, and returns the text to show plus any messages. A fake host supplies the
 * connection, the settings, a count of panel updates and a log, and the connection runs on the
 * simulated device. Several case tables depend on the order of their rows, because a refused or
 * unreadable entry keeps the value left by the row before it.
 */
#include "wizards/model/acquisition_controls.h"

#include <gtest/gtest.h>

#include "platform/spectrometer/include/spectrometer_sim.h"
#include "tests/wizards/model/fake_wizard_host.h"

namespace {

using Result = CAcquisitionControls::Result;

// The page's controls on a host whose connection is the simulated device (10 µs to 10 s), or no
// device at all.
class AcquisitionControls : public testing::Test {
 protected:
  // The simulator is reset here and again after disconnecting in the destructor. This keeps queued
  // failures and settings made by one test out of the next.
  AcquisitionControls() {
    SPSimReset();
    SPSimSetRealtime(0);
  }
  ~AcquisitionControls() override {
    m_host.m_connection.Disconnect();
    SPSimReset();
  }
  void Connect() { ASSERT_NE(m_host.m_connection.Connect(SIMULATED_DEVICE_ID), 0u); }

  CFakeWizardHost m_host;
  // Declared after m_host, so the host is constructed before the controls that take it.
  CAcquisitionControls m_controls{m_host};
};

TEST_F(AcquisitionControls, IntegerEditsClampToThePagesLimitsAndKeepThePanelInStep) {
  Connect();
  struct Case {
    const char* name;
    Result (CAcquisitionControls::*enter)(std::wstring_view);
    const wchar_t* typed;
    const wchar_t* shown;
    const wchar_t* message;
    int AcquisitionSettings::*field;
    int value;
  } const cases[] = {
      {"average 0", &CAcquisitionControls::EnterAverage, L"0", L"1", L"Average times value out of range 1-100 !",
       &AcquisitionSettings::nAverage, 1},
      {"average 101", &CAcquisitionControls::EnterAverage, L"101", L"100", L"Average times value out of range 1-100 !",
       &AcquisitionSettings::nAverage, 100},
      {"average 42", &CAcquisitionControls::EnterAverage, L" 42 ", L"42", nullptr, &AcquisitionSettings::nAverage, 42},
      {"average not a number keeps 42", &CAcquisitionControls::EnterAverage, L"7x", L"42",
       L"Average times value out of range 1-100 !", &AcquisitionSettings::nAverage, 42},
      {"boxcar 1001", &CAcquisitionControls::EnterBoxcar, L"1001", L"1000", L"Boxcar Width value out of range 1-1000 !",
       &AcquisitionSettings::nBoxcar, 1000},
      {"boxcar 5", &CAcquisitionControls::EnterBoxcar, L"5", L"5", nullptr, &AcquisitionSettings::nBoxcar, 5},
      {"boxcar empty keeps 5", &CAcquisitionControls::EnterBoxcar, L"", L"5",
       L"Boxcar Width value out of range 1-1000 !", &AcquisitionSettings::nBoxcar, 5},
      {"colour temperature 40000", &CAcquisitionControls::EnterColorTemp, L"40000", L"40000", nullptr,
       &AcquisitionSettings::nBlackbodyTemp, 40000},
      {"colour temperature huge", &CAcquisitionControls::EnterColorTemp, L"99999999999", L"50000",
       L"Color temperature value out of range 1-50000 !", &AcquisitionSettings::nBlackbodyTemp, 50000},
  };
  // The not-a-number and empty rows rely on the rows above having set 42 and 5. Text that is no
  // number is reported as out of range and keeps that earlier value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = (m_controls.*c.enter)(c.typed);
    EXPECT_EQ(result.text, std::wstring(c.shown));
    EXPECT_EQ(result.messages, c.message ? std::vector<std::wstring>{c.message} : std::vector<std::wstring>{});
    EXPECT_EQ(m_host.m_settings.*c.field, c.value);
  }
  // After all rows the device holds the last accepted average and boxcar. Accepted values
  // therefore reach the connection as well as the settings.
  EXPECT_EQ(m_host.m_connection.GetAverage(), 42) << "the average goes to the connection too";
  EXPECT_EQ(m_host.m_connection.GetBoxcar(), 5);
}

TEST_F(AcquisitionControls, ArrowsStepFromTheEditWithinTheirOwnLimits) {
  Connect();
  EXPECT_EQ(m_controls.SpinAverage(L"100", 1).text, L"100");
  EXPECT_EQ(m_controls.SpinAverage(L"100", 1).messages,
            std::vector<std::wstring>{L"Average times value out of range 1-100 !"});
  EXPECT_EQ(m_controls.SpinBoxcar(L"3", -1).text, L"2");
  EXPECT_EQ(m_host.m_connection.GetBoxcar(), 2);
  // The arrows stop at 30000 K, although a typed value may go up to 50000.
  const Result hot = m_controls.SpinColorTemp(L"30000", 1);
  EXPECT_EQ(hot.text, L"30000") << "the colour-temperature arrows stop at 30000 K";
  EXPECT_EQ(hot.messages, std::vector<std::wstring>{L"Color temperature value out of range 1-30000 !"});
  EXPECT_EQ(m_host.m_settings.nBlackbodyTemp, 30000);
}

TEST_F(AcquisitionControls, TimeArrowsStepByTheirUnitAndGoOnInMicrosecondsBelowOneMillisecond) {
  Connect();
  struct Case {
    const char* name;
    const wchar_t* text;
    TimeUnit unit;
    int delta;
    const wchar_t* shown;
    std::optional<TimeUnit> newUnit;
    int us;
  } const cases[] = {
      {"ms up", L"4", TimeUnit::Ms, 1, L"5", std::nullopt, 5000},
      {"ms below 1 ms switches to us", L"1", TimeUnit::Ms, -1, L"1000", TimeUnit::Us, 1000},
      {"us down", L"1000", TimeUnit::Us, -1, L"900", std::nullopt, 900},
      {"us below the minimum stops there", L"50", TimeUnit::Us, -1, L"10", std::nullopt, 10},
      {"s up", L"0.200", TimeUnit::S, 1, L"0.300", std::nullopt, 300000},
      {"ms from a fraction", L"2.500", TimeUnit::Ms, 1, L"3.500", std::nullopt, 3500},
      {"no number counts on from the device's time", L"abc", TimeUnit::Ms, 1, L"4.500", std::nullopt, 4500},
  };
  // The rows run in order on one device. The ms step from 1 down switches to us and shows 1000,
  // after which us steps by 100. The abc row counts on from the 3500 us left by the row above,
  // giving 4.5 ms.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = m_controls.SpinTime(c.text, c.unit, c.delta);
    EXPECT_EQ(result.text, std::wstring(c.shown));
    EXPECT_EQ(result.unit, c.newUnit);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), c.us);
    EXPECT_EQ(m_host.m_settings.nIntegrationTime, c.us);
  }
  EXPECT_EQ(m_host.m_settings.nTimeUnit, ToCode(TimeUnit::Us)) << "the panel follows the switch to us";
}

TEST_F(AcquisitionControls, TimeArrowsInSecondsBelowATenthGiveTheDeviceMinimumWithTheRangeMessage) {
  Connect();
  // 0.1 s less 0.1 s falls below the device's 10 us minimum. The device gets 10 us, shown in
  // seconds as 0.000010.
  const Result result = m_controls.SpinTime(L"0.100", TimeUnit::S, -1);
  EXPECT_EQ(result.text, L"0.000010");
  EXPECT_EQ(result.messages, std::vector<std::wstring>{L"Integration time value out of range 10-10000000us !"});
  EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), 10);
  EXPECT_EQ(m_host.m_settings.nIntegrationTime, 10);
}

TEST_F(AcquisitionControls, ReturnOnTextThatIsNoTimeChangesNothing) {
  Connect();
  // Every refused entry below falls back to this accepted 6 ms.
  ASSERT_TRUE(m_controls.EnterTime(L"6", TimeUnit::Ms, L"1").has_value());
  const int updates = m_host.m_nPanelUpdates;
  // Text with a unit, an empty string and nan are all rejected as times.
  for (const wchar_t* text : {L"abc", L"", L"6 ms", L"nan"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
    const std::optional<Result> result = m_controls.EnterTime(text, TimeUnit::Ms, L"5");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->text, L"6");
    EXPECT_EQ(result->messages, std::vector<std::wstring>{L"Integration time value out of range 10-10000000us !"});
  }
  EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), 6000);
  EXPECT_EQ(m_host.m_settings.nIntegrationTime, 6000);
  EXPECT_EQ(m_host.m_settings.nAverage, 1) << "the average does not go along with a refused time";
  // A refused entry leaves the device, the settings, the average and the panel as they were.
  EXPECT_EQ(m_host.m_nPanelUpdates, updates);
}

TEST_F(AcquisitionControls, ReturnInTheTimeEditChecksTheDevicesRangeAndTakesTheAverageAlong) {
  // With no connection EnterTime returns no result at all.
  EXPECT_FALSE(m_controls.EnterTime(L"8", TimeUnit::Ms, L"3").has_value()) << "not connected: the key goes on";
  Connect();
  // 1 us is raised to the 10 us minimum, and the average of 3 still goes along with the clamped
  // time.
  const std::optional<Result> low = m_controls.EnterTime(L"1", TimeUnit::Us, L"3");
  ASSERT_TRUE(low.has_value());
  EXPECT_EQ(low->text, L"10");
  EXPECT_EQ(low->messages, std::vector<std::wstring>{L"Integration time value out of range 10-10000000us !"});
  EXPECT_EQ(m_host.m_settings.nAverage, 3);
  const std::optional<Result> lowMs = m_controls.EnterTime(L"0", TimeUnit::Ms, L"3");
  ASSERT_TRUE(lowMs.has_value());
  EXPECT_EQ(lowMs->text, L"0.010") << "the ms edit shows the 10 us the device runs";
  EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), 10);
  // 8 ms is accepted, so no text comes back. The average text 500 lies outside 1 to 100, so the
  // settings keep 3.
  const std::optional<Result> ok = m_controls.EnterTime(L"8", TimeUnit::Ms, L"500");
  ASSERT_TRUE(ok.has_value());
  EXPECT_FALSE(ok->text.has_value()) << "an accepted time stays as typed";
  EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), 8000);
  EXPECT_EQ(m_host.m_settings.nIntegrationTime, 8000);
  EXPECT_EQ(m_host.m_settings.nAverage, 3) << "an average outside its limits does not go along";
}

TEST_F(AcquisitionControls, AValueTheDeviceRefusesIsReportedAndNotRecorded) {
  Connect();
  ASSERT_EQ(m_controls.EnterTime(L"6", TimeUnit::Ms, L"1")->messages.size(), 0u);
  ASSERT_EQ(m_controls.EnterBoxcar(L"3").messages.size(), 0u);
  const int updates = m_host.m_nPanelUpdates;
  // Both SPConfig calls that follow fail, so the time change and the boxcar step below are each
  // refused.
  ASSERT_EQ(SPSimFailNext("SPConfig", 2), 1);

  const std::optional<Result> time = m_controls.EnterTime(L"9", TimeUnit::Ms, L"abc");
  ASSERT_TRUE(time.has_value());
  EXPECT_EQ(time->text, L"6");
  EXPECT_EQ(time->messages,
            std::vector<std::wstring>{L"The spectrometer refused integration time 9000 us; it keeps 6000 us."});
  const Result boxcar = m_controls.SpinBoxcar(L"3", 1);
  EXPECT_EQ(boxcar.text, L"3");
  EXPECT_EQ(boxcar.messages, std::vector<std::wstring>{L"The spectrometer refused boxcar width 4; it keeps 3."});

  // Refused values are neither recorded in the settings nor passed to the panel. The refusals are
  // written to the log, with the boxcar refusal last.
  EXPECT_EQ(m_host.m_settings.nIntegrationTime, 6000);
  EXPECT_EQ(m_host.m_settings.nBoxcar, 3);
  EXPECT_EQ(m_host.m_nPanelUpdates, updates) << "nothing refused reaches the panel";
  ASSERT_GE(m_host.m_log.lines.size(), 2u);
  EXPECT_EQ(m_host.m_log.lines.back(), L"-1 The spectrometer refused boxcar width 4; it keeps 3.");
}

TEST_F(AcquisitionControls, WithoutADeviceTheValuesAreOnlyRecordedAndTheTimeIsLeftAlone) {
  EXPECT_EQ(m_controls.EnterBoxcar(L"7").text, L"7");
  EXPECT_EQ(m_host.m_settings.nBoxcar, 7);
  // Without a device, SpinTime returns no text and no messages, and the time range keeps its
  // starting value.
  EXPECT_TRUE(m_controls.SpinTime(L"4", TimeUnit::Ms, 1).messages.empty());
  EXPECT_FALSE(m_controls.SpinTime(L"4", TimeUnit::Ms, 1).text.has_value());
  EXPECT_EQ(m_controls.GetTimeRange(), kStartTimeRange);
  // Selecting seconds rewrites the edit in the new unit and records the unit's code in the
  // settings.
  const Result unit = m_controls.SelectTimeUnit(TimeUnit::S);
  EXPECT_EQ(unit.text, L"0.004");
  EXPECT_EQ(m_host.m_settings.nTimeUnit, ToCode(TimeUnit::S));
}

}  // namespace
