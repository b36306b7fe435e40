/*
 * Maps setting names to keys and turns setting text into range-checked fields of SimSettings, and
 * also parses the "Attached" device list. One name table drives lookups in both directions and
 * fixes the order AllSettingKeys returns. ApplySettingValue parses with the locale-independent
 * helpers and writes a field only when its value passes. ParseAttachedList is kept apart because
 * attached devices are live objects held by the simulator, not fields of the settings.
 */
#include "platform/spectrometer/sim_settings.h"

#include <algorithm>
#include <array>

#include "platform/spectrometer/device_profile.h"
#include "platform/spectrometer/sim_text.h"
#include "spectrometer.h"

namespace {

struct KeyName {
    SettingKey key;
    const char* name;
};

// Names are compared without case, so they must differ by more than case, and the count of 13 must
// match the enumerators for AllSettingKeys to cover every key.
constexpr std::array<KeyName, 13> kKeys{{
    {SettingKey::Scene, "Scene"},
    {SettingKey::Intensity, "Intensity"},
    {SettingKey::LampTemperature, "LampTemperature"},
    {SettingKey::AbsorberConcentration, "AbsorberConcentration"},
    {SettingKey::AbsorberRamp, "AbsorberRamp"},
    {SettingKey::RamanLaser, "RamanLaser"},
    {SettingKey::Seed, "Seed"},
    {SettingKey::Noise, "Noise"},
    {SettingKey::Realtime, "Realtime"},
    {SettingKey::TriggerPeriod, "TriggerPeriod"},
    {SettingKey::SyncPeriod, "SyncPeriod"},
    {SettingKey::Profile, "Profile"},
    {SettingKey::Attached, "Attached"},
}};

// The keys in the order of the name table, which is the order the environment is applied in.
constexpr std::array<SettingKey, kKeys.size()> kAllKeys = [] {
    std::array<SettingKey, kKeys.size()> keys{};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        keys[i] = kKeys[i].key;
    return keys;
}();

constexpr double kMaxIntensity = 1.0e6;
constexpr double kMinLampK = 500.0;
constexpr double kMaxLampK = 20000.0;
constexpr double kMaxConcentration = 100.0;
constexpr double kMaxRampPerS = 100.0;
constexpr double kMinLaserNm = 150.0;
constexpr double kMaxLaserNm = 1200.0;
constexpr long long kMaxPeriodMs = 3'600'000;
constexpr long long kMaxSeed = 0xFFFFFFFFLL;

// Bounds are inclusive: an Intensity of "1e6" is accepted and "1000001" is refused. The target is
// left untouched on refusal.
bool SetDouble(double& target, std::string_view text, double lo, double hi)
{
    const std::optional<double> value = ParseDouble(text);
    if (!value || *value < lo || *value > hi)
        return false;
    target = *value;
    return true;
}

// Any integer is accepted: "2" or "-1" gives true and "0" gives false. "true" and "yes" are
// refused because they are not integers.
bool SetFlag(bool& target, std::string_view text)
{
    const std::optional<long long> value = ParseInteger(text);
    if (!value)
        return false;
    target = *value != 0;
    return true;
}

// Accepts 1 ms up to one hour; 0 or a negative value is refused.
bool SetPeriod(int& target, std::string_view text)
{
    const std::optional<long long> value = ParseInteger(text);
    if (!value || *value < 1 || *value > kMaxPeriodMs)
        return false;
    target = static_cast<int>(*value);
    return true;
}

}  // namespace

std::optional<SettingKey> FindSettingKey(std::string_view name)
{
    // Blanks around the name are ignored, so "  noise " finds Noise.
    const std::string_view wanted = Trim(name);
    for (const KeyName& entry : kKeys)
        if (EqualsNoCase(entry.name, wanted))
            return entry.key;
    return std::nullopt;
}

const char* SettingKeyName(SettingKey key)
{
    for (const KeyName& entry : kKeys)
        if (entry.key == key)
            return entry.name;
    // A key missing from the table yields "", and EnvironmentName would then produce the bare
    // prefix.
    return "";
}

std::span<const SettingKey> AllSettingKeys() { return kAllKeys; }

