/*
 * Simulates one spectrometer that several handles can open at once. A single mutex guards the
 * device's settings, handle table and counters, and the condition variable wakes reads that are
 * waiting whenever a handle is removed, set idle or the device is retired. Read takes a scene
 * snapshot, then waits for the exposure by trigger mode on the shared clock, holding the lock
 * except while it sleeps. It then takes a second snapshot, reuses or rebuilds the signal model for
 * that scene, and generates the scan outside the lock.
 */
#include "platform/spectrometer/sim_device.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "platform/spectrometer/signal_model.h"
#include "platform/spectrometer/sim_text.h"

namespace {

constexpr int kMinBoxcar = 1;
constexpr int kMaxBoxcar = 1000;
constexpr int kMaxPulseMs = 65535;
constexpr int kMaxPulseCount = 255;
// Read gives up on an external trigger that is further away than this and returns an empty read.
constexpr int64_t kTriggerWaitUs = 100'000;  // a read waits this long for the external trigger
constexpr int64_t kUsPerMs = 1000;

// Gregorian rule: a year divisible by 100 but not by 400 is not a leap year.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must already be 1..12 because it indexes kDays directly; IsValidCalibrationDate checks
    // the month before it calls this.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A run of 1 to maxDigits digits as a number.
std::optional<int> DigitField(std::string_view field, std::size_t maxDigits)
{
    // Empty or overlong fields fail, and with at most 4 digits the value cannot overflow an int.
    if (field.empty() || field.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool IsValidCalibrationDate(std::string_view date)
{
    const std::size_t first = date.find('-');
    // If there is no first dash, second stays npos and the date is rejected.
    const std::size_t second = first == std::string_view::npos ? first : date.find('-', first + 1);
    if (second == std::string_view::npos)
        return false;
    // The year takes 1 to 4 digits and the month and day 1 or 2 each. A third dash ends up in the
    // day field and fails the digit check.
    const std::optional<int> year = DigitField(date.substr(0, first), 4);
    const std::optional<int> month = DigitField(date.substr(first + 1, second - first - 1), 2);
    const std::optional<int> day = DigitField(date.substr(second + 1), 2);
    // The && chain short-circuits, so DaysInMonth only ever sees a month in 1..12.
    return year && month && day && *year >= 1 && *month >= 1 && *month <= 12 && *day >= 1 &&
           *day <= DaysInMonth(*year, *month);
}

CSimDevice::CSimDevice(int deviceId, const DeviceProfile& profile, int64_t createdUs)
    : m_nId(deviceId),
      m_profile(profile),
      m_calibration(profile.factoryCalibration),
      m_strCalibrationDate(profile.calibrationDate),
      m_armedSinceUs(createdUs)
{
}

CSimDevice::~CSimDevice() = default;

std::string CSimDevice::SerialNumber() const
{
    std::array<char, 16> digits{};
    const auto [ptr, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), m_nId);
    // If to_chars fails, the number is empty and the padding below makes it eight zeros.
    std::string number(digits.data(), ec == std::errc() ? ptr : digits.data());
    constexpr std::size_t kSerialDigits = 8;
    // Ids are zero-padded to 8 digits, so id 42 becomes "SIMU00000042" followed by the profile's
    // suffix.
    if (number.size() < kSerialDigits)
        number.insert(0, kSerialDigits - number.size(), '0');
    return "SIMU" + number + m_profile.serialSuffix;
}

bool CSimDevice::AddHandle(SP_HANDLE handle)
{
    std::lock_guard lock(m_mutex);
    if (m_bRetired)
        return false;
    // Adding a handle that already exists resets it to a fresh HandleState.
    m_handles[handle] = HandleState{};
    return true;
}

bool CSimDevice::RemoveHandle(SP_HANDLE handle)
{
    bool removed = false;
    {
        std::lock_guard lock(m_mutex);
        removed = m_handles.erase(handle) > 0;
    }
    // Notified after the lock is released, so that a read waiting on this handle re-checks its
    // predicate, finds the handle gone and aborts.
    m_cv.notify_all();
    return removed;
}

bool CSimDevice::IsOpen(SP_HANDLE handle) const
{
    std::lock_guard lock(m_mutex);
    return IsOpenLocked(handle);
}

bool CSimDevice::IsOpenLocked(SP_HANDLE handle) const { return !m_bRetired && m_handles.contains(handle); }

bool CSimDevice::SetState(SP_HANDLE handle, int state)
{
    if (state != SP_STATE_IDLE && state != SP_STATE_CONNECTED)
        return false;
    {
        std::lock_guard lock(m_mutex);
        if (!IsOpenLocked(handle))
            return false;
        HandleState& entry = m_handles[handle];
        entry.state = state;
        // Bumping the generation aborts any read in progress on this handle, because its predicate
        // compares the generation it captured. This happens even if the handle was already idle.
        if (state == SP_STATE_IDLE)
            ++entry.abortGeneration;
        // FillState reports this: the last state set through any handle.
        m_nLastState = state;
    }
    m_cv.notify_all();
    return true;
}

void CSimDevice::Retire()
{
    {
        std::lock_guard lock(m_mutex);
        m_bRetired = true;
        // After this, IsOpenLocked is false for every handle and AddHandle refuses new ones.
        m_handles.clear();
    }
    m_cv.notify_all();
}

int CSimDevice::Configure(SP_HANDLE handle, int integrationTimeUs, int boxcar, int triggerMode, int64_t nowUs)
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenLocked(handle))
        return -1;
    // Returns -1 if the handle is not open and 0 if any parameter is out of range, in which case
    // nothing changes.
    const bool timeOk = integrationTimeUs >= m_profile.minIntegrationUs && integrationTimeUs <= m_profile.maxIntegrationUs;
    const bool boxcarOk = boxcar >= kMinBoxcar && boxcar <= kMaxBoxcar;
    const bool modeOk = triggerMode >= SP_TRIGGER_NORMAL && triggerMode <= SP_TRIGGER_OUTPUT;
    if (!timeOk || !boxcarOk || !modeOk)
        return 0;
    m_nIntegrationTimeUs = integrationTimeUs;
    m_nBoxcar = boxcar;
    // The device is armed only on a transition into external mode; reconfiguring while it is
    // already external keeps the old arming point.
    if (triggerMode == SP_TRIGGER_EXTERNAL && m_nTriggerMode != SP_TRIGGER_EXTERNAL)
        m_armedSinceUs = nowUs;  // entering external-trigger mode arms the device afresh
    m_nTriggerMode = triggerMode;
    return 1;
}

