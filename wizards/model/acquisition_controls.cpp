/*
 * Turns text typed or spun in the acquisition edits (average, boxcar, integration time, colour
 * temperature) into device and panel settings. Each entry point returns a Result holding the text
 * the edit should show, a changed time unit when there is one, and any messages for the caller to
 * display. Integer fields go through TakeInteger, which parses, steps, clamps to a limit and calls
 * an Apply method. Time goes through the device range, typed-time reading or stepping, and
 * ApplyTime. Boxcar and time are offered to an open device before the panel settings change, so a
 * refusal leaves the settings as they were.
 */
#include "wizards/model/acquisition_controls.h"

#include <cmath>

#include "core/spectrometer.h"
#include "platform/base/log_sink.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "wizards/model/wizard_host.h"

namespace {

// The valid trigger codes form one contiguous run from Normal to TriggerOutput.
bool IsTriggerModeCode(int code) {
  return code >= ToCode(TriggerMode::Normal) && code <= ToCode(TriggerMode::TriggerOutput);
}

// Truncates toward zero: 12.9 becomes 12 and -12.9 becomes -12.
int Truncated(double value) {
  return static_cast<int>(std::trunc(value));
}

std::wstring IntText(int value) {
  return platform::FormatW(L"%d", value);
}

}  // namespace

// ---- texts and limits --------------------------------------------------------------------------

std::wstring CAcquisitionControls::AverageText() const {
  return IntText(m_host.Connection().GetAverage());
}

std::wstring CAcquisitionControls::BoxcarText() const {
  return IntText(m_host.Connection().GetBoxcar());
}

std::wstring CAcquisitionControls::TimeText(TimeUnit unit) const {
  return FormatTimeText(m_host.Acquisition().nIntegrationTime, TimeUnit::Us, unit);
}

std::wstring CAcquisitionControls::ColorTempText() const {
  return IntText(m_host.Acquisition().nBlackbodyTemp);
}

// The driver's live range is used when the call returns 1 and the pair is sane (minimum at least
// 1, maximum not below it). Otherwise the device info's range is used under the same test, and
// failing that kStartTimeRange.
TimeRange CAcquisitionControls::GetTimeRange() const {
  const CSpectrometer& connection = m_host.Connection();
  int minUs = 0;
  int maxUs = 0;
  if (SPGetIntegrateTimeRange(connection.GetHandle(), &minUs, &maxUs) == 1 && minUs >= 1 && maxUs >= minUs)
    return {minUs, maxUs};
  const DeviceInfo& info = connection.GetInfo();
  if (info.m_nMinIntegrationTime >= 1 && info.m_nMaxIntegrationTime >= info.m_nMinIntegrationTime)
    return {info.m_nMinIntegrationTime, info.m_nMaxIntegrationTime};
  return kStartTimeRange;
}

// ---- Return in an edit -------------------------------------------------------------------------

CAcquisitionControls::Result CAcquisitionControls::EnterAverage(std::wstring_view text) {
  // Return passes delta 0, so text that is no number is reverted with the range message rather
  // than stepped.
  return TakeInteger(text, 0, m_host.Connection().GetAverage(), kPageAverageLimit.enterName, kPageAverageLimit,
                     &CAcquisitionControls::ApplyAverage);
}

CAcquisitionControls::Result CAcquisitionControls::EnterBoxcar(std::wstring_view text) {
  return TakeInteger(text, 0, m_host.Connection().GetBoxcar(), kPageBoxcarLimit.enterName, kPageBoxcarLimit,
                     &CAcquisitionControls::ApplyBoxcar);
}

