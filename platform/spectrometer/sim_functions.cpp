// The SPSim control functions of spectrometer_sim.h.

#include <array>
#include <string_view>

#include "platform/spectrometer/reference_files.h"
#include "platform/spectrometer/sim_text.h"
#include "platform/spectrometer/simulator.h"
#include "spectrometer_sim.h"

namespace {

// The SP functions a failure can be injected into.
constexpr std::array<std::string_view, 25> kSpFunctions{
    "SPGetAllDevices",     "SPConnect",        "SPClose",         "SPSetState",      "SPConfig",
    "SPSetTriggerPulse",   "SPReadDoubleCCD",  "SPGetIntegrateTimeRange", "SPPixelToWaveLength",
    "SPWaveLengthToPixel", "SPReadNLCalData",  "SPReadCalData",   "SPSetCalData",    "SPGetDeviceModelName",
    "SPGetSN",             "SPGetFirmWareVer", "SPGetResolution", "SPGetSlit",       "SPGetGratting",
    "SPGetLens",           "SPGetFilter",      "SPGetCCDInfo",    "SPGetWaveLengthRange", "SPGetComProtocol",
    "SPGetADDigits"};

// A linear search of the 25 names that needs an exact, case-sensitive match, so SPSimFailNext
// refuses "spconnect" before the fault list ever sees it.
bool IsSpFunction(std::string_view name)
{
    for (const std::string_view known : kSpFunctions)
        if (known == name)
            return true;
    return false;
}

// Runs a control call; an exception (exhausted memory) becomes the failure value.
template <typename Result, typename Body>
Result Control(Result failure, Body&& body) noexcept
{
    // Every exported function goes through here, so no exception of any kind crosses the C
    // boundary. Simulator() builds the process-wide simulator on its first call, so any control
    // call, even one that ignores its argument, can be the call that constructs it.
    try {
        return body(Simulator());
    } catch (...) {
        return failure;
    }
}

// Attach reads an empty profile name as "default", so a null profile pointer from the caller
// selects the default profile.
const char* OrEmpty(const char* text) { return text == nullptr ? "" : text; }

}  // namespace

extern "C" {

SP_API void SPSimReset(void)
{
    // The lambda's 1 only gives Control a Result type. Because SPSimReset returns void, a caught
    // exception goes unreported.
    Control(0, [](CSimulator& sim) {
        sim.Reset();
        return 1;
    });
}

SP_API int SPSimLoadEnvironment(void)
{
    return Control(0, [](CSimulator& sim) { return sim.LoadEnvironment() ? 1 : 0; });
}

SP_API int SPSimSetSetting(const char* key, const char* value)
{
    if (key == nullptr || value == nullptr)
        return 0;
    // The key is trimmed and matched without regard to case. The "Attached" key takes the strict
    // path here, so a single bad entry refuses the whole list and nothing changes.
    return Control(0, [&](CSimulator& sim) { return sim.SetSetting(key, value) ? 1 : 0; });
}

SP_API int SPSimSetScene(const char* scene) { return SPSimSetSetting("Scene", scene); }

SP_API int SPSimSetNoise(int on) { return SPSimSetSetting("Noise", on != 0 ? "1" : "0"); }

// The seed is passed as decimal text, so it goes through the same 0 to 0xFFFFFFFF range check as a
// seed read from the environment or the control file.
SP_API int SPSimSetSeed(unsigned int seed) { return SPSimSetSetting("Seed", std::to_string(seed).c_str()); }

SP_API int SPSimSetRealtime(int realtime) { return SPSimSetSetting("Realtime", realtime != 0 ? "1" : "0"); }

SP_API long long SPSimGetClockUs(void)
{
    return Control(0LL, [](CSimulator& sim) { return static_cast<long long>(sim.Clock().NowUs()); });
}

SP_API int SPSimSetControlFile(const char* path)
{
    // A null or empty path is passed through, which stops the watcher and returns 1.
    return Control(0, [&](CSimulator& sim) { return sim.SetControlFile(path) ? 1 : 0; });
}

SP_API int SPSimAttach(int deviceId, const char* profile)
{
    return Control(0, [&](CSimulator& sim) { return sim.Attach(deviceId, OrEmpty(profile)) ? 1 : 0; });
}

SP_API int SPSimDetach(int deviceId)
{
    return Control(0, [&](CSimulator& sim) { return sim.Detach(deviceId) ? 1 : 0; });
}

SP_API int SPSimGetDeviceState(int deviceId, SPSimDeviceState* state)
{
    if (state == nullptr)
        return 0;
    // The simulated device's id is found here as well as the attached ids, and the state is
    // written only when a device is found.
    return Control(0, [&](CSimulator& sim) { return sim.DeviceState(deviceId, *state) ? 1 : 0; });
}

SP_API int SPSimFailNext(const char* function, int count)
{
    if (function == nullptr || !IsSpFunction(function))
        return 0;
    return Control(0, [&](CSimulator& sim) { return sim.Faults().FailNext(function, count) ? 1 : 0; });
}

SP_API int SPSimGetTrace(SPSimTraceEntry* entries, int capacity)
{
    // Returns the count from Copy, or 0 if an exception is caught.
    return Control(0, [&](CSimulator& sim) { return sim.Trace().Copy(entries, capacity); });
}

SP_API void SPSimClearTrace(void)
{
    Control(0, [](CSimulator& sim) {
        sim.Trace().Clear();
        return 1;
    });
}

SP_API int SPSimSceneIrradiance(const char* scene, double wavelengthNm, double* irradiance)
{
    if (scene == nullptr || irradiance == nullptr)
        return 0;
    return Control(0, [&](CSimulator& sim) {
        const std::optional<double> value = sim.SceneIrradiance(scene, wavelengthNm);
        if (!value)
            return 0;
        *irradiance = *value;
        return 1;
    });
}

SP_API int SPSimWriteDataFile(const char* kind, const char* path)
{
    if (kind == nullptr || path == nullptr || *path == '\0')
        return 0;
    // The body never uses the simulator; it runs inside Control only so exceptions are caught,
    // although the call still constructs the simulator.
    return Control(0, [&](CSimulator&) { return WriteReferenceFile(kind, path) ? 1 : 0; });
}

}  // extern "C"
