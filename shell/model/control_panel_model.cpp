#include "shell/model/control_panel_model.h"

#include <algorithm>
#include <cmath>

#include "core/spectrometer.h"
#include "core/trigger_pulses.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "shell/model/control_panel_host.h"

namespace {

constexpr int kLogLevel = -1;
constexpr int kPulseFlagOn = 1;

// Names in the pulse boxes' range messages (not translated: the messages have always named them
// so); the other boxes' names come with their limits.
constexpr std::wstring_view kPulseHighName = L"High Level";
constexpr std::wstring_view kPulseLowName = L"Low Level";
constexpr std::wstring_view kPulseCountName = L"Pulse Number";

constexpr std::wstring_view kPulseErrorText = L"Set trigger pulse error!";
constexpr std::wstring_view kTimeRefusedLine =
    L"The spectrometer refused integration time %d us and trigger mode %d; it keeps %d us and mode %d.";
constexpr std::wstring_view kBoxcarRefusedLine = L"The spectrometer refused boxcar width %d; it keeps %d.";

// An integer the caller has already clamped to an int range.
int ToInt(double value) {
  return static_cast<int>(std::trunc(value));
}

bool IsTriggerMode(int code) {
  return TriggerListIndexOf(code).has_value();
}

// The rules of one pulse box: its field, its limits and its name.
struct PulseBox {
  int AcquisitionSettings::*field;
  int max;
  std::wstring_view name;
};

PulseBox PulseRules(PanelBox box) {
  switch (box) {
    case PanelBox::PulseLow:
      return {&AcquisitionSettings::nPulseLow, CSpectrometer::kMaxPulseMs, kPulseLowName};
    case PanelBox::PulseCount:
      return {&AcquisitionSettings::nPulseCount, CSpectrometer::kMaxPulseCount, kPulseCountName};
    default:
      return {&AcquisitionSettings::nPulseHigh, CSpectrometer::kMaxPulseMs, kPulseHighName};
  }
}

// The rules of an integer box with arrows: its field and the panel's limit of it (the range and
// the names its messages use for Enter, and typing, and for the arrows).
struct IntBox {
  int AcquisitionSettings::*field;
  AcquisitionLimit limit;
};

IntBox IntBoxRules(PanelBox box) {
  switch (box) {
    case PanelBox::Boxcar: return {&AcquisitionSettings::nBoxcar, kPanelBoxcarLimit};
    case PanelBox::BlackbodyTemp: return {&AcquisitionSettings::nBlackbodyTemp, kPanelBlackbodyLimit};
    default: return {&AcquisitionSettings::nAverage, kPanelAverageLimit};
  }
}

// Sends the pulses to a device whose protocol carries them; false when it does not or refused.
[[nodiscard]] bool SendPulses(CSpectrometer& connection, int highMs, int lowMs, int count, int flag) {
  return SendTriggerPulses(connection, highMs, lowMs, count, flag);
}

bool IsPulseBox(PanelBox box) {
  return box == PanelBox::PulseHigh || box == PanelBox::PulseLow || box == PanelBox::PulseCount;
}

}  // namespace

std::optional<int> TriggerListIndexOf(int triggerModeCode) {
  for (size_t i = 0; i < kTriggerListOrder.size(); ++i)
    if (ToCode(kTriggerListOrder[i]) == triggerModeCode) return static_cast<int>(i);
  return std::nullopt;
}

CControlPanelModel::CControlPanelModel(AcquisitionSettings& settings) : m_settings(settings) {
  m_settings = AcquisitionSettings{};
  // The list shows Normal selected and the connection starts with it, so the block says so too
  // (a block with no trigger mode would reach the device from the time box and the wizard pages).
  m_settings.nTriggerMode = ToCode(TriggerMode::Normal);
  RefreshPanel();
  ShowPulseBoxes();
}

void CControlPanelModel::AttachHost(IControlPanelHost* host) {
  m_pHost = host;
  if (m_pHost) m_settings.bNonlinearCorrection = m_pHost->IsNonlinearCorrectionOn() ? 1 : 0;
}

const std::wstring& CControlPanelModel::BoxText(PanelBox box) const {
  return m_boxText[static_cast<size_t>(box)];
}

