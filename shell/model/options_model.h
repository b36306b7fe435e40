#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "shell/model/frame_settings.h"

// What the Options dialog shows and writes: the views' background colour, the interface language
// (applied at the next start) and the file options of exports, with the preview of an export's
// name. Platform-free; the dialog holds one and shows it.
struct OptionsChoice {
  ColorRef m_crBkColor = 0;
  int m_bBigIcon = 0;     // the frame's value, written back unchanged
  int m_bShowLegend = 0;  // shown in a hidden box only; never written
  int m_nLanguage = 0;    // 0 English, 1 Simplified Chinese, any other Traditional Chinese
  int m_nFileFormat = 0;  // FileFormat
  std::wstring m_strTargetDir;
  std::wstring m_strBaseName;
  int m_nFileSuffix = 0;  // FileSuffixMode
};

// The dialog's start: the frame's settings as just reloaded from config.ini (whose target folder
// is already the Record folder when none is stored), and [Display] Language from config.ini.
OptionsChoice OptionsStartChoice(const FrameSettings& frame, const std::filesystem::path& configIni);

// The list entry that stands for a stored value: the one the program acts on. A Language other
// than 0 or 1 is Traditional Chinese; a File Format other than 1 writes plain data; a File Suffix
// other than 1 or 2 names by the time.
int LanguageListIndex(int stored);
int FileFormatListIndex(int stored);
int FileSuffixListIndex(int stored);

// What OK writes for a list: the stored value as it was while the list still shows the entry it
// stood for at the start (the user has changed nothing there), otherwise the entry chosen.
int WrittenListValue(int stored, int shownAtStart, int selection);

// The preview of an export name: the base name and "_" when there is one, then the sample suffix
// of the mode ("15-16-35-568.txt", "001.txt", nothing for Customised).
std::wstring OptionsPreview(const std::wstring& baseName, int fileSuffix);
// The preview right after the suffix list's choice changed: as OptionsPreview, but empty for
// Customised.
std::wstring OptionsPreviewAfterSuffixChoice(const std::wstring& baseName, int fileSuffix);

// What OK writes after the frame has stored the colour: BkColor again, BigIcon and Language
// ([Display]), FileFormat, TargetDir, BaseName and FileSuffix ([FileOptions]), all "%d" but the
// two texts. False when config.ini could not be written, with the system's reason in `cause` when
// given.
[[nodiscard]] bool SaveOptionsChoice(const std::filesystem::path& configIni, const OptionsChoice& choice,
                                     std::error_code* cause = nullptr);

// The frame's settings with the choice in them, as reloading config.ini after SaveOptionsChoice
// gives them (an empty target folder is the Record folder `recordDir`): what the frame holds for
// the rest of the run when config.ini could not be written.
FrameSettings WithOptionsChoice(FrameSettings settings, const OptionsChoice& choice, const std::wstring& recordDir);

// Makes the target folder with its parents (an existing one is fine, an empty text asks for
// nothing). False when it could not be made, with the system's reason in `cause` when given.
[[nodiscard]] bool MakeTargetFolder(const std::wstring& folder, std::error_code* cause = nullptr);
