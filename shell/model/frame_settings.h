#pragma once

#include <filesystem>
#include <string>

// The main frame's display and file settings and their keys in config.ini. Loaded when the frame
// is created and after the Options dialog, saved when the frame goes and when the control
// panel's nonlinearity box changes. Platform-free; the frame holds one and applies it.

// How spectrum files are written.
enum class FileFormat : int { PlainData = 0, WithHeader = 1 };

// How automatic export names are completed.
enum class FileSuffixMode : int { Timestamp = 0, FileCount = 1, Customised = 2 };

// A colour with red in the low byte, as config.ini and the views store it.
using ColorRef = unsigned int;

inline constexpr ColorRef kWhite = 0xFFFFFF;

struct FrameSettings {
  ColorRef m_crBkColor = 0;
  int m_bBigIcon = 1;
  int m_bShowLegend = 0;
  int m_bHideControlPane = 0;
  int m_nFileFormat = 0;         // FileFormat
  std::wstring m_strTargetDir;   // the Record folder when config.ini has none
  std::wstring m_strBaseName;
  int m_nFileSuffix = 2;         // FileSuffixMode
  int m_bNoUseWhiteBoard = 0;
  int m_bNonlinearCorrection = 0;
};

// Reads every setting of the table; a missing file or key gives its default. An empty TargetDir
// becomes `recordDir`. BigIcon is read but the program always starts with normal icons (0).
FrameSettings LoadFrameSettings(const std::filesystem::path& configIni, const std::wstring& recordDir);

// Writes them back in the table's order (also when nothing changed). False when config.ini could
// not be written.
[[nodiscard]] bool SaveFrameSettings(const std::filesystem::path& configIni, const FrameSettings& settings);

// Writes one flag at once ("%d"), for settings saved when they change ([Reflectivity]
// NoUseWhiteBoard).
[[nodiscard]] bool SaveNoUseWhiteBoard(const std::filesystem::path& configIni, int value);

// The three colours of a view derived from its background: the foreground (each channel inverted)
// and the grid (a channel above 128 loses 80, any other gains 60).
struct ViewColors {
  ColorRef background;
  ColorRef foreground;
  ColorRef grid;
};
ViewColors ViewColorsFor(ColorRef background);

// Writes [Display] BkColor.
[[nodiscard]] bool SaveBkColor(const std::filesystem::path& configIni, ColorRef color);