// ---- operator input ----------------------------------------------------------------------------

PanelMessages CControlPanelModel::TypeText(PanelBox box, std::wstring_view text) {
  PanelMessages out;
  m_boxText[static_cast<size_t>(box)] = std::wstring(text);
  // Only the average and the boxcar follow the box while the operator types.
  if (box != PanelBox::Average && box != PanelBox::Boxcar) return out;
  const IntBox rules = IntBoxRules(box);
  std::optional<double> value = platform::ParseNumber(text);
  // An empty box or a number still being typed ("-", "1e") is no value: nothing changes.
  if (!value || *value == m_settings.*rules.field) return out;
  if (CheckRange(rules.limit.enterName, *value, rules.limit.min, rules.limit.max, false, out) != 0) SetBoxNumber(box, ToInt(*value));
  // "2.5" after "2" is still 2: nothing to send.
  if (ToInt(*value) != m_settings.*rules.field) ApplyNumber(box, ToInt(*value));
  return out;
}

PanelMessages CControlPanelModel::PressEnter(PanelBox box) {
  if (box == PanelBox::IntegrationTime) return EnterTime();
  if (IsPulseBox(box)) {
    PanelMessages out;
    const PulseBox rules = PulseRules(box);
    const std::optional<double> value = platform::ParseNumber(BoxText(box));
    if (!value) {
      RefuseText(box, rules.name, 1, rules.max, false, out);
      return out;
    }
    return ApplyPulse(box, *value);
  }
  return EnterNumber(box);
}

bool CControlPanelModel::TakesEnter(PanelBox box) const {
  return box != PanelBox::IntegrationTime || (ConnectedConnection() && IsTimeEditable());
}

PanelMessages CControlPanelModel::Spin(PanelBox box, int direction) {
  if (box == PanelBox::IntegrationTime) return SpinTime(direction);
  if (IsPulseBox(box)) {
    const PulseBox rules = PulseRules(box);
    const double base = platform::ParseNumber(BoxText(box)).value_or(m_settings.*rules.field);
    return ApplyPulse(box, base + direction);
  }
  return SpinNumber(box, direction);
}

void CControlPanelModel::SelectTimeUnit(TimeUnit unit) {
  m_timeUnit = unit;
  m_settings.nTimeUnit = ToCode(unit);
  const CSpectrometer* connection = Connection();
  ShowTime(connection ? connection->GetIntegrationTime() : m_settings.nIntegrationTime);
}

PanelMessages CControlPanelModel::SelectTrigger(int listIndex) {
  PanelMessages out;
  if (listIndex < 0 || listIndex >= static_cast<int>(kTriggerListOrder.size())) return out;
  const int mode = ToCode(kTriggerListOrder[static_cast<size_t>(listIndex)]);
  m_settings.nTriggerMode = mode;
  CSpectrometer* connection = OpenConnection();
  if (connection) ApplyTimeAndMode(*connection, m_settings.nIntegrationTime, mode);
  // After a refusal the list shows the mode the device kept.
  m_nTriggerIndex = TriggerListIndexOf(m_settings.nTriggerMode).value_or(listIndex);
  const bool isTriggerOutput = m_settings.nTriggerMode == ToCode(TriggerMode::TriggerOutput);
  ShowPulseGroup(isTriggerOutput);
  // Without a device the pulses wait in the block; the device manager sends them on connecting.
  if (!isTriggerOutput || !connection) return out;
  if (!SendPulses(*connection, m_settings.nPulseHigh, m_settings.nPulseLow, m_settings.nPulseCount, kPulseFlagOn))
    out.push_back(PulseError());
  return out;
}

PanelMessages CControlPanelModel::SetRemoveBackground(bool on) {
  PanelMessages out;
  if (!on) {
    m_settings.bRemoveBackground = 0;
    return out;
  }
  if (m_pHost && m_pHost->HasSavedBackground()) {
    m_settings.bRemoveBackground = 1;
    return out;
  }
  const std::wstring text = LoadResString(IDS_BACKGROUND_NOT_SAVED);
  Log(text);
  out.push_back({text, PanelMessageIcon::Warning});
  return out;
}

