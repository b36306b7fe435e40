// The stand-in device's control file on any text: its section is read, every key is applied as
// the simulator applies it (a value not understood leaves the settings as they were), and the
// settings stay within their ranges; an attached-device list names only known profiles, each id
// once.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spectrometer/device_profile.h"
#include "platform/spectrometer/ini_text.h"
#include "platform/spectrometer/sim_settings.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void RequireInRange(const SimSettings& settings) {
  const SceneParams& scene = settings.scene;
  Require(std::isfinite(scene.intensity) && scene.intensity >= 0.0 && scene.intensity <= 1.0e6);
  Require(scene.lampTemperatureK >= 500.0 && scene.lampTemperatureK <= 20000.0);
  Require(std::isfinite(scene.absorberConcentration) && std::isfinite(scene.absorberRampPerS));
  Require(scene.ramanLaserNm >= 150.0 && scene.ramanLaserNm <= 1200.0);
  Require(settings.triggerPeriodMs >= 0 && settings.syncPeriodMs >= 0);
  Require(FindProfile(settings.profile) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniSection section = ReadIniSection(text, "Simulator");
  SimSettings settings;
  for (const auto& [name, value] : section.entries) {
    const auto key = FindSettingKey(name);
    if (!key) continue;
    if (*key == SettingKey::Attached) {
      std::vector<Attachment> attached;
      (void)ParseAttachedList(value, attached);
      std::set<int> ids;
      for (const Attachment& attachment : attached) {
        Require(ids.insert(attachment.deviceId).second);
        Require(FindProfile(attachment.profile) != nullptr);
      }
      continue;
    }
    const SimSettings before = settings;
    if (!ApplySettingValue(settings, *key, value)) {
      Require(settings.profile == before.profile && settings.seed == before.seed &&
              settings.scene.intensity == before.scene.intensity);
    }
    RequireInRange(settings);
  }
  return 0;
}
