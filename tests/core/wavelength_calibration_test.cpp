/*
 * Tests the wavelength-calibration helpers against a simulated spectrometer.
 * ReadWavelengthCalibration turns the device's coefficients and date into text,
 * ParseCalibrationEdits checks four edit fields, and WriteWavelengthCalibration stores
 * coefficients and a date. SPSim hooks make the next read fail or load a read-only profile. Each
 * device test connects first and disconnects at its end.
 */
#include "core/wavelength_calibration.h"

#include <array>
#include <chrono>
#include <cstring>
#include <string>

#include "core/spectrometer.h"
#include "device_test_support.h"
#include "platform/base/number_text.h"

namespace {

using namespace std::chrono;

class WavelengthCalibrationTest : public DeviceLibraryTest {
 protected:
  CRecordingLogSink m_log;
  // m_log must stay declared above m_connection, because members are built in declaration order
  // and the connection is given the log.
  CSpectrometer m_connection{m_log, [](milliseconds) {}};
};

TEST_F(WavelengthCalibrationTest, ReadShowsTheCoefficientsAndDate) {
  ASSERT_NE(m_connection.Connect(SIMULATED_DEVICE_ID), 0u);
  const SPSimDeviceState device = SimDeviceState(SIMULATED_DEVICE_ID);
  const CalibrationReadout readout = ReadWavelengthCalibration(m_connection);
  ASSERT_TRUE(readout.ok);
  EXPECT_EQ(readout.text.rfind(L"C0:  ", 0), 0u);
  EXPECT_NE(readout.text.find(L"\r\nDate:  2021-03-15"), std::wstring::npos) << readout.text;
  // Thirteen decimals each, the lines joined by CR LF.
  const size_t c1 = readout.text.find(L"\r\nC1:  ");
  ASSERT_NE(c1, std::wstring::npos);
  // "C0:  " is five characters, so the C0 number runs from index 5 up to the CR LF before "C1:  ".
  const std::wstring c0Text = readout.text.substr(5, c1 - 5);
  // This counts the characters after the point, size minus the point's index minus one:
  // "199.5000000000000" has 17 characters with the point at 3, which leaves 13.
  EXPECT_EQ(c0Text.size() - c0Text.find(L'.') - 1, 13u) << c0Text;
  const std::optional<double> c0 = platform::ParseNumber(c0Text);
  ASSERT_TRUE(c0.has_value()) << c0Text;
  EXPECT_NEAR(*c0, device.calibration[0], 1e-12);
  m_connection.Disconnect();
}

TEST_F(WavelengthCalibrationTest, ReadWithoutDeviceOrWhenRefusedFails) {
  // With no device connected, the read fails with the same text as a refused read.
  EXPECT_EQ(ReadWavelengthCalibration(m_connection).text, L"Read data fail !");
  ASSERT_NE(m_connection.Connect(SIMULATED_DEVICE_ID), 0u);
  ASSERT_EQ(SPSimFailNext("SPReadCalData", 1), 1);
  const CalibrationReadout readout = ReadWavelengthCalibration(m_connection);
  EXPECT_FALSE(readout.ok);
  EXPECT_EQ(readout.text, L"Read data fail !");
  m_connection.Disconnect();
}

TEST_F(WavelengthCalibrationTest, EditsMustEachHoldANumber) {
  struct Case {
    std::array<std::wstring, 4> texts;
    std::optional<int> invalid;
  };
  const Case cases[] = {
      {{L"199.5", L" 0.44 ", L"-1.5e-5", L"0"}, std::nullopt},
      {{L"199.5", L"", L"0", L"0"}, 1},
      {{L"199.5", L"0.44", L"abc", L""}, 2},
      {{L"1,5", L"0.44", L"0", L"0"}, 0},
      {{L"1", L"2", L"3", L"1e999"}, 3},
  };
  for (const Case& c : cases) {
    const CalibrationEdits edits = ParseCalibrationEdits(c.texts);
    EXPECT_EQ(edits.invalidIndex, c.invalid) << std::string(c.texts[0].begin(), c.texts[0].end());
  }
  const CalibrationEdits valid = ParseCalibrationEdits(cases[0].texts);
  EXPECT_EQ(valid.coefficients, (CalibrationCoefficients{199.5, 0.44, -1.5e-5, 0.0}));
}

TEST_F(WavelengthCalibrationTest, DateIsYearMonthDay) {
  EXPECT_EQ(CalibrationDateText(year(2018) / March / 5), "2018-03-05");
  EXPECT_EQ(CalibrationDateText(year(2024) / December / 31), "2024-12-31");
  // TodayUtc must give a valid date no earlier than 2024.
  const year_month_day today = TodayUtc();
  EXPECT_TRUE(today.ok());
  EXPECT_GE(today.year(), year(2024));
}

TEST_F(WavelengthCalibrationTest, WriteReachesTheDeviceOrReportsFailure) {
  const CalibrationCoefficients written = {190.0, 0.45, -1.0e-5, 1.0e-9};
  EXPECT_FALSE(WriteWavelengthCalibration(m_connection, written, "2018-03-05")) << "no device";

  ASSERT_NE(m_connection.Connect(SIMULATED_DEVICE_ID), 0u);
  ASSERT_TRUE(WriteWavelengthCalibration(m_connection, written, "2018-03-05"));
  const SPSimDeviceState device = SimDeviceState(SIMULATED_DEVICE_ID);
  for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(device.calibration[i], written[i]);
  EXPECT_STREQ(device.calibrationDate, "2018-03-05");
  m_connection.Disconnect();

  // The profile is set before Connect, so the device connected next refuses calibration writes.
  ASSERT_EQ(SPSimSetSetting("Profile", "readonlycal"), 1);
  ASSERT_NE(m_connection.Connect(SIMULATED_DEVICE_ID), 0u);
  EXPECT_FALSE(WriteWavelengthCalibration(m_connection, written, "2018-03-05"));
  m_connection.Disconnect();
}

TEST_F(WavelengthCalibrationTest, WriteIsOfferedInTraditionalChineseOnly) {
  // Writing is offered only for TraditionalChinese.
  EXPECT_FALSE(IsCalibrationWriteShown(UiLanguage::English));
  EXPECT_FALSE(IsCalibrationWriteShown(UiLanguage::SimplifiedChinese));
  EXPECT_TRUE(IsCalibrationWriteShown(UiLanguage::TraditionalChinese));
}

}  // namespace
