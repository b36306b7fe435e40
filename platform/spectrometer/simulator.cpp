/*
 * Holds the process-wide simulator: the device with the simulated id, the attached virtual
 * devices, the handle-to-device map, the settings and a scene generation counter, all guarded by
 * m_mutex. SP calls look up a device under that lock, then call into CSimDevice outside it through
 * a shared_ptr, so a blocking read never holds the simulator lock and a device retired meanwhile
 * stays valid. Settings from environment variables, the watched control file and SPSimSetSetting
 * all pass through ApplySetting. m_controlMutex serialises watcher start and stop with resets, and
 * changes to the device list notify the callback after m_mutex is released.
 */
#include "platform/spectrometer/simulator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/spectrometer/ini_text.h"
#include "platform/spectrometer/scene.h"

namespace {

// For example, an empty read that starts at clock 5000 sleeps until 15000, so a loop of failing
// reads advances 10 ms per call.
constexpr int64_t kEmptyReadMinUs = 10'000;  // the acquisition loop does not pause after an empty read
constexpr const char* kEnvironmentPrefix = "SPECTROMETER_SIM_";
constexpr const char* kControlVariable = "SPECTROMETER_SIM_CONTROL";
constexpr const char* kControlSection = "Simulator";

// For example, "AbsorberRamp" becomes SPECTROMETER_SIM_ABSORBERRAMP, with no underscore between
// words.
std::string EnvironmentName(SettingKey key)
{
    std::string name = kEnvironmentPrefix;
    for (const char* c = SettingKeyName(key); *c != '\0'; ++c)
        name += (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
    return name;
}

}  // namespace

CSimulator& Simulator()
{
    // A function-local static, so it is built on first use with thread-safe initialisation.
    static CSimulator simulator;
    return simulator;
}

// State is reset first so that m_simulated exists before the environment runs, because applying
// Profile compares against it. The watcher starts last, and its callback feeds file text through
// lenient parsing.
CSimulator::CSimulator() : m_watcher([this](const std::string& text) { return ApplyControlText(text); })
{
    {
        std::lock_guard lock(m_mutex);
        (void)ResetStateLocked();
    }
    (void)ApplyEnvironment();
    std::lock_guard control(m_controlMutex);
    (void)StartWatchingFromEnvironment();
}

CSimulator::~CSimulator()
{
    // The watcher stops first so no callback applies control text while devices are being retired.
    m_watcher.Stop();
    std::lock_guard lock(m_mutex);
    for (const std::shared_ptr<CSimDevice>& device : m_attached)
        device->Retire();
    if (m_simulated)
        m_simulated->Retire();
}

// ---- device functions ----

int CSimulator::DeviceIds(int* ids, int* count) const
{
    // Only attached devices are listed, never the simulated device, and at most SP_MAX_DEVICE_IDS
    // of them.
    if (ids == nullptr || count == nullptr)
        return 0;
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const std::shared_ptr<CSimDevice>& device : m_attached) {
        if (n >= SP_MAX_DEVICE_IDS)
            break;
        ids[n++] = device->Id();
    }
    *count = n;
    return n;
}

std::shared_ptr<CSimDevice> CSimulator::FindDeviceLocked(int deviceId) const
{
    if (deviceId == SP_SIMULATED_DEVICE_ID)
        return m_simulated;
    const auto it = std::find_if(m_attached.begin(), m_attached.end(),
                                 [&](const auto& d) { return d->Id() == deviceId; });
    return it != m_attached.end() ? *it : nullptr;
}

SP_HANDLE CSimulator::Connect(int deviceId)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<CSimDevice> device = FindDeviceLocked(deviceId);
    if (!device)
        return 0;
    // Handles are never reused: when the counter is spent, connecting fails.
    const SP_HANDLE handle = m_nextHandle;
    // The maximum value is never handed out, and the counter is checked before it is incremented.
    if (handle == std::numeric_limits<SP_HANDLE>::max())
        return 0;
    ++m_nextHandle;
    // If AddHandle refuses, the counter has already moved on, so that handle number is never used.
    if (!device->AddHandle(handle))
        return 0;
    m_handles.emplace(handle, device);
    return handle;
}

bool CSimulator::Close(SP_HANDLE handle)
{
    std::shared_ptr<CSimDevice> device;
    {
        // The entry is removed under the lock and RemoveHandle runs outside it, which may end a
        // read waiting on the device. A second Close of the same handle returns false.
        std::lock_guard lock(m_mutex);
        const auto it = m_handles.find(handle);
        if (it == m_handles.end())
            return false;
        device = it->second;
        m_handles.erase(it);
    }
    return device->RemoveHandle(handle);
}

std::shared_ptr<CSimDevice> CSimulator::DeviceOf(SP_HANDLE handle) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return nullptr;
    return it->second;
}