bool CSimDevice::SetTriggerPulse(SP_HANDLE handle, int highMs, int lowMs, int count, int flag)
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenLocked(handle) || !m_profile.AcceptsTriggerPulses())
        return false;
    if (highMs < 1 || highMs > kMaxPulseMs || lowMs < 1 || lowMs > kMaxPulseMs || count < 1 || count > kMaxPulseCount)
        return false;
    m_nPulseHighMs = highMs;
    m_nPulseLowMs = lowMs;
    m_nPulseCount = count;
    // Any nonzero flag is stored as 1.
    m_nPulseFlag = flag != 0 ? 1 : 0;
    return true;
}

// Returns true when the read was aborted. In real-time mode the wait releases the mutex and
// returns the predicate at wakeup or timeout. In virtual mode the clock jumps forward with the
// lock held and the predicate is checked once.
bool CSimDevice::WaitUntil(std::unique_lock<std::mutex>& lock, CSimClock& clock, int64_t simUs,
                           const std::function<bool()>& aborted)
{
    if (clock.IsRealtime())
        return m_cv.wait_until(lock, clock.SteadyAt(simUs), aborted);
    clock.SkipTo(simUs);
    return aborted();
}

std::shared_ptr<const CSignalModel> CSimDevice::ModelLocked(const SceneSnapshot& snapshot)
{
    // The model is rebuilt only when the scene's generation changes. The shared_ptr keeps an older
    // model alive for a Generate that is already running after m_model is replaced.
    if (!m_model || m_modelGeneration != snapshot.generation) {
        m_model = std::make_shared<const CSignalModel>(m_profile, snapshot.settings.scene);
        m_modelGeneration = snapshot.generation;
    }
    return m_model;
}