void CControlPanelModel::SetNonlinearCorrection(bool on) {
  m_settings.bNonlinearCorrection = on ? 1 : 0;
  if (m_pHost) m_pHost->SetNonlinearCorrection(on);
}

// ---- for other parts ---------------------------------------------------------------------------

void CControlPanelModel::SetPanelValues(const AcquisitionSettings& values) {
  m_settings.nIntegrationTime = values.nIntegrationTime;
  m_settings.nBoxcar = values.nBoxcar;
  m_settings.nAverage = values.nAverage;
  m_settings.nTriggerMode = values.nTriggerMode;
  m_settings.nBlackbodyTemp = values.nBlackbodyTemp;
  m_settings.nBlackbodyIntensity = values.nBlackbodyIntensity;
  m_settings.nColorTemp = values.nColorTemp;
  m_settings.nBaselineOffset = values.nBaselineOffset;
  m_settings.bShowPeak = values.bShowPeak;
  m_settings.bShowFwhm = values.bShowFwhm;
  m_settings.bRemoveBackground = values.bRemoveBackground;
  const std::optional<TimeUnit> unit = TimeUnitFromCode(values.nTimeUnit);
  if (unit && *unit != m_timeUnit) SelectTimeUnit(*unit);
  RefreshPanel();
}

void CControlPanelModel::RefreshPanel() {
  ShowTime(m_settings.nIntegrationTime);
  SetBoxNumber(PanelBox::Average, m_settings.nAverage);
  SetBoxNumber(PanelBox::Boxcar, m_settings.nBoxcar);
  SetBoxNumber(PanelBox::BlackbodyTemp, m_settings.nBlackbodyTemp);
}

void CControlPanelModel::AdoptConnectionSettings(const CSpectrometer& connection) {
  m_settings.nIntegrationTime = connection.GetIntegrationTime();
  m_settings.nBoxcar = connection.GetBoxcar();
  m_settings.nTriggerMode = connection.GetTriggerMode();
  if (const auto index = TriggerListIndexOf(m_settings.nTriggerMode)) m_nTriggerIndex = *index;
  ShowPulseGroup(m_settings.nTriggerMode == ToCode(TriggerMode::TriggerOutput));
  RefreshPanel();
}

// ---- the integration time ----------------------------------------------------------------------

PanelMessages CControlPanelModel::EnterTime() {
  PanelMessages out;
  CSpectrometer* connection = ConnectedConnection();
  if (!connection || !TakesEnter(PanelBox::IntegrationTime)) return out;
  RefreshTimeRange(*connection);
  const TimeRange range = m_timeRange;
  const std::wstring typed = BoxText(PanelBox::IntegrationTime);
  const TypedTime time = ReadTypedTime(typed, m_timeUnit, range);
  if (!time.us) {
    RefuseText(PanelBox::IntegrationTime, kIntegrationTimeName, range.minUs, range.maxUs, true, out);
    return out;
  }
  if (time.where != 0) out.push_back(RangeMessage(kIntegrationTimeName, range.minUs, range.maxUs, true));
  const int value = *time.us;
  // A clamped time, the minimum, and a text that is not exactly the time taken ("2.0004" ms) are
  // rewritten: the box shows what the device runs.
  if (time.where != 0 || value <= range.minUs || !TextShowsTime(typed, m_timeUnit, value)) ShowTime(value);
  // The average box as it stands (an empty or refused box leaves the field as it is).
  if (const std::optional<double> scans = platform::ParseNumber(BoxText(PanelBox::Average));
      scans && *scans >= kPanelAverageLimit.min && *scans <= kPanelAverageLimit.max) {
    m_settings.nAverage = ToInt(*scans);
  }
  const int mode = IsTriggerMode(m_settings.nTriggerMode) ? m_settings.nTriggerMode : connection->GetTriggerMode();
  ApplyTimeAndMode(*connection, value, mode);
  return out;
}

