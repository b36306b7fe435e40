/*
 * Composes the data-file header line by line with FormatW and supplies the two time formats used
 * for header dates and export names, plus the local time they are given. The optional X-unit and
 * concentration blocks appear only when their fields are set. The app name and version line always
 * closes the header before "[DATA]".
 */
#include "core/file_header.h"

#include <chrono>

#include "platform/base/wformat.h"

using platform::FormatW;

std::wstring ComposeFileHeader(const FileHeaderFields& f) {
  std::wstring text = L"[HEADER]\n";
  text += FormatW(L"DataType \t = %s\n", f.m_strTypeName);
  text += FormatW(L"Device \t\t = %s, %s\n", f.m_strModel, f.m_strSerial);
  text += FormatW(L"Date \t\t = %s\n", HeaderDateText(f.m_time));
  text += FormatW(L"Integrate Time \t = %dus\n", f.m_nIntegrationTime);
  text += FormatW(L"Average \t = %d\n", f.m_nAverage);
  text += FormatW(L"BoxCar \t\t = %d\n", f.m_nBoxcar);
  // An empty optional omits the whole line, not just its value.
  if (f.m_xUnitName) text += FormatW(L"X_Axis_Unit \t = %s\n", *f.m_xUnitName);
  if (const std::optional<ConcentrationSettings>& c = f.m_concentration) {
    text += FormatW(L"Compound name \t\t = %s\n", c->m_strCompound);
    text += FormatW(L"Unit \t\t = %s\n", c->m_strUnit);
    text += FormatW(L"Deal method \t\t = %d #[0:Single wavelength,1:Average,2:Integrate]\n", c->m_nDealMethod);
    text += FormatW(L"Single Wavelength \t\t = %f\n", c->m_dDealWave);
    text += FormatW(L"Average wavelength  \t\t = %f-%f\n", c->m_dAvgLo, c->m_dAvgHi);
    text += FormatW(L"Integrate wavelength  \t\t = %f-%f\n", c->m_dIntLo, c->m_dIntHi);
    text += FormatW(L"Integrate method \t\t = %d  [0:rectangle,1:Simpsons  2:Trapezium]\n", c->m_nIntMethod);
  }
  text += FormatW(L"%s \t\t = %s\n", f.m_strAppName, f.m_strVersion);
  text += L"[DATA]\n";
  return text;
}

std::wstring HeaderDateText(const std::tm& t) {
  // std::tm counts years from 1900 and months from zero, hence the +1900 and +1 offsets.
  return FormatW(L"%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                 t.tm_sec);
}

std::wstring FileNameTimeText(const std::tm& t) {
  return FormatW(L"%04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                 t.tm_sec);
}

std::tm LocalTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // localtime_r is the reentrant POSIX form, writing into the caller's struct rather than shared
  // static storage.
  localtime_r(&now, &local);
  return local;
}