int CSimulator::ReadScan(SP_HANDLE handle, double* buffer, bool injected)
{
    // The start time is taken before the read, so a read that already blocked 10 ms and returned
    // nothing sleeps no longer. An injected failure or a null buffer also gets the minimum delay.
    // The buffer is assumed to hold SP_MAX_SCAN_VALUES values.
    const int64_t startUs = m_clock.NowUs();
    int count = 0;
    if (!injected && buffer != nullptr) {
        // The device is copied out under m_mutex and the read runs without it; the snapshot lambda
        // takes m_mutex again each time the device asks for settings.
        if (const std::shared_ptr<CSimDevice> device = DeviceOf(handle))
            count = device->Read(handle, m_clock, [this] { return Snapshot(); },
                                 std::span<double>(buffer, SP_MAX_SCAN_VALUES));
    }
    if (count == 0)
        m_clock.SleepUntil(startUs + kEmptyReadMinUs);
    return count;
}

void CSimulator::SetDeviceChangeCallback(SP_DEVICE_CHANGE_CALLBACK callback, void* context)
{
    m_notifier.SetCallback(callback, context);
    bool anyAttached = false;
    {
        std::lock_guard lock(m_mutex);
        anyAttached = !m_attached.empty();
    }
    // Devices attached before the registration (by the environment at start) are announced.
    if (callback != nullptr && anyAttached)
        m_notifier.Notify();
}

SceneSnapshot CSimulator::Snapshot() const
{
    std::lock_guard lock(m_mutex);
    // Settings, generation and scene time are copied together under one lock so they stay
    // consistent.
    return SceneSnapshot{m_settings, m_generation, m_sceneSetUs};
}

// ---- control interface ----

bool CSimulator::ResetStateLocked()
{
    // Only a non-empty attached list counts as a change; replacing the simulated device does not
    // notify.
    const bool listChanged = !m_attached.empty();
    for (const std::shared_ptr<CSimDevice>& device : m_attached)
        device->Retire();
    m_attached.clear();
    if (m_simulated)
        m_simulated->Retire();
    // Every old handle is forgotten, so Close on one returns false; retiring the devices ends
    // their pending reads.
    m_handles.clear();
    m_settings = SimSettings{};
    ++m_generation;
    m_sceneSetUs = m_clock.NowUs();
    m_simulated = std::make_shared<CSimDevice>(SP_SIMULATED_DEVICE_ID, DefaultProfile(), m_clock.NowUs());
    m_clock.SetRealtime(m_settings.realtime);
    return listChanged;
}

void CSimulator::Reset()
{
    std::lock_guard control(m_controlMutex);
    // A reset stops file watching; LoadEnvironment restarts it from the environment variable.
    m_watcher.Stop();
    bool listChanged = false;
    {
        std::lock_guard lock(m_mutex);
        listChanged = ResetStateLocked();
    }
    m_trace.Clear();
    m_faults.Clear();
    if (listChanged)
        m_notifier.Notify();
}

bool CSimulator::LoadEnvironment()
{
    // Reset takes and releases the control lock before the environment is applied, and the lock is
    // taken again only to restart the watcher. The result is false if any variable was refused or
    // the watcher failed, yet every valid variable is still applied.
    Reset();
    const bool understood = ApplyEnvironment();
    std::lock_guard control(m_controlMutex);
    return StartWatchingFromEnvironment() && understood;
}

bool CSimulator::ApplyEnvironment()
{
    bool understood = true;
    for (const SettingKey key : AllSettingKeys()) {
        const char* value = std::getenv(EnvironmentName(key).c_str());
        if (value != nullptr)
            understood = ApplySetting(key, value, ListMode::Lenient) && understood;
    }
    return understood;
}

bool CSimulator::StartWatchingFromEnvironment()
{
    const char* path = std::getenv(kControlVariable);
    // No variable, or an empty one, means no watcher, and that counts as success.
    if (path == nullptr || *path == '\0')
        return true;
    return m_watcher.Start(path);
}

bool CSimulator::SetControlFile(const char* path)
{
    std::lock_guard control(m_controlMutex);
    if (path == nullptr || *path == '\0') {
        m_watcher.Stop();
        return true;
    }
    return m_watcher.Start(path);
}

bool CSimulator::ApplyControlText(const std::string& text)
{
    const IniSection section = ReadIniSection(text, kControlSection);
    // A malformed section starts the result as false, but its entries are still applied; unknown
    // names count as not understood.
    bool understood = section.wellFormed;
    for (const auto& [name, value] : section.entries) {
        const std::optional<SettingKey> key = FindSettingKey(name);
        understood = (key && ApplySetting(*key, value, ListMode::Lenient)) && understood;
    }
    return understood;
}

bool CSimulator::SetSetting(std::string_view key, std::string_view value)
{
    const std::optional<SettingKey> found = FindSettingKey(key);
    // Strict mode differs from lenient only for the Attached list.
    return found && ApplySetting(*found, value, ListMode::Strict);
}

