#pragma once

#include <string>

class CIniFile;

// How the relative-irradiance calibration is obtained, as config.ini section `RelIrradiance`
// keeps it. The relative-irradiance wizard writes it after a finished set-up; the wizard sheet
// reads it when it is made (the choices it offers first), and the relative-irradiance view reads
// it when it is made (what it does at its first update).
struct RelIrradianceSettings {
  // `CreateMethod`: 0 compute a new calibration from the reference and the background; any other
  // value loads the calibration file.
  int m_nCreateMethod = 0;
  // `CalFile`: the calibration file written (method 0, when asked) or read (other methods).
  std::wstring m_strCalFile;
  // `bExportCalFile`: the export answer the wizard offers first; true only for the text "1".
  bool m_bExportCalFile = false;

  bool LoadsCalFile() const { return m_nCreateMethod != 0; }
};

inline constexpr const wchar_t* kRelIrradianceSection = L"RelIrradiance";

// Reads (a reading CIniFile; a missing file, section or key gives the defaults above) or writes
// (a writing one: "%d", the text, "1"/"0") the section. False when a write failed.
[[nodiscard]] bool ExchangeRelIrradianceSettings(CIniFile& ini, RelIrradianceSettings& settings);
