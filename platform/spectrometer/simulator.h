#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/spectrometer/call_trace.h"
#include "platform/spectrometer/control_file_watcher.h"
#include "platform/spectrometer/device_change_notifier.h"
#include "platform/spectrometer/fault_injector.h"
#include "platform/spectrometer/sim_clock.h"
#include "platform/spectrometer/sim_device.h"
#include "platform/spectrometer/sim_settings.h"
#include "spectrometer.h"
#include "spectrometer_sim.h"

// The library's process-wide state: the simulated device 9999, the attached virtual devices, the
// open handles, the settings, the clock, the call trace, the failure injections, the
// device-change notifier and the control-file watcher. A C library has one such state per
// process; Simulator() creates it on first use (applying the environment) and it is destroyed
// when the library is unloaded, which stops its threads.
//
// Locking: m_mutex guards the device list, handles and settings, and is held only to look up or
// swap; it may be taken before a device's own lock, never after. m_controlMutex serialises the
// operations that start or stop the watcher; the watcher's thread never takes it.
class CSimulator final {
public:
    CSimulator();
    ~CSimulator();
    CSimulator(const CSimulator&) = delete;
    CSimulator& operator=(const CSimulator&) = delete;

    // parts shared with the C functions
    [[nodiscard]] CSimClock& Clock() { return m_clock; }
    [[nodiscard]] CCallTrace& Trace() { return m_trace; }
    [[nodiscard]] CFaultInjector& Faults() { return m_faults; }

    // device functions
    [[nodiscard]] int DeviceIds(int* ids, int* count) const;
    [[nodiscard]] SP_HANDLE Connect(int deviceId);
    [[nodiscard]] bool Close(SP_HANDLE handle);
    // The device a handle is open on, or nullptr.
    [[nodiscard]] std::shared_ptr<CSimDevice> DeviceOf(SP_HANDLE handle) const;
    // A read with the minimum duration of an empty read; injected is an injected failure.
    [[nodiscard]] int ReadScan(SP_HANDLE handle, double* buffer, bool injected);
    void SetDeviceChangeCallback(SP_DEVICE_CHANGE_CALLBACK callback, void* context);

    // control interface
    void Reset();
    [[nodiscard]] bool LoadEnvironment();
    // strict: an "Attached" list with any bad entry changes nothing.
    [[nodiscard]] bool SetSetting(std::string_view key, std::string_view value);
    [[nodiscard]] bool SetControlFile(const char* path);
    [[nodiscard]] bool Attach(int deviceId, std::string_view profile);
    [[nodiscard]] bool Detach(int deviceId);
    [[nodiscard]] bool DeviceState(int deviceId, SPSimDeviceState& state) const;
    [[nodiscard]] std::optional<double> SceneIrradiance(std::string_view scene, double wavelengthNm) const;

private:
    enum class ListMode { Strict, Lenient };

    [[nodiscard]] SceneSnapshot Snapshot() const;
    // Back to the defaults, without the watcher; returns whether the device list changed.
    [[nodiscard]] bool ResetStateLocked();
    [[nodiscard]] bool ApplySetting(SettingKey key, std::string_view value, ListMode mode);
    // Makes the attached list exactly `wanted`; returns whether it changed.
    [[nodiscard]] bool SetAttachedLocked(const std::vector<Attachment>& wanted);
    void RetireLocked(const std::shared_ptr<CSimDevice>& device);
    // The simulated device or the attached one with this id, or none; the mutex is held.
    [[nodiscard]] std::shared_ptr<CSimDevice> FindDeviceLocked(int deviceId) const;
    [[nodiscard]] bool ApplyEnvironment();
    [[nodiscard]] bool StartWatchingFromEnvironment();
    [[nodiscard]] bool ApplyControlText(const std::string& text);

    CSimClock m_clock;
    CCallTrace m_trace;
    CFaultInjector m_faults;
    CDeviceChangeNotifier m_notifier;

    mutable std::mutex m_mutex;
    SimSettings m_settings;
    uint64_t m_generation = 1;
    int64_t m_sceneSetUs = 0;
    std::shared_ptr<CSimDevice> m_simulated;
    std::vector<std::shared_ptr<CSimDevice>> m_attached;  // in attach order
    std::unordered_map<SP_HANDLE, std::shared_ptr<CSimDevice>> m_handles;
    SP_HANDLE m_nextHandle = 1;  // never reused, not even across resets

    std::mutex m_controlMutex;
    CControlFileWatcher m_watcher;  // last member: its thread stops first
};

[[nodiscard]] CSimulator& Simulator();