// Seed, Noise, Realtime, the periods, Profile and Attached do not change what the devices see, so
// they return false and do not bump the scene generation.
bool IsSceneKey(SettingKey key)
{
    switch (key) {
    case SettingKey::Scene:
    case SettingKey::Intensity:
    case SettingKey::LampTemperature:
    case SettingKey::AbsorberConcentration:
    case SettingKey::AbsorberRamp:
    case SettingKey::RamanLaser: return true;
    default: return false;
    }
}

bool ApplySettingValue(SimSettings& settings, SettingKey key, std::string_view value)
{
    SceneParams& scene = settings.scene;
    switch (key) {
    case SettingKey::Scene: {
        const std::optional<SceneKind> kind = FindScene(value);
        if (!kind)
            return false;
        scene.kind = *kind;
        return true;
    }
    case SettingKey::Intensity: return SetDouble(scene.intensity, value, 0.0, kMaxIntensity);
    case SettingKey::LampTemperature: return SetDouble(scene.lampTemperatureK, value, kMinLampK, kMaxLampK);
    case SettingKey::AbsorberConcentration:
        return SetDouble(scene.absorberConcentration, value, 0.0, kMaxConcentration);
    case SettingKey::AbsorberRamp: return SetDouble(scene.absorberRampPerS, value, -kMaxRampPerS, kMaxRampPerS);
    case SettingKey::RamanLaser: return SetDouble(scene.ramanLaserNm, value, kMinLaserNm, kMaxLaserNm);
    // Parsing into long long lets "4294967296" be refused instead of wrapping to 0 in the
    // uint32_t.
    case SettingKey::Seed: {
        const std::optional<long long> seed = ParseInteger(value);
        if (!seed || *seed < 0 || *seed > kMaxSeed)
            return false;
        settings.seed = static_cast<uint32_t>(*seed);
        return true;
    }
    case SettingKey::Noise: return SetFlag(settings.noise, value);
    case SettingKey::Realtime: return SetFlag(settings.realtime, value);
    case SettingKey::TriggerPeriod: return SetPeriod(settings.triggerPeriodMs, value);
    case SettingKey::SyncPeriod: return SetPeriod(settings.syncPeriodMs, value);
    case SettingKey::Profile: {
        const DeviceProfile* profile = FindProfile(value);
        if (profile == nullptr)
            return false;
        // Stores the matched profile's own name rather than the caller's text, since the simulator
        // compares this field with Profile().name.
        settings.profile = profile->name;
        return true;
    }
    // The simulator handles Attached through ParseAttachedList and never passes it here.
    case SettingKey::Attached: return false;
    }
    return false;
}

// For example, "1001:default, ,1001:x,1003" gives 1001 with default and 1003 with default. The
// blank item is skipped without counting as an error, and the repeated 1001 is dropped, so the
// call returns false.
bool ParseAttachedList(std::string_view text, std::vector<Attachment>& out)
{
    out.clear();
    bool allUnderstood = true;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        // When no comma remains, text becomes empty and the loop ends, so a trailing comma adds no
        // item.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty())
            continue;
        const std::size_t colon = item.find(':');
        const std::optional<long long> id = ParseInteger(item.substr(0, colon));
        const std::string_view profileName =
            colon == std::string_view::npos ? std::string_view("default") : Trim(item.substr(colon + 1));
        const DeviceProfile* profile = FindProfile(profileName);
        // The id must be positive, fit in an int and differ from the simulated device's id.
        const bool validId = id && *id > 0 && *id <= 0x7FFFFFFF && *id != SP_SIMULATED_DEVICE_ID;
        const bool repeated = validId && std::any_of(out.begin(), out.end(), [&](const Attachment& a) {
                                  return a.deviceId == *id;
                              });
        // The capacity limit counts only accepted entries, so refused items do not use up slots.
        if (!validId || profile == nullptr || repeated || out.size() >= SP_MAX_DEVICE_IDS) {
            allUnderstood = false;
            continue;
        }
        out.push_back({static_cast<int>(*id), profile->name});
    }
    return allUnderstood;
}
