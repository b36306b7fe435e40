#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spectrometer/scene.h"

// The simulator's settings and their text form, shared by the environment variables, the
// control INI file and SPSimSetSetting: one key, one parser, one range check.
enum class SettingKey {
    Scene,
    Intensity,
    LampTemperature,
    AbsorberConcentration,
    AbsorberRamp,
    RamanLaser,
    Seed,
    Noise,
    Realtime,
    TriggerPeriod,
    SyncPeriod,
    Profile,
    Attached,
};

// One virtual device of an "Attached" list.
struct Attachment {
    int deviceId = 0;
    std::string profile;
};

// Every setting except the attached devices, which the simulator keeps as live devices.
struct SimSettings {
    SceneParams scene;
    bool noise = true;
    uint32_t seed = 1;
    bool realtime = true;
    int triggerPeriodMs = 1000;   // the simulated external trigger of mode 19
    int syncPeriodMs = 200;       // the exposure of mode 20
    std::string profile = "default";  // of the simulated device 9999
};

[[nodiscard]] std::optional<SettingKey> FindSettingKey(std::string_view name);
[[nodiscard]] const char* SettingKeyName(SettingKey key);
[[nodiscard]] std::span<const SettingKey> AllSettingKeys();
// The keys whose change alters what the devices see (and so the per-pixel signal terms).
[[nodiscard]] bool IsSceneKey(SettingKey key);

// Parses and range-checks a value into the settings; false (settings unchanged) for a value
// that is not understood. Not for SettingKey::Attached.
[[nodiscard]] bool ApplySettingValue(SimSettings& settings, SettingKey key, std::string_view value);

// "1001:default, 1002:legacy5, 1003" (a missing profile is "default"). Fills `out` with the
// well-formed entries (first of a repeated id, at most the library's id capacity) and returns
// false when any entry was ignored.
[[nodiscard]] bool ParseAttachedList(std::string_view text, std::vector<Attachment>& out);
