#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_settings.h"

// The names of exported files. An automatic name is built from the target folder, the optional
// base name, the data type's name and a suffix (a number or the local time); a customised name is
// chosen by the user in a save dialog and completed here. Numbered and timestamp names never
// replace an existing file: the probe tells which names are taken. Platform-free, so the views'
// exports, the automatic saves and the Options dialog's preview all use the same rules.

// Whether a file of that path exists (the probe is a parameter so tests and previews can use
// their own).
using FileExistsProbe = std::function<bool(const std::wstring& path)>;

// The probe of the file system: true when the path names an existing entry.
bool FileExistsOnDisk(const std::wstring& path);

// "<prefix>_<n>.txt" with n written with at least three digits ("run_007.txt", "run_1000.txt").
std::wstring NumberedFileName(const std::wstring& prefix, int n);

// The number of the next numbered file of the prefix: one more than the highest of 1 .. 999 that
// exists (gaps below it are not reused), 1 when none exists; past 999 it counts on until the name
// is free.
int NextFileNumber(const std::wstring& prefix, const FileExistsProbe& exists);

// The type name as a name stem: every " Data" removed, then every blank replaced by "_"
// ("Spectrum file" gives "Spectrum_file").
std::wstring ExportNameStem(std::wstring_view typeName);

// The text as one part of a file name: path separators and control characters become "_", so a
// base name from the settings can never lead out of the target folder.
std::wstring FileNamePart(std::wstring_view text);

// "<folder>/<base>_<stem>", or "<folder>/<stem>" without a base name.
std::wstring ExportPathPrefix(const FileSettings& settings, std::wstring_view typeName);

// The automatic export path of a file of the type: "<prefix>_<nnn>.txt" in the file-count mode,
// "<prefix>_<YYYY-MM-DD_HH-MM-SS>.txt" in the timestamp mode (and every other mode code but the
// customised one), "_2", "_3", ... added before ".txt" while that name is taken. None in the
// customised mode: the user chooses the name.
std::optional<std::wstring> BuildExportPath(const FileSettings& settings, std::wstring_view typeName,
                                            const std::tm& now, const FileExistsProbe& exists);

// The path of a save that never asks (a view's automatic save when its data is full): the
// automatic export path, with the timestamp suffix in the customised mode too.
std::wstring BuildAutomaticSavePath(const FileSettings& settings, std::wstring_view typeName, const std::tm& now,
                                    const FileExistsProbe& exists);

// A path chosen in the save dialog with ".txt" appended unless its file name (not its folders)
// already contains ".txt": "results.csv" gives "results.csv.txt", "data.txt.bak" stays.
std::wstring CompleteChosenExportPath(const std::wstring& chosen);

// The file-type filters of the import and export dialogs: the type's name and extension beside
// ".txt", then all files, as "|"-separated pairs of description and patterns. The import's
// description has a blank before the patterns, the export's has none.
std::wstring ImportFileFilter(std::wstring_view typeName, std::wstring_view extension);
std::wstring ExportFileFilter(std::wstring_view typeName, std::wstring_view extension);

// The save dialog of the views whose export is a report (colour, power, concentration): the
// filter "<name> File(*<ext>;*.txt)|*<ext>;*.txt|All Files(*.*)|*.*" and the title
// "Export <name> File".
std::wstring ReportExportFileFilter(std::wstring_view typeName, std::wstring_view extension);
std::wstring ReportExportTitle(std::wstring_view typeName);