bool CSimulator::ApplySetting(SettingKey key, std::string_view value, ListMode mode)
{
    if (key == SettingKey::Attached) {
        std::vector<Attachment> wanted;
        const bool understood = ParseAttachedList(value, wanted);
        // Strict mode refuses the whole list when any entry is bad; lenient mode applies the good
        // entries and still returns false.
        if (!understood && mode == ListMode::Strict)
            return false;
        bool changed = false;
        {
            std::lock_guard lock(m_mutex);
            changed = SetAttachedLocked(wanted);
        }
        if (changed)
            m_notifier.Notify();
        return understood;
    }

    std::lock_guard lock(m_mutex);
    // Changes go to a copy so a refused value leaves m_settings intact; everything is committed at
    // the end.
    SimSettings updated = m_settings;
    if (!ApplySettingValue(updated, key, value))
        return false;
    // The snapshot carries the generation to each device, which keeps it beside its cached signal
    // model.
    if (IsSceneKey(key))
        ++m_generation;
    // The absorber's ramp runs from the moment its concentration, its rate or the scene was set.
    if (key == SettingKey::Scene || key == SettingKey::AbsorberConcentration || key == SettingKey::AbsorberRamp)
        m_sceneSetUs = m_clock.NowUs();
    if (key == SettingKey::Realtime)
        m_clock.SetRealtime(updated.realtime);
    // A new profile for the simulated device applies from the next connect; handles already
    // open keep the device they opened (the simulated device never goes away).
    if (key == SettingKey::Profile && updated.profile != m_simulated->Profile().name)
        m_simulated = std::make_shared<CSimDevice>(SP_SIMULATED_DEVICE_ID, *FindProfile(updated.profile),
                                                   m_clock.NowUs());
    m_settings = updated;
    return true;
}

void CSimulator::RetireLocked(const std::shared_ptr<CSimDevice>& device)
{
    device->Retire();
    // The retired device's handles are dropped, so DeviceOf returns null for them and Close
    // returns false.
    std::erase_if(m_handles, [&](const auto& entry) { return entry.second == device; });
}

// For example, with [1001, 1002] attached and [1002, 1003] wanted, all on the same profile, 1002
// is kept as the same object with its handles, 1003 is created, 1001 is retired, and the call
// returns true. A reorder alone also counts as a change, and the same id with another profile gets
// a new device.
bool CSimulator::SetAttachedLocked(const std::vector<Attachment>& wanted)
{
    std::vector<std::shared_ptr<CSimDevice>> next;
    for (const Attachment& attachment : wanted) {
        const auto it = std::find_if(m_attached.begin(), m_attached.end(), [&](const auto& d) {
            return d->Id() == attachment.deviceId && d->Profile().name == attachment.profile;
        });
        if (it != m_attached.end())
            next.push_back(*it);
        else
            next.push_back(std::make_shared<CSimDevice>(attachment.deviceId, *FindProfile(attachment.profile),
                                                        m_clock.NowUs()));
    }
    for (const std::shared_ptr<CSimDevice>& device : m_attached)
        if (std::find(next.begin(), next.end(), device) == next.end())
            RetireLocked(device);
    const bool changed = next != m_attached;
    m_attached = std::move(next);
    return changed;
}

bool CSimulator::Attach(int deviceId, std::string_view profileName)
{
    const DeviceProfile* profile = FindProfile(profileName.empty() ? std::string_view("default") : profileName);
    if (deviceId <= 0 || deviceId == SP_SIMULATED_DEVICE_ID || profile == nullptr)
        return false;
    {
        std::lock_guard lock(m_mutex);
        const bool present = std::any_of(m_attached.begin(), m_attached.end(),
                                         [&](const auto& d) { return d->Id() == deviceId; });
        // An id already present is refused even with a different profile.
        if (present || m_attached.size() >= SP_MAX_DEVICE_IDS)
            return false;
        m_attached.push_back(std::make_shared<CSimDevice>(deviceId, *profile, m_clock.NowUs()));
    }
    m_notifier.Notify();
    return true;
}

bool CSimulator::Detach(int deviceId)
{
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_attached.begin(), m_attached.end(),
                                     [&](const auto& d) { return d->Id() == deviceId; });
        if (it == m_attached.end())
            return false;
        RetireLocked(*it);
        m_attached.erase(it);
    }
    m_notifier.Notify();
    return true;
}

bool CSimulator::DeviceState(int deviceId, SPSimDeviceState& state) const
{
    std::shared_ptr<CSimDevice> device;
    {
        std::lock_guard lock(m_mutex);
        device = FindDeviceLocked(deviceId);
    }
    if (!device)
        return false;
    // FillState runs without the simulator lock held.
    device->FillState(state);
    return true;
}

std::optional<double> CSimulator::SceneIrradiance(std::string_view scene, double wavelengthNm) const
{
    const std::optional<SceneKind> kind = FindScene(scene);
    if (!kind)
        return std::nullopt;
    SceneParams params;
    double concentration = 0.0;
    {
        std::lock_guard lock(m_mutex);
        params = m_settings.scene;
        constexpr double kUsPerSecond = 1.0e6;
        // The ramp time is in seconds since the last scene change: 2,500,000 µs elapsed gives 2.5.
        concentration = AbsorberConcentrationAt(params, (m_clock.NowUs() - m_sceneSetUs) / kUsPerSecond);
    }
    // Only the scene kind is swapped in; the other current parameters and the default profile's
    // resolution apply, not the simulated device's profile.
    params.kind = *kind;
    return ::SceneIrradiance(params, wavelengthNm, DefaultProfile().resolutionNm, concentration);
}
