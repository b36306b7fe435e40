#include "shell/model/frame_settings.h"

#include "core/ini_file.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/wformat.h"

namespace {

constexpr size_t kNumberBuffer = 16;
constexpr size_t kTextBuffer = 256;

int ReadNumber(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
               const std::filesystem::path& ini) {
  return platform::LeadingInt(platform::GetPrivateProfileString(section, key, defaultValue, kNumberBuffer, ini));
}

std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::filesystem::path& ini) {
  return platform::GetPrivateProfileString(section, key, L"", kTextBuffer, ini);
}

// Writes one key; a failure keeps the reason of the first one in `cause` (when given and still
// empty), so a save of many keys names why it failed.
bool WriteText(const wchar_t* section, const wchar_t* key, std::wstring_view text, const std::filesystem::path& ini,
               std::error_code* cause) {
  std::error_code why;
  if (platform::WritePrivateProfileString(section, key, text, ini, &why)) return true;
  if (cause && !*cause) *cause = why;
  return false;
}

bool WriteNumber(const wchar_t* section, const wchar_t* key, long long value, const std::filesystem::path& ini,
                 std::error_code* cause) {
  return WriteText(section, key, platform::FormatW(L"%d", value), ini, cause);
}

unsigned Channel(ColorRef c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

FrameSettings LoadFrameSettings(const std::filesystem::path& ini, const std::wstring& recordDir) {
  FrameSettings s;
  // The colour is an integer text with red in the low byte; it is taken as the bits of an int.
  s.m_crBkColor = static_cast<ColorRef>(ReadNumber(L"Display", L"BkColor", L"16777215", ini)) & 0xFFFFFF;
  (void)ReadNumber(L"Display", L"BigIcon", L"0", ini);
  s.m_bBigIcon = 0;
  s.m_bShowLegend = ReadNumber(L"Display", L"Legend", L"0", ini);
  s.m_bHideControlPane = ReadNumber(L"Display", L"HideControlPane", L"0", ini);
  s.m_nFileFormat = ReadNumber(L"FileOptions", L"FileFormat", L"0", ini);
  s.m_strTargetDir = ReadText(L"FileOptions", L"TargetDir", ini);
  if (s.m_strTargetDir.empty()) s.m_strTargetDir = recordDir;
  s.m_strBaseName = ReadText(L"FileOptions", L"BaseName", ini);
  s.m_nFileSuffix = ReadNumber(L"FileOptions", L"FileSuffix", L"2", ini);
  s.m_bNoUseWhiteBoard = ReadNumber(L"Reflectivity", L"NoUseWhiteBoard", L"0", ini);
  CIniFile reader(ini, false);
  (void)reader.ExchangeBool(L"System", L"NonlinearCorrection", s.m_bNonlinearCorrection);
  return s;
}

bool SaveFrameSettings(const std::filesystem::path& ini, const FrameSettings& s, std::error_code* cause) {
  bool ok = WriteNumber(L"Display", L"BkColor", s.m_crBkColor, ini, cause);
  ok = WriteNumber(L"Display", L"BigIcon", s.m_bBigIcon, ini, cause) && ok;
  ok = WriteNumber(L"Display", L"Legend", s.m_bShowLegend, ini, cause) && ok;
  ok = WriteNumber(L"Display", L"HideControlPane", s.m_bHideControlPane, ini, cause) && ok;
  ok = WriteNumber(L"FileOptions", L"FileFormat", s.m_nFileFormat, ini, cause) && ok;
  ok = WriteText(L"FileOptions", L"TargetDir", s.m_strTargetDir, ini, cause) && ok;
  ok = WriteText(L"FileOptions", L"BaseName", s.m_strBaseName, ini, cause) && ok;
  ok = WriteNumber(L"FileOptions", L"FileSuffix", s.m_nFileSuffix, ini, cause) && ok;
  ok = WriteNumber(L"Reflectivity", L"NoUseWhiteBoard", s.m_bNoUseWhiteBoard, ini, cause) && ok;
  int nonlinear = s.m_bNonlinearCorrection;
  CIniFile writer(ini, true);
  ok = writer.ExchangeBool(L"System", L"NonlinearCorrection", nonlinear) == 1 && ok;
  return ok;
}

bool SaveNoUseWhiteBoard(const std::filesystem::path& ini, int value, std::error_code* cause) {
  return WriteNumber(L"Reflectivity", L"NoUseWhiteBoard", value, ini, cause);
}

bool SaveBkColor(const std::filesystem::path& ini, ColorRef color, std::error_code* cause) {
  return WriteNumber(L"Display", L"BkColor", color, ini, cause);
}

ViewColors ViewColorsFor(ColorRef background) {
  background &= 0xFFFFFF;
  ColorRef grid = 0;
  for (int shift : {0, 8, 16}) {
    const unsigned c = Channel(background, shift);
    const unsigned g = c > 128 ? c - 80 : c + 60;
    grid |= static_cast<ColorRef>(g) << shift;
  }
  return {background, kWhite - background, grid};
}