int CSimDevice::Read(SP_HANDLE handle, CSimClock& clock, const SnapshotFunction& snapshotOf, std::span<double> out)
{
    // Taken before locking, so snapshotOf never runs while m_mutex is held.
    const SceneSnapshot atStart = snapshotOf();
    std::unique_lock lock(m_mutex);
    const auto entry = m_handles.find(handle);
    // The && short-circuits, so entry is dereferenced only when the handle is known to be open.
    if (!IsOpenLocked(handle) || entry->second.state == SP_STATE_IDLE) {
        ++m_emptyReads;
        return 0;
    }
    const uint64_t generation = entry->second.abortGeneration;
    // The predicate refers to the read's handle and abort count, so that it is small enough for
    // std::function to hold without allocating.
    const struct {
        SP_HANDLE handle;
        uint64_t generation;
    } reading{handle, generation};
    const std::function<bool()> aborted = [this, &reading] {
        const auto it = m_handles.find(reading.handle);
        return m_bRetired || it == m_handles.end() || it->second.abortGeneration != reading.generation;
    };
    const int mode = m_nTriggerMode;
    const int boxcar = m_nBoxcar;
    double exposureUs = m_nIntegrationTimeUs;
    const int64_t nowUs = clock.NowUs();
    // In normal and output modes the exposure ends one integration time from now.
    int64_t readyUs = nowUs + m_nIntegrationTimeUs;
    bool isAborted = false;

    if (mode == SP_TRIGGER_EXTERNAL) {
        const int64_t periodUs = int64_t{atStart.settings.triggerPeriodMs} * kUsPerMs;
        // The next period boundary strictly after the arming point. For example, a period of 50000
        // us armed at 120000 gives (2 + 1) * 50000 = 150000.
        const int64_t triggerUs = (m_armedSinceUs / periodUs + 1) * periodUs;
        if (triggerUs > nowUs + kTriggerWaitUs) {
            // No trigger within the wait: an empty read. Triggers after it stay armed.
            isAborted = WaitUntil(lock, clock, nowUs + kTriggerWaitUs, aborted);
            if (!isAborted)
                m_armedSinceUs = std::max(m_armedSinceUs, nowUs + kTriggerWaitUs);
            ++m_emptyReads;
            return 0;
        }
        // The exposure starts at the trigger, so the read first waits for the trigger and then for
        // the integration time.
        readyUs = triggerUs + m_nIntegrationTimeUs;
        isAborted = WaitUntil(lock, clock, triggerUs, aborted);
    } else if (mode == SP_TRIGGER_SYNCHRONIZATION) {
        const int64_t periodUs = int64_t{atStart.settings.syncPeriodMs} * kUsPerMs;
        // Synchronisation mode exposes for one sync period regardless of the integration time.
        exposureUs = static_cast<double>(periodUs);
        readyUs = nowUs + periodUs;
    }
    if (!isAborted)
        isAborted = WaitUntil(lock, clock, readyUs, aborted);
    if (isAborted) {
        ++m_emptyReads;
        return 0;
    }
    if (mode == SP_TRIGGER_EXTERNAL)
        m_armedSinceUs = readyUs;
    // Released so that snapshotOf can run without the lock.
    lock.unlock();

    // The scene as it is when the exposure ends.
    const SceneSnapshot snapshot = snapshotOf();
    lock.lock();
    // Each served scan gets a new index; together with the seed and device id it drives the scan's
    // noise source.
    const uint64_t scanIndex = static_cast<uint64_t>(m_scansServed++);
    if (mode == SP_TRIGGER_OUTPUT && m_nPulseFlag != 0) {
        ++m_pulseTrains;
        m_pulsesEmitted += m_nPulseCount;
    }
    const std::shared_ptr<const CSignalModel> model = ModelLocked(snapshot);
    lock.unlock();

    ScanRequest request;
    request.exposureUs = exposureUs;
    request.boxcar = boxcar;
    request.noise = snapshot.settings.noise;
    request.seed = snapshot.settings.seed;
    request.deviceId = static_cast<uint64_t>(m_nId);
    request.scanIndex = scanIndex;
    constexpr double kUsPerSecond = 1.0e6;
    // The concentration at the end of the exposure, in seconds since the scene was set; 2500000 us
    // gives 2.5 s.
    request.absorberConcentration =
        AbsorberConcentrationAt(snapshot.settings.scene, (readyUs - snapshot.sceneSetUs) / kUsPerSecond);

    const int pixels = model->Pixels();
    // The pixel count is returned even when the buffer is smaller and holds only the first
    // out.size() values.
    if (static_cast<std::size_t>(pixels) <= out.size()) {
        // The whole scan fits: generated where it goes.
        model->Generate(request, out.first(static_cast<std::size_t>(pixels)));
        return pixels;
    }
    // A detector larger than the buffer: the scan is made whole (the boxcar spans all pixels)
    // and its first values written.
    thread_local std::vector<double> scratch;
    scratch.resize(pixels);
    model->Generate(request, scratch);
    std::copy_n(scratch.begin(), out.size(), out.begin());
    return pixels;
}

