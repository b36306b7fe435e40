/*
 * The same Exchange calls serve reading and writing, with CIniFile opened with false in the reader
 * and with true in the writer.
 */
#include "views/model/rel_irra_settings.h"

#include "core/ini_file.h"

namespace {

constexpr std::wstring_view kSection = L"RelIrradiance";
constexpr std::wstring_view kCreateMethodKey = L"CreateMethod";
constexpr std::wstring_view kCalFileKey = L"CalFile";
constexpr std::wstring_view kExportCalFileKey = L"bExportCalFile";

}  // namespace

RelIrraSettings ReadRelIrraSettings(const std::filesystem::path& configIni) {
  CIniFile ini(configIni, false);
  RelIrraSettings settings;
  (void)ini.ExchangeInt(kSection, kCreateMethodKey, settings.nCreateMethod, RelIrraSettings::kCreateCalibration);
  (void)ini.ExchangeString(kSection, kCalFileKey, settings.strCalFile, L"");
  // The flag's text itself decides: a value such as "1\path" has a leading 1 but is no "1".
  std::wstring exportText;
  (void)ini.ExchangeString(kSection, kExportCalFileKey, exportText, L"0");
  settings.bExportCalFile = exportText == L"1";
  return settings;
}

bool WriteRelIrraSettings(const std::filesystem::path& configIni, const RelIrraSettings& settings,
                          std::error_code* cause) {
  CIniFile ini(configIni, true);
  // The Exchange calls take the value by non-const reference, while settings is const.
  RelIrraSettings copy = settings;
  bool ok = ini.ExchangeInt(kSection, kCreateMethodKey, copy.nCreateMethod, 0) == 1;
  // Placing ok after && makes every key write run even when an earlier one failed.
  ok = ini.ExchangeString(kSection, kCalFileKey, copy.strCalFile, L"") == 1 && ok;
  ok = ini.ExchangeBool(kSection, kExportCalFileKey, copy.bExportCalFile) == 1 && ok;
  // The reason is stored only on failure and only when a pointer was given.
  if (!ok && cause) *cause = ini.GetWriteCause();
  return ok;
}
