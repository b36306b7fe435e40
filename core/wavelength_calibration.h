#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/string_table.h"

class CSpectrometer;

// The logic of the wavelength-calibration dialog: reading the connected device's coefficients
// C0..C3 with their date, checking the four edits, and writing new coefficients with today's
// date. The dialog shows the texts and asks the questions; this code talks to the device.
// User-interface thread.

inline constexpr int kCalibrationCoefficients = 4;
using CalibrationCoefficients = std::array<double, kCalibrationCoefficients>;

// The texts the dialog shows as they stand in every language.
inline constexpr std::wstring_view kReadCalibrationFailText = L"Read data fail !";
inline constexpr std::wstring_view kWriteCalibrationDoneText = L"Write calibration data successfully !";
inline constexpr std::wstring_view kWriteCalibrationFailText = L"Write calibration data fail !";

// What Read shows: the coefficients and their date, or the failure text.
struct CalibrationReadout {
  bool ok = false;
  std::wstring text;
};

// Reads C0..C3 and the date from the connection's device. Success:
// "C0:  %.13f\r\nC1:  %.13f\r\nC2:  %.13f\r\nC3:  %.13f\r\nDate:  %s"; failure (no device, or the
// device refused): "Read data fail !".
CalibrationReadout ReadWavelengthCalibration(const CSpectrometer& connection);

// The four edits checked: each must hold one number (blanks around it allowed). The index of the
// first edit that is empty or not a number, when there is one.
struct CalibrationEdits {
  CalibrationCoefficients coefficients{};
  std::optional<int> invalidIndex;
};
CalibrationEdits ParseCalibrationEdits(std::span<const std::wstring, kCalibrationCoefficients> texts);

// The date a calibration is written with: "%d-%02d-%02d" (year, month, day) of the given day.
std::string CalibrationDateText(std::chrono::year_month_day day);
// Today in UTC.
std::chrono::year_month_day TodayUtc();

// Writes C0..C3 and the date ("year-month-day") to the connection's device. False when there is
// no device or the device refused (the library refuses coefficients that are not finite or do
// not give a rising wavelength over the pixels).
[[nodiscard]] bool WriteWavelengthCalibration(const CSpectrometer& connection,
                                              const CalibrationCoefficients& coefficients, const std::string& date);

// Whether the dialog offers Write: only in the Traditional Chinese interface.
bool IsCalibrationWriteShown(UiLanguage language);
