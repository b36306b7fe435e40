/*
 * Builds the Options dialog's starting choice from the frame's settings and config.ini, and maps
 * stored list values onto the list entries the program acts on. It previews export names with
 * fixed sample suffixes, decides what OK keeps for each list, and writes the choice back. The
 * expected order is OptionsStartChoice first, then the list and preview helpers while the dialog
 * is open, then SaveOptionsChoice. WithOptionsChoice gives the frame's settings as a reload would
 * give them. MakeTargetFolder touches only the file system, never config.ini.
 */
#include "shell/model/options_model.h"

#include <system_error>

#include "core/export_file_name.h"
#include "platform/base/profile.h"
#include "platform/base/profile_writer.h"
#include "platform/base/wformat.h"
#include "shell/model/app_profile.h"

namespace {

// The sample suffixes the preview shows: a time of day and the first file number.
constexpr const wchar_t* kSampleTime = L"15-16-35-568";
constexpr int kSampleFileNumber = 1;

}  // namespace

// The language alone comes from config.ini rather than the frame; m_bShowLegend is copied only so
// the dialog can show it.
OptionsChoice OptionsStartChoice(const FrameSettings& frame, const std::filesystem::path& configIni) {
  OptionsChoice choice;
  choice.m_crBkColor = frame.m_crBkColor;
  choice.m_bBigIcon = frame.m_bBigIcon;
  choice.m_bShowLegend = frame.m_bShowLegend;
  choice.m_nLanguage = ReadLanguageIndex(configIni);
  choice.m_nFileFormat = frame.m_nFileFormat;
  choice.m_strTargetDir = frame.m_strTargetDir;
  choice.m_strBaseName = frame.m_strBaseName;
  choice.m_nFileSuffix = frame.m_nFileSuffix;
  return choice;
}

// For example, a stored 0 or 1 stays as it is, while 5 or -1 becomes entry 2, Traditional Chinese.
int LanguageListIndex(int stored) { return stored == 0 || stored == 1 ? stored : 2; }

// Only the WithHeader value survives; any other stored number, valid or not, shows as PlainData.
int FileFormatListIndex(int stored) {
  return stored == static_cast<int>(FileFormat::WithHeader) ? stored : static_cast<int>(FileFormat::PlainData);
}

// Stored values that are neither FileCount nor Customised, out-of-range ones included, show as
// Timestamp.
int FileSuffixListIndex(int stored) {
  return stored == static_cast<int>(FileSuffixMode::FileCount) || stored == static_cast<int>(FileSuffixMode::Customised)
             ? stored
             : static_cast<int>(FileSuffixMode::Timestamp);
}

// With stored 5 shown at start as entry 2, a selection of 2 or -1 (no selection) writes 5 back
// unchanged, while a selection of 0 writes 0. So an untouched list never rewrites an out-of-range
// value.
int WrittenListValue(int stored, int shownAtStart, int selection) {
  return selection == shownAtStart || selection < 0 ? stored : selection;
}

std::wstring OptionsPreview(const std::wstring& baseName, int fileSuffix) {
  return CompleteExportName(baseName,
                            ExportNameSuffix(static_cast<FileSuffixMode>(fileSuffix), kSampleFileNumber, kSampleTime));
}

std::wstring OptionsPreviewAfterSuffixChoice(const std::wstring& baseName, int fileSuffix) {
  // The header describes what OptionsPreview gives for Customised; right after that choice this
  // returns empty instead.
  if (fileSuffix == static_cast<int>(FileSuffixMode::Customised)) return {};
  return OptionsPreview(baseName, fileSuffix);
}

// Each key is handed to the writer in turn, and success is known only from Result at the end.
// m_bShowLegend is not written.
bool SaveOptionsChoice(const std::filesystem::path& ini, const OptionsChoice& c, std::error_code* cause) {
  platform::CProfileWriter writer(ini);
  writer.Number(L"Display", L"BkColor", c.m_crBkColor);
  writer.Number(L"Display", L"BigIcon", c.m_bBigIcon);
  writer.Number(L"Display", L"Language", c.m_nLanguage);
  writer.Number(L"FileOptions", L"FileFormat", c.m_nFileFormat);
  writer.Text(L"FileOptions", L"TargetDir", c.m_strTargetDir);
  writer.Text(L"FileOptions", L"BaseName", c.m_strBaseName);
  writer.Number(L"FileOptions", L"FileSuffix", c.m_nFileSuffix);
  return writer.Result(cause);
}

FrameSettings WithOptionsChoice(FrameSettings settings, const OptionsChoice& choice, const std::wstring& recordDir) {
  // Keeps only the low 24 bits, so 0x01FF0000 becomes 0xFF0000.
  settings.m_crBkColor = choice.m_crBkColor & 0xFFFFFF;
  settings.m_nFileFormat = choice.m_nFileFormat;
  // An empty folder choice falls back to recordDir, as a reload of config.ini would.
  settings.m_strTargetDir = choice.m_strTargetDir.empty() ? recordDir : choice.m_strTargetDir;
  settings.m_strBaseName = choice.m_strBaseName;
  settings.m_nFileSuffix = choice.m_nFileSuffix;
  return settings;
}

bool MakeTargetFolder(const std::wstring& folder, std::error_code* cause) {
  if (folder.empty()) return true;
  const std::filesystem::path path(folder);
  std::error_code error;
  // create_directories reports no error when the path already exists. The is_directory check
  // therefore catches an existing file of that name and turns it into not_a_directory, while the
  // trailing !error keeps an is_directory failure's own code.
  std::filesystem::create_directories(path, error);
  if (!error && !std::filesystem::is_directory(path, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  // `cause` is written only on failure; on success it is left untouched.
  if (error && cause) *cause = error;
  return !error;
}
