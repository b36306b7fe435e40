#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Section RelIrradiance of config.ini: how the relative-irradiance calibration is made and the
// file it is kept in. The wizard sheet reads it when it is made and writes it after a finished
// relative-irradiance wizard; the relative-irradiance view reads it when it is made. A missing
// file, section or key gives the defaults below. Any thread (the profile calls are serialised).
struct RelIrraSettings {
  static constexpr int kCreateCalibration = 0;  // CreateMethod: make a calibration
  static constexpr int kLoadCalFile = 1;        // CreateMethod: load a calibration file

  int nCreateMethod = kCreateCalibration;  // "CreateMethod", "%d"
  std::wstring strCalFile;                 // "CalFile", the calibration file's path
  bool bExportCalFile = false;             // "bExportCalFile", "1" or "0"

  friend bool operator==(const RelIrraSettings&, const RelIrraSettings&) = default;
};

// Reads the section. bExportCalFile is true only when its text is exactly "1".
RelIrraSettings ReadRelIrraSettings(const std::filesystem::path& configIni);
// Writes the three keys; false when the file could not be written, with the system's reason in
// `cause` when given.
[[nodiscard]] bool WriteRelIrraSettings(const std::filesystem::path& configIni, const RelIrraSettings& settings,
                                        std::error_code* cause = nullptr);