PanelMessages CControlPanelModel::SpinTime(int direction) {
  PanelMessages out;
  CSpectrometer* connection = ConnectedConnection();
  if (!connection || !IsTimeEditable()) return out;
  RefreshTimeRange(*connection);
  const TimeRange range = m_timeRange;
  // The step starts from what the device runs with, not from the box.
  const TimeStep step = StepIntegrationTime(m_timeUnit, connection->GetIntegrationTime(), direction, range);
  double next = step.us;
  if (step.unit != m_timeUnit) {
    m_timeUnit = step.unit;
    m_settings.nTimeUnit = ToCode(step.unit);
  }
  // The ms steps are bounded below already; above, and in s and µs both ways, the range check.
  CheckRange(kIntegrationTimeName, next, range.minUs, range.maxUs, true, out);
  const int value = ToInt(next);
  ShowTime(value);
  ApplyTimeAndMode(*connection, value, connection->GetTriggerMode());
  return out;
}

void CControlPanelModel::ApplyTimeAndMode(CSpectrometer& connection, int us, int mode) {
  m_settings.nIntegrationTime = us;
  m_settings.nTriggerMode = mode;
  if (connection.Configure(us, mode)) return;
  // Refused: the block and the box say what the device runs with.
  m_settings.nIntegrationTime = connection.GetIntegrationTime();
  m_settings.nTriggerMode = connection.GetTriggerMode();
  Log(platform::FormatW(kTimeRefusedLine, us, mode, m_settings.nIntegrationTime, m_settings.nTriggerMode));
  ShowTime(m_settings.nIntegrationTime);
}

void CControlPanelModel::RefreshTimeRange(const CSpectrometer& connection) {
  int minUs = 0;
  int maxUs = 0;
  if (SPGetIntegrateTimeRange(connection.GetHandle(), &minUs, &maxUs) == 1 && minUs >= 1 && maxUs >= minUs) {
    m_timeRange = {minUs, maxUs};
    return;
  }
  // No range now: the limits the device reported when it was connected, else the last ones.
  const DeviceInfo& info = connection.GetInfo();
  if (info.m_nMinIntegrationTime >= 1 && info.m_nMaxIntegrationTime >= info.m_nMinIntegrationTime)
    m_timeRange = {info.m_nMinIntegrationTime, info.m_nMaxIntegrationTime};
}

// ---- the integer boxes -------------------------------------------------------------------------

PanelMessages CControlPanelModel::EnterNumber(PanelBox box) {
  PanelMessages out;
  const IntBox rules = IntBoxRules(box);
  std::optional<double> value = platform::ParseNumber(BoxText(box));
  if (!value) {
    RefuseText(box, rules.limit.enterName, rules.limit.min, rules.limit.max, false, out);
    return out;
  }
  CheckRange(rules.limit.enterName, *value, rules.limit.min, rules.limit.max, false, out);
  SetBoxNumber(box, ToInt(*value));
  ApplyNumber(box, ToInt(*value));
  return out;
}

PanelMessages CControlPanelModel::SpinNumber(PanelBox box, int direction) {
  PanelMessages out;
  const IntBox rules = IntBoxRules(box);
  // The arrows count on from the box; a box that holds no number counts on from the field.
  double value = platform::ParseNumber(BoxText(box)).value_or(m_settings.*rules.field) + direction;
  CheckRange(rules.limit.spinName, value, rules.limit.min, rules.limit.max, false, out);
  SetBoxNumber(box, ToInt(value));
  ApplyNumber(box, ToInt(value));
  return out;
}

void CControlPanelModel::ApplyNumber(PanelBox box, int value) {
  if (box == PanelBox::Average)
    ApplyAverage(value);
  else if (box == PanelBox::Boxcar)
    ApplyBoxcar(value);
  else
    m_settings.*IntBoxRules(box).field = value;
}

void CControlPanelModel::ApplyAverage(int scans) {
  m_settings.nAverage = scans;
  // The acquisition thread averages in software, so the connection takes it with or without a
  // device.
  if (CSpectrometer* connection = Connection()) connection->SetAverage(scans);
}

void CControlPanelModel::ApplyBoxcar(int width) {
  m_settings.nBoxcar = width;
  CSpectrometer* connection = OpenConnection();
  if (!connection || connection->SetBoxcar(width)) return;
  m_settings.nBoxcar = connection->GetBoxcar();
  Log(platform::FormatW(kBoxcarRefusedLine, width, m_settings.nBoxcar));
  SetBoxNumber(PanelBox::Boxcar, m_settings.nBoxcar);
}

