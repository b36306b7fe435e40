#include "core/rel_irradiance_settings.h"

#include "core/ini_file.h"

bool ExchangeRelIrradianceSettings(CIniFile& ini, RelIrradianceSettings& settings) {
  const int created = ini.ExchangeInt(kRelIrradianceSection, L"CreateMethod", settings.m_nCreateMethod, 0);
  const int file = ini.ExchangeString(kRelIrradianceSection, L"CalFile", settings.m_strCalFile, L"");
  const int exported = ini.ExchangeBool(kRelIrradianceSection, L"bExportCalFile", settings.m_bExportCalFile);
  // A read gives the number of characters read (0 for an empty file name); only a write fails.
  if (!ini.IsWriting()) return true;
  return created == 1 && file == 1 && exported == 1;
}
