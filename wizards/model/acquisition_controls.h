#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/acquisition_limits.h"
#include "core/time_text.h"

class CSpectrometer;
class IWizardHost;

// The acquisition controls of the background and reference pages: scans to average, boxcar
// width, integration time with its unit, and the reference page's colour temperature. They edit
// the values the control panel shows and keep both in step: every accepted change goes into a
// copy of the panel's settings that is handed back to the panel. The page hands in what its
// edits hold and shows what comes back. Values outside a control's limits are clamped and the
// range message is asked for; a value the device refuses is not recorded (the edit and the
// settings keep what the device runs with) and the refusal is reported and logged.
// Platform-free; user-interface thread only.
class CAcquisitionControls {
 public:
  // What a change asks the page to show: the edit's new text, the unit list's new selection, and
  // the messages for a box owned by the page (in order).
  struct Result {
    std::optional<std::wstring> text;
    std::optional<TimeUnit> unit;
    std::vector<std::wstring> messages;
  };

  explicit CAcquisitionControls(IWizardHost& host) : m_host(host) {}

  IWizardHost& Host() const { return m_host; }

  // the edits' texts at set-up
  std::wstring AverageText() const;
  std::wstring BoxcarText() const;
  // The panel's integration time in `unit`.
  std::wstring TimeText(TimeUnit unit) const;
  std::wstring ColorTempText() const;
  // The integration-time limits: the device's, then those it reported when it was connected,
  // then the start limits.
  TimeRange GetTimeRange() const;

  // Return in an edit. Text that is no number is refused with the range message and the edit
  // shows the value in force again; an edit that does not show exactly the value taken is
  // rewritten with it. The integration time is taken only while the device is connected (none
  // otherwise: the key is not consumed); with it the average edit's value goes along.
  Result EnterAverage(std::wstring_view text);
  Result EnterBoxcar(std::wstring_view text);
  std::optional<Result> EnterTime(std::wstring_view text, TimeUnit unit, std::wstring_view averageText);
  Result EnterColorTemp(std::wstring_view text);

  // An arrow of a spin: `delta` +1 up, -1 down, from what the edit holds. The integration-time
  // arrows do nothing while the device is not connected.
  Result SpinAverage(std::wstring_view text, int delta);
  Result SpinBoxcar(std::wstring_view text, int delta);
  Result SpinTime(std::wstring_view text, TimeUnit unit, int delta);
  Result SpinColorTemp(std::wstring_view text, int delta);

  // A new selection of the unit list: the panel takes the unit too; the edit shows the panel's
  // integration time in it.
  Result SelectTimeUnit(TimeUnit unit);

  // The colour-temperature arrows' limits (Enter takes the page limit, 1 to 50000 K).
  static constexpr AcquisitionLimit kColorTempSpinLimit{1, 30000, L"Color temperature", L"Color temperature"};

 private:
  // The edit's number, truncated, plus `delta`, clamped into the limit (the range message, with
  // `name`, joins the result when it was outside), then handed to `apply`. Return on text that
  // is no number gives the range message and shows `kept`, the value in force; the arrows then
  // count on from `kept`.
  Result TakeInteger(std::wstring_view text, int delta, int kept, std::wstring_view name, const AcquisitionLimit& limit,
                     void (CAcquisitionControls::*apply)(int, Result&));
  int CheckTime(double& value, const TimeRange& range, Result& out) const;
  static std::wstring TimeRangeMessage(const TimeRange& range);
  void ApplyAverage(int value, Result& out);
  void ApplyBoxcar(int value, Result& out);
  // Sends the time with the trigger mode; on a refusal the edit and the settings keep the
  // device's time. Without a device handle the value is only recorded.
  void ApplyTime(int us, int triggerMode, TimeUnit unit, Result& out);
  void ApplyColorTemp(int value, Result& out);
  void Refused(const std::wstring& text, Result& out);

  IWizardHost& m_host;
};
