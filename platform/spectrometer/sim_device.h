#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/spectrometer/device_profile.h"
#include "platform/spectrometer/sim_clock.h"
#include "platform/spectrometer/sim_settings.h"
#include "platform/spectrometer/wavelength_polynomial.h"
#include "spectrometer.h"
#include "spectrometer_sim.h"

class CSignalModel;

// The settings a scan is made with, taken from the simulator when the scan is made.
struct SceneSnapshot {
    SimSettings settings;
    uint64_t generation = 0;   // changes whenever the scene or its parameters change
    int64_t sceneSetUs = 0;    // clock time of the last change (the absorber's ramp starts there)
};
using SnapshotFunction = std::function<SceneSnapshot()>;

// One simulated device (the simulated id 9999 or a virtual attached device): its profile, its
// settings and calibration, which persist across handles, the handles open on it, and its scans.
// Owned by the simulator through shared_ptr, so a call that still holds it after a close,
// detach or reset works on valid state and finds its handle gone. Every member is thread-safe;
// a read waits on the device's condition variable without holding any lock.
class CSimDevice final {
public:
    CSimDevice(int deviceId, const DeviceProfile& profile, int64_t createdUs);
    ~CSimDevice();
    CSimDevice(const CSimDevice&) = delete;
    CSimDevice& operator=(const CSimDevice&) = delete;

    // identity (immutable)
    [[nodiscard]] int Id() const { return m_nId; }
    [[nodiscard]] const DeviceProfile& Profile() const { return m_profile; }
    [[nodiscard]] std::string SerialNumber() const;

    // handles
    [[nodiscard]] bool AddHandle(SP_HANDLE handle);
    // Closes the handle; a read pending on it ends. false when it was not open here.
    [[nodiscard]] bool RemoveHandle(SP_HANDLE handle);
    [[nodiscard]] bool IsOpen(SP_HANDLE handle) const;
    // SP_STATE_IDLE also ends a pending read. false for a closed handle or another state value.
    [[nodiscard]] bool SetState(SP_HANDLE handle, int state);
    // The device is gone (detached, replaced or reset): every handle closes, pending reads end.
    void Retire();

    // acquisition
    // 1 accepted, 0 refused arguments, -1 handle not open here.
    [[nodiscard]] int Configure(SP_HANDLE handle, int integrationTimeUs, int boxcar, int triggerMode,
                                int64_t nowUs);
    [[nodiscard]] bool SetTriggerPulse(SP_HANDLE handle, int highMs, int lowMs, int count, int flag);
    // Blocks per trigger mode and returns the pixel count with min(N, out.size()) values in
    // out, or 0 for no scan (the caller enforces the minimum duration of an empty read).
    [[nodiscard]] int Read(SP_HANDLE handle, CSimClock& clock, const SnapshotFunction& snapshotOf,
                           std::span<double> out);

    // calibration
    [[nodiscard]] std::optional<WavelengthPolynomial> Calibration(SP_HANDLE handle) const;
    [[nodiscard]] std::optional<std::string> CalibrationDate(SP_HANDLE handle) const;
    // Refused for non-finite or non-increasing coefficients, a malformed date, or a read-only
    // calibration.
    [[nodiscard]] bool SetCalibration(SP_HANDLE handle, const WavelengthPolynomial& poly, std::string_view date);

    // The device's state for the control interface.
    void FillState(SPSimDeviceState& state) const;

private:
    struct HandleState {
        int state = 0;
        uint64_t abortGeneration = 0;  // raised by SP_STATE_IDLE
    };

    [[nodiscard]] bool IsOpenLocked(SP_HANDLE handle) const;
    // Waits until the clock reaches simUs; true when the read was aborted meanwhile.
    [[nodiscard]] bool WaitUntil(std::unique_lock<std::mutex>& lock, CSimClock& clock, int64_t simUs,
                                 const std::function<bool()>& aborted);
    [[nodiscard]] std::shared_ptr<const CSignalModel> ModelLocked(const SceneSnapshot& snapshot);

    const int m_nId;
    const DeviceProfile& m_profile;

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<SP_HANDLE, HandleState> m_handles;
    bool m_bRetired = false;
    int m_nLastState = 0;
    int m_nIntegrationTimeUs = 4000;
    int m_nBoxcar = 1;
    int m_nTriggerMode = SP_TRIGGER_NORMAL;
    int m_nPulseHighMs = 0;
    int m_nPulseLowMs = 0;
    int m_nPulseCount = 0;
    int m_nPulseFlag = 0;
    WavelengthPolynomial m_calibration;
    std::string m_strCalibrationDate;
    int64_t m_armedSinceUs;       // external trigger: triggers after this moment start a scan
    int64_t m_scansServed = 0;
    int64_t m_emptyReads = 0;
    int64_t m_pulseTrains = 0;
    int64_t m_pulsesEmitted = 0;
    std::shared_ptr<const CSignalModel> m_model;
    uint64_t m_modelGeneration = 0;
};

// "year-month-day" with a real date, e.g. "2024-05-07" or "2024-5-7".
[[nodiscard]] bool IsValidCalibrationDate(std::string_view date);