std::optional<WavelengthPolynomial> CSimDevice::Calibration(SP_HANDLE handle) const
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenLocked(handle))
        return std::nullopt;
    return m_calibration;
}

std::optional<std::string> CSimDevice::CalibrationDate(SP_HANDLE handle) const
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenLocked(handle))
        return std::nullopt;
    return m_strCalibrationDate;
}

bool CSimDevice::SetCalibration(SP_HANDLE handle, const WavelengthPolynomial& poly, std::string_view date)
{
    // These checks use only fixed profile data and the arguments, so they run before the lock is
    // taken.
    if (m_profile.calibrationReadOnly || !poly.IsValidFor(m_profile.Pixels()) || !IsValidCalibrationDate(date))
        return false;
    std::lock_guard lock(m_mutex);
    if (!IsOpenLocked(handle))
        return false;
    m_calibration = poly;
    m_strCalibrationDate = std::string(date);
    return true;
}

void CSimDevice::FillState(SPSimDeviceState& state) const
{
    std::lock_guard lock(m_mutex);
    // Reset first, so that fields not set below come out value-initialised.
    state = SPSimDeviceState{};
    state.deviceId = m_nId;
    state.attached = m_bRetired ? 0 : 1;
    (void)CopyText(state.profile, sizeof state.profile, m_profile.name);
    state.openHandles = static_cast<int>(m_handles.size());
    state.state = m_nLastState;
    state.integrationTimeUs = m_nIntegrationTimeUs;
    state.boxcar = m_nBoxcar;
    state.triggerMode = m_nTriggerMode;
    state.pulseHighMs = m_nPulseHighMs;
    state.pulseLowMs = m_nPulseLowMs;
    state.pulseCount = m_nPulseCount;
    state.pulseFlag = m_nPulseFlag;
    state.scansServed = m_scansServed;
    state.emptyReads = m_emptyReads;
    state.pulseTrains = m_pulseTrains;
    state.pulsesEmitted = m_pulsesEmitted;
    for (std::size_t i = 0; i < m_calibration.c.size(); ++i)
        state.calibration[i] = m_calibration.c[i];
    (void)CopyText(state.calibrationDate, sizeof state.calibrationDate, m_strCalibrationDate);
}
