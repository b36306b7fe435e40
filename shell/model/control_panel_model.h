#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/acquisition_limits.h"
#include "core/acquisition_settings.h"
#include "core/device_info.h"
#include "core/time_text.h"
#include "core/trigger_pulses.h"

class CSpectrometer;
class IControlPanelHost;

// The boxes of the control panel the operator types into.
enum class PanelBox : int {
  IntegrationTime = 0,
  Average,
  Boxcar,
  BlackbodyTemp,
  PulseHigh,
  PulseLow,
  PulseCount,
};

inline constexpr int kPanelBoxCount = 7;

// The trigger list, top to bottom.
inline constexpr std::array<TriggerMode, 5> kTriggerListOrder = {
    TriggerMode::Normal, TriggerMode::Software, TriggerMode::Synchronization, TriggerMode::ExternalHardware,
    TriggerMode::TriggerOutput};

// The list row of a trigger-mode code; none for a code that is no TriggerMode.
std::optional<int> TriggerListIndexOf(int triggerModeCode);

enum class PanelMessageIcon { None, Warning };

// A message the panel shows in a "Note" box. The model has already written it to the run log.
struct PanelMessage {
  std::wstring text;
  PanelMessageIcon icon = PanelMessageIcon::None;
  bool operator==(const PanelMessage&) const = default;
};

using PanelMessages = std::vector<PanelMessage>;

// The control panel's rules without a window: what each box, arrow, list and check box does to
// the AcquisitionSettings block, what it sends to the spectrometer connection and when, and what
// every box shows. The window forwards the operator's input here, shows the messages returned,
// and shows BoxText and the list and group states.
//
// Values the device refuses are not kept: the settings and the box take the value the connection
// reports afterwards, and the refusal goes to the run log. Typed values are read with the strict
// number parser; out-of-range values are clamped to the nearest bound with the range message,
// and text that is no number is refused (the range message, the box shows the kept value).
//
// The settings block belongs to the owner (the panel window) and must outlive the model; so must
// the host. User-interface thread only (the connection's average, which the acquisition thread
// reads, is an atomic).
class CControlPanelModel {
 public:
  // The ranges and steps of the boxes are the panel's limits in core/acquisition_limits.h.
  // The integration-time range until the device has reported its own, µs.
  static constexpr TimeRange kStartTimeRange = ::kStartTimeRange;
  // Trigger pulses need a device whose protocol version is above this.
  static constexpr int kLastProtocolWithoutPulses = ::kLastProtocolWithoutPulses;
  // The minimum width: at construction, and the margin right of the acquisition group.
  static constexpr int kStartMinWidthPx = 251;
  static constexpr int kMinWidthMarginPx = 5;

  // The start values of the panel: the block's defaults, the trigger mode Normal (the list's
  // selection), ms, and the boxes "4", "1", "1", "2800" and the pulse fields.
  explicit CControlPanelModel(AcquisitionSettings& settings);
  CControlPanelModel(const CControlPanelModel&) = delete;
  CControlPanelModel& operator=(const CControlPanelModel&) = delete;

  // Connects the model to the program (none: no connection, no background, the nonlinearity
  // flag only kept here). Takes the nonlinearity setting from the host.
  void AttachHost(IControlPanelHost* host);

  // queries
  const AcquisitionSettings& Settings() const { return m_settings; }
  const std::wstring& BoxText(PanelBox box) const;
  TimeUnit GetTimeUnit() const { return m_timeUnit; }
  int TriggerListIndex() const { return m_nTriggerIndex; }
  bool IsPulseGroupShown() const { return m_bPulseGroupShown; }
  // The integration time can be changed only while the pulse group is hidden.
  bool IsTimeEditable() const { return !m_bPulseGroupShown; }
  // The limits used by the last time check: the device's, or kStartTimeRange.
  TimeRange GetTimeRange() const { return m_timeRange; }

  // operator input (each returns the messages to show, in order)

