#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "core/file_settings.h"

// The main frame's display and file settings and their keys in config.ini. Loaded when the frame
// is created and after the Options dialog, saved when the frame goes and when the control
// panel's nonlinearity box changes. Platform-free; the frame holds one and applies it.

// A colour with red in the low byte, as config.ini and the views store it.
using ColorRef = unsigned int;

inline constexpr ColorRef kWhite = 0xFFFFFF;

// The file settings (the target folder is the Record folder when config.ini has none) are the
// part the views and the wizard pages read.
struct FrameSettings : FileSettings {
  ColorRef m_crBkColor = 0;
  int m_bBigIcon = 1;
  int m_bShowLegend = 0;
  int m_bHideControlPane = 0;
  int m_bNoUseWhiteBoard = 0;
  int m_bNonlinearCorrection = 0;
};

// Reads every setting of the table; a missing file or key gives its default. An empty TargetDir
// becomes `recordDir`. BigIcon is read but the program always starts with normal icons (0).
FrameSettings LoadFrameSettings(const std::filesystem::path& configIni, const std::wstring& recordDir);

// Writes them back in the table's order (also when nothing changed). False when config.ini could
// not be written, with the system's reason (of the first write that failed) in `cause` when
// given; the saves below alike.
[[nodiscard]] bool SaveFrameSettings(const std::filesystem::path& configIni, const FrameSettings& settings,
                                     std::error_code* cause = nullptr);

// Writes one flag at once ("%d"), for settings saved when they change ([Reflectivity]
// NoUseWhiteBoard).
[[nodiscard]] bool SaveNoUseWhiteBoard(const std::filesystem::path& configIni, int value,
                                       std::error_code* cause = nullptr);

// The three colours of a view derived from its background: the foreground (each channel inverted)
// and the grid (a channel above 128 loses 80, any other gains 60).
struct ViewColors {
  ColorRef background;
  ColorRef foreground;
  ColorRef grid;
};
ViewColors ViewColorsFor(ColorRef background);

// Writes [Display] BkColor.
[[nodiscard]] bool SaveBkColor(const std::filesystem::path& configIni, ColorRef color,
                               std::error_code* cause = nullptr);