std::optional<CAcquisitionControls::Result> CAcquisitionControls::EnterTime(std::wstring_view text, TimeUnit unit,
                                                                            std::wstring_view averageText) {
  CSpectrometer& connection = m_host.Connection();
  // Without a connection nothing is checked or applied, and nullopt tells the caller to leave the
  // edit alone.
  if (!connection.IsConnected()) return std::nullopt;
  Result out;
  const TimeRange range = GetTimeRange();
  // ReadTypedTime gives the time in µs within the range; a non-zero where marks a value that had
  // to be pulled into range.
  const TypedTime time = ReadTypedTime(text, unit, range);
  if (!time.us) {
    // Text that is no number changes nothing: the edit shows the time the device runs again.
    out.messages.push_back(TimeRangeMessage(range));
    out.text = FormatTimeText(connection.GetIntegrationTime(), TimeUnit::Us, unit);
    return out;
  }
  if (time.where != 0) out.messages.push_back(TimeRangeMessage(range));
  const int value = *time.us;
  // A clamped time, the minimum, and a text that is not exactly the time taken are rewritten:
  // the edit shows what the device runs.
  if (time.where != 0 || value == range.minUs || !TextShowsTime(text, unit, value))
    out.text = FormatTimeText(value, TimeUnit::Us, unit);
  AcquisitionSettings settings = m_host.Acquisition();
  // The average edit as it stands goes along; a value outside its limits leaves the setting.
  const std::optional<double> scans = platform::ParseNumber(averageText);
  if (scans && *scans >= kPageAverageLimit.min && *scans <= kPageAverageLimit.max) {
    settings.nAverage = Truncated(*scans);
    m_host.SetPanelValues(settings);
  }
  // A stored trigger code outside the known run falls back to the device's current mode.
  const int mode = IsTriggerModeCode(settings.nTriggerMode) ? settings.nTriggerMode : connection.GetTriggerMode();
  ApplyTime(value, mode, unit, out);
  return out;
}

CAcquisitionControls::Result CAcquisitionControls::EnterColorTemp(std::wstring_view text) {
  return TakeInteger(text, 0, m_host.Acquisition().nBlackbodyTemp, kPageColorTempLimit.enterName, kPageColorTempLimit,
                     &CAcquisitionControls::ApplyColorTemp);
}

// ---- the arrows --------------------------------------------------------------------------------

CAcquisitionControls::Result CAcquisitionControls::SpinAverage(std::wstring_view text, int delta) {
  return TakeInteger(text, delta, m_host.Connection().GetAverage(), kPageAverageLimit.spinName, kPageAverageLimit,
                     &CAcquisitionControls::ApplyAverage);
}

CAcquisitionControls::Result CAcquisitionControls::SpinBoxcar(std::wstring_view text, int delta) {
  return TakeInteger(text, delta, m_host.Connection().GetBoxcar(), kPageBoxcarLimit.spinName, kPageBoxcarLimit,
                     &CAcquisitionControls::ApplyBoxcar);
}

CAcquisitionControls::Result CAcquisitionControls::SpinTime(std::wstring_view text, TimeUnit unit, int delta) {
  Result out;
  CSpectrometer& connection = m_host.Connection();
  if (!connection.IsConnected()) return out;
  const TimeRange range = GetTimeRange();
  // The arrows count on from the edit; an edit that holds no number counts on from the time the
  // device runs.
  const double fromUs = std::trunc(ParseTimeText(text, unit, TimeUnit::Us).value_or(connection.GetIntegrationTime()));
  const TimeStep step = StepIntegrationTime(unit, fromUs, delta, range);
  // The step is truncated to whole µs before the range checks.
  double us = std::trunc(step.us);
  // In µs a step below the device's minimum stops at the minimum.
  if (step.unit == TimeUnit::Us && us < range.minUs) us = range.minUs;
  // In s a step below the minimum, and every step above the maximum, gives the range message.
  CheckTime(us, range, out);
  const int value = Truncated(us);
  // A step can cross into another unit; the Result then carries that unit, and the panel's unit
  // code is updated so the unit choice follows.
  if (step.unit != unit) {
    out.unit = step.unit;
    AcquisitionSettings settings = m_host.Acquisition();
    settings.nTimeUnit = ToCode(step.unit);
    m_host.SetPanelValues(settings);
  }
  // The text is formatted in the step's unit, which may differ from the unit passed in.
  out.text = FormatTimeText(value, TimeUnit::Us, step.unit);
  // Spins use the device's trigger mode, whereas EnterTime prefers the panel's stored mode.
  ApplyTime(value, connection.GetTriggerMode(), step.unit, out);
  return out;
}

CAcquisitionControls::Result CAcquisitionControls::SpinColorTemp(std::wstring_view text, int delta) {
  // The colour-temperature arrows use kColorTempSpinLimit, while Return uses kPageColorTempLimit.
  return TakeInteger(text, delta, m_host.Acquisition().nBlackbodyTemp, kColorTempSpinLimit.spinName,
                     kColorTempSpinLimit, &CAcquisitionControls::ApplyColorTemp);
}

// Changing the unit only reformats the stored time; the device is not touched.
CAcquisitionControls::Result CAcquisitionControls::SelectTimeUnit(TimeUnit unit) {
  Result out;
  AcquisitionSettings settings = m_host.Acquisition();
  settings.nTimeUnit = ToCode(unit);
  m_host.SetPanelValues(settings);
  out.text = FormatTimeText(settings.nIntegrationTime, TimeUnit::Us, unit);
  return out;
}