// ---- the trigger pulses ------------------------------------------------------------------------

PanelMessages CControlPanelModel::ApplyPulse(PanelBox box, double value) {
  PanelMessages out;
  const PulseBox rules = PulseRules(box);
  // Below one pulse or one ms the box simply shows 1; above what the library carries, the range
  // message.
  value = std::max(value, 1.0);
  CheckRange(rules.name, value, 1, rules.max, false, out);
  const int number = ToInt(value);
  CSpectrometer* connection = OpenConnection();
  if (!connection) {
    // Nothing to send to: the block keeps it, and the device manager sends it on connecting.
    m_settings.*rules.field = number;
    SetBoxNumber(box, number);
    return out;
  }
  AcquisitionSettings pulses = m_settings;
  pulses.*rules.field = number;
  if (SendPulses(*connection, pulses.nPulseHigh, pulses.nPulseLow, pulses.nPulseCount, pulses.nPulseFlag)) {
    m_settings.*rules.field = number;
  } else {
    out.push_back(PulseError());
  }
  SetBoxNumber(box, m_settings.*rules.field);
  return out;
}

void CControlPanelModel::ShowPulseGroup(bool show) {
  if (show == m_bPulseGroupShown) return;
  m_bPulseGroupShown = show;
  if (show) ShowPulseBoxes();
}

void CControlPanelModel::ShowPulseBoxes() {
  SetBoxNumber(PanelBox::PulseHigh, m_settings.nPulseHigh);
  SetBoxNumber(PanelBox::PulseLow, m_settings.nPulseLow);
  SetBoxNumber(PanelBox::PulseCount, m_settings.nPulseCount);
}

PanelMessage CControlPanelModel::PulseError() const {
  Log(kPulseErrorText);
  return {std::wstring(kPulseErrorText), PanelMessageIcon::None};
}

// ---- helpers -----------------------------------------------------------------------------------

CSpectrometer* CControlPanelModel::Connection() const {
  return m_pHost ? m_pHost->Connection() : nullptr;
}

CSpectrometer* CControlPanelModel::ConnectedConnection() const {
  CSpectrometer* connection = Connection();
  return connection && connection->IsConnected() && connection->GetHandle() != 0 ? connection : nullptr;
}

CSpectrometer* CControlPanelModel::OpenConnection() const {
  CSpectrometer* connection = Connection();
  return connection && connection->GetHandle() != 0 ? connection : nullptr;
}

void CControlPanelModel::Log(std::wstring_view line) const {
  if (m_pHost) m_pHost->RunLog().WriteRunLog(kLogLevel, line);
}

void CControlPanelModel::SetBox(PanelBox box, std::wstring text) {
  m_boxText[static_cast<size_t>(box)] = std::move(text);
}

void CControlPanelModel::SetBoxNumber(PanelBox box, int value) {
  SetBox(box, platform::FormatW(L"%d", value));
}

void CControlPanelModel::ShowTime(int us) {
  SetBox(PanelBox::IntegrationTime, FormatTimeText(us, TimeUnit::Us, m_timeUnit));
}

PanelMessage CControlPanelModel::RangeMessage(std::wstring_view name, int min, int max, bool isTime) const {
  std::wstring text = RangeMessageText(RangeMessageForm::Panel, name, min, max, isTime);
  Log(text);
  return {std::move(text), PanelMessageIcon::None};
}

int CControlPanelModel::CheckRange(std::wstring_view name, double& value, int min, int max, bool isTime,
                                   PanelMessages& out) const {
  const int result = ClampToLimit(value, min, max);
  if (result != 0) out.push_back(RangeMessage(name, min, max, isTime));
  return result;
}

void CControlPanelModel::RefuseText(PanelBox box, std::wstring_view name, int min, int max, bool isTime,
                                    PanelMessages& out) {
  out.push_back(RangeMessage(name, min, max, isTime));
  if (box == PanelBox::IntegrationTime) {
    ShowTime(m_settings.nIntegrationTime);
  } else if (IsPulseBox(box)) {
    SetBoxNumber(box, m_settings.*PulseRules(box).field);
  } else {
    SetBoxNumber(box, m_settings.*IntBoxRules(box).field);
  }
}
