/*
 * Loads and saves the frame's config.ini settings and derives a view's colours from its
 * background. Numbers are read as profile text and cut to their leading integer. Each save builds
 * a profile writer, queues its keys and reports through Result. ViewColorsFor works per channel on
 * the low 24 bits.
 */
#include "shell/model/frame_settings.h"

#include "core/ini_file.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/profile_writer.h"
#include "platform/base/wformat.h"

namespace {

constexpr size_t kNumberBuffer = 16;
constexpr size_t kTextBuffer = 256;

int ReadNumber(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
               const std::filesystem::path& ini) {
  // Defaults are given as text because the profile read returns text; LeadingInt then keeps only
  // the leading integer.
  return platform::LeadingInt(platform::GetPrivateProfileString(section, key, defaultValue, kNumberBuffer, ini));
}

std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::filesystem::path& ini) {
  return platform::GetPrivateProfileString(section, key, L"", kTextBuffer, ini);
}

unsigned Channel(ColorRef c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

FrameSettings LoadFrameSettings(const std::filesystem::path& ini, const std::wstring& recordDir) {
  // The BkColor default 16777215 is 0xFFFFFF, white. A negative entry such as -1 becomes
  // 0xFFFFFFFF after the cast, and the mask leaves 0xFFFFFF.
  FrameSettings s;
  // The colour is an integer text with red in the low byte; it is taken as the bits of an int.
  s.m_crBkColor = static_cast<ColorRef>(ReadNumber(L"Display", L"BkColor", L"16777215", ini)) & 0xFFFFFF;
  (void)ReadNumber(L"Display", L"BigIcon", L"0", ini);
  s.m_bBigIcon = 0;
  s.m_bShowLegend = ReadNumber(L"Display", L"Legend", L"0", ini);
  s.m_bHideControlPane = ReadNumber(L"Display", L"HideControlPane", L"0", ini);
  s.m_nFileFormat = ReadNumber(L"FileOptions", L"FileFormat", L"0", ini);
  s.m_strTargetDir = ReadText(L"FileOptions", L"TargetDir", ini);
  // A missing TargetDir and an empty one are treated alike, both falling back to recordDir.
  if (s.m_strTargetDir.empty()) s.m_strTargetDir = recordDir;
  s.m_strBaseName = ReadText(L"FileOptions", L"BaseName", ini);
  s.m_nFileSuffix = ReadNumber(L"FileOptions", L"FileSuffix", L"2", ini);
  s.m_bNoUseWhiteBoard = ReadNumber(L"Reflectivity", L"NoUseWhiteBoard", L"0", ini);
  // NonlinearCorrection is read through CIniFile's bool exchange rather than the number reader,
  // and its return value is discarded.
  CIniFile reader(ini, false);
  (void)reader.ExchangeBool(L"System", L"NonlinearCorrection", s.m_bNonlinearCorrection);
  return s;
}

bool SaveFrameSettings(const std::filesystem::path& ini, const FrameSettings& s, std::error_code* cause) {
  platform::CProfileWriter writer(ini);
  writer.Number(L"Display", L"BkColor", s.m_crBkColor);
  writer.Number(L"Display", L"BigIcon", s.m_bBigIcon);
  writer.Number(L"Display", L"Legend", s.m_bShowLegend);
  writer.Number(L"Display", L"HideControlPane", s.m_bHideControlPane);
  writer.Number(L"FileOptions", L"FileFormat", s.m_nFileFormat);
  writer.Text(L"FileOptions", L"TargetDir", s.m_strTargetDir);
  writer.Text(L"FileOptions", L"BaseName", s.m_strBaseName);
  writer.Number(L"FileOptions", L"FileSuffix", s.m_nFileSuffix);
  writer.Number(L"Reflectivity", L"NoUseWhiteBoard", s.m_bNoUseWhiteBoard);
  // A flag: "1" when it is exactly 1, otherwise "0".
  writer.Number(L"System", L"NonlinearCorrection", s.m_bNonlinearCorrection == 1 ? 1 : 0);
  return writer.Result(cause);
}

bool SaveNoUseWhiteBoard(const std::filesystem::path& ini, int value, std::error_code* cause) {
  platform::CProfileWriter writer(ini);
  writer.Number(L"Reflectivity", L"NoUseWhiteBoard", value);
  return writer.Result(cause);
}

bool SaveBkColor(const std::filesystem::path& ini, ColorRef color, std::error_code* cause) {
  platform::CProfileWriter writer(ini);
  writer.Number(L"Display", L"BkColor", color);
  return writer.Result(cause);
}

ViewColors ViewColorsFor(ColorRef background) {
  // The mask keeps kWhite - background a per-channel inversion with no borrow between channels.
  background &= 0xFFFFFF;
  ColorRef grid = 0;
  for (int shift : {0, 8, 16}) {
    const unsigned c = Channel(background, shift);
    // Results stay within 49 to 188, so no channel spills into the next. Example: background
    // 0x102030 gives foreground 0xEFDFCF and grid 0x4C5C6C.
    const unsigned g = c > 128 ? c - 80 : c + 60;
    grid |= static_cast<ColorRef>(g) << shift;
  }
  return {background, kWhite - background, grid};
}