// ---- checks and hand-over ----------------------------------------------------------------------

CAcquisitionControls::Result CAcquisitionControls::TakeInteger(std::wstring_view text, int delta, int kept,
                                                               std::wstring_view name, const AcquisitionLimit& limit,
                                                               void (CAcquisitionControls::*apply)(int, Result&)) {
  Result out;
  const std::optional<double> typed = platform::ParseNumber(text);
  // Only Return on unreadable text is rejected; an arrow on unreadable text still steps from the
  // kept value.
  if (!typed && delta == 0) {
    // Return on text that is no number changes nothing: the edit shows the kept value again.
    out.messages.push_back(RangeMessageText(RangeMessageForm::Page, name, limit.min, limit.max, false));
    out.text = IntText(kept);
    return out;
  }
  // The arrows count on from the edit, or from the kept value when the edit holds no number.
  double value = std::trunc(typed.value_or(kept)) + delta;
  // ClampToLimit moves the value into [min, max] and returns non-zero when it did; the clamped
  // value is still applied, together with the message.
  if (ClampToLimit(value, limit.min, limit.max) != 0)
    out.messages.push_back(RangeMessageText(RangeMessageForm::Page, name, limit.min, limit.max, false));
  (this->*apply)(Truncated(value), out);
  return out;
}

int CAcquisitionControls::CheckTime(double& value, const TimeRange& range, Result& out) const {
  // The value is clamped in place, so the caller goes on with the in-range time.
  const int where = ClampToLimit(value, range.minUs, range.maxUs);
  if (where != 0) out.messages.push_back(TimeRangeMessage(range));
  return where;
}

std::wstring CAcquisitionControls::TimeRangeMessage(const TimeRange& range) {
  return RangeMessageText(RangeMessageForm::Page, kIntegrationTimeName, range.minUs, range.maxUs, true);
}

void CAcquisitionControls::ApplyAverage(int value, Result& out) {
  // The device gets the average first, and then the panel settings take the same value.
  m_host.Connection().SetAverage(value);
  AcquisitionSettings settings = m_host.Acquisition();
  settings.nAverage = value;
  m_host.SetPanelValues(settings);
  out.text = IntText(value);
}

void CAcquisitionControls::ApplyBoxcar(int value, Result& out) {
  CSpectrometer& connection = m_host.Connection();
  // With no handle (0), the value reaches only the panel settings. With a handle, a refusal is
  // logged, the edit shows the boxcar the device keeps, and the settings stay unchanged.
  if (connection.GetHandle() != 0 && !connection.SetBoxcar(value)) {
    const int kept = connection.GetBoxcar();
    Refused(platform::FormatW(LoadResString(IDS_PAGE_BOXCAR_REFUSED), value, kept), out);
    out.text = IntText(kept);
    return;
  }
  AcquisitionSettings settings = m_host.Acquisition();
  settings.nBoxcar = value;
  m_host.SetPanelValues(settings);
  out.text = IntText(value);
}

void CAcquisitionControls::ApplyTime(int us, int triggerMode, TimeUnit unit, Result& out) {
  CSpectrometer& connection = m_host.Connection();
  // A refused time is handled in the same way as a refused boxcar. On success out.text is left as
  // the caller set it, and only the panel's stored time changes.
  if (connection.GetHandle() != 0 && !connection.Configure(us, triggerMode)) {
    const int kept = connection.GetIntegrationTime();
    Refused(platform::FormatW(LoadResString(IDS_PAGE_TIME_REFUSED), us, kept), out);
    out.text = FormatTimeText(kept, TimeUnit::Us, unit);
    return;
  }
  AcquisitionSettings settings = m_host.Acquisition();
  settings.nIntegrationTime = us;
  m_host.SetPanelValues(settings);
}

void CAcquisitionControls::ApplyColorTemp(int value, Result& out) {
  // Colour temperature lives only in the panel settings; no device call is made.
  AcquisitionSettings settings = m_host.Acquisition();
  settings.nBlackbodyTemp = value;
  m_host.SetPanelValues(settings);
  out.text = IntText(value);
}

void CAcquisitionControls::Refused(const std::wstring& text, Result& out) {
  // A refusal goes both to the run log and to the messages the caller shows.
  m_host.RunLog().WriteRunLog(-1, text);
  out.messages.push_back(text);
}