  // The text of a box changed. Average and boxcar follow the box at once (an empty box or text
  // that is no number yet changes nothing); the other boxes only keep the text.
  [[nodiscard]] PanelMessages TypeText(PanelBox box, std::wstring_view text);
  // Enter in a box. The integration time only while connected and editable.
  [[nodiscard]] PanelMessages PressEnter(PanelBox box);
  // Whether Enter takes the box's text now (the integration time only while connected and
  // editable; otherwise its text waits).
  bool TakesEnter(PanelBox box) const;
  // An arrow of a box: +1 up, -1 down. The integration time only while connected and editable.
  [[nodiscard]] PanelMessages Spin(PanelBox box, int direction);
  // A row of the unit list: the time box shows the connection's time in the new unit.
  void SelectTimeUnit(TimeUnit unit);
  // A row of the trigger list (kTriggerListOrder): sent with the integration time; Trigger
  // Output shows the pulse group and sends the pulses. Rows outside the list are ignored.
  [[nodiscard]] PanelMessages SelectTrigger(int listIndex);
  void SetShowPeak(bool on) { m_settings.bShowPeak = on ? 1 : 0; }
  void SetShowFwhm(bool on) { m_settings.bShowFwhm = on ? 1 : 0; }
  void SetShowCwl(bool on) { m_settings.bShowCwl = on ? 1 : 0; }
  // Ticking needs a saved background (otherwise the message, and the flag stays off); unticking
  // always works.
  [[nodiscard]] PanelMessages SetRemoveBackground(bool on);
  // Keeps the flag and hands it to the host, which saves the settings.
  void SetNonlinearCorrection(bool on);

  // for other parts

  // The wizard pages hand their settings back: fields 0 to 9 and 11 are copied (not the
  // centre-wavelength flag, the time unit's own field or the pulse fields); a different time
  // unit is selected as by the unit list; then RefreshPanel.
  void SetPanelValues(const AcquisitionSettings& values);
  // The time, average, boxcar and blackbody boxes show their fields.
  void RefreshPanel();
  // A device was connected: the settings take the integration time, boxcar and trigger mode the
  // device runs with (the device manager sent the panel's values; a refusal left others), then
  // RefreshPanel.
  void AdoptConnectionSettings(const CSpectrometer& connection);

  // The panel's minimum width: the acquisition group's right edge minus the panel's left edge,
  // plus the margin.
  static int MinWidthFor(int groupRightPx, int panelLeftPx) { return groupRightPx - panelLeftPx + kMinWidthMarginPx; }

 private:
  CSpectrometer* Connection() const;
  // The connection while it is connected; none otherwise.
  CSpectrometer* ConnectedConnection() const;
  // The connection while it holds a device handle; none otherwise.
  CSpectrometer* OpenConnection() const;
  void Log(std::wstring_view line) const;
  void SetBox(PanelBox box, std::wstring text);
  void SetBoxNumber(PanelBox box, int value);
  void ShowTime(int us);

  // The range message (time: with the limits in µs), logged.
  PanelMessage RangeMessage(std::wstring_view name, int min, int max, bool isTime) const;
  // Checks `value` against min..max. Outside, the range message (time: with the limits in µs)
  // is logged and added to `out`, and the value is clamped. Returns -1 below, 0 inside, 1 above.
  int CheckRange(std::wstring_view name, double& value, int min, int max, bool isTime, PanelMessages& out) const;
  // The range message of a box whose text is no number; the box shows its kept value again.
  void RefuseText(PanelBox box, std::wstring_view name, int min, int max, bool isTime, PanelMessages& out);
  void RefreshTimeRange(const CSpectrometer& connection);

  PanelMessages EnterTime();
  PanelMessages SpinTime(int direction);
  // Enter and the arrows of the average, boxcar and blackbody boxes.
  PanelMessages EnterNumber(PanelBox box);
  PanelMessages SpinNumber(PanelBox box, int direction);
  void ApplyNumber(PanelBox box, int value);
  PanelMessages ApplyPulse(PanelBox box, double value);
  void ApplyAverage(int scans);
  void ApplyBoxcar(int width);
  // Sends a time and mode; a refusal puts the connection's values back into the fields.
  void ApplyTimeAndMode(CSpectrometer& connection, int us, int mode);
  void ShowPulseGroup(bool show);
  // The pulse boxes show their fields.
  void ShowPulseBoxes();
  PanelMessage PulseError() const;

  AcquisitionSettings& m_settings;
  IControlPanelHost* m_pHost = nullptr;
  std::array<std::wstring, kPanelBoxCount> m_boxText;
  TimeUnit m_timeUnit = TimeUnit::Ms;
  int m_nTriggerIndex = 0;
  bool m_bPulseGroupShown = false;
  TimeRange m_timeRange = kStartTimeRange;
};
