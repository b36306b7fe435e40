#pragma once

#include <string>

#include "core/file_settings.h"

// How the name of an automatically named export is put together: the name's prefix (the export's
// folder, base name and data-type name, or in the Options dialog's preview the base name alone),
// then "_" and the suffix the FileSuffix mode gives, then ".txt". The exports and the Options
// dialog's preview both build their names here, so the preview shows what an export writes.
// Platform-free.

// The suffix of a name: the file number as "%03d" (File Count), the time text as given
// (Timestamp), nothing for Customised (the export asks for the path instead).
std::wstring ExportNameSuffix(FileSuffixMode mode, int fileNumber, const std::wstring& timeText);

// `prefix`, then "_" when the prefix is not empty, then the suffix with ".txt" when the suffix is
// not empty.
std::wstring CompleteExportName(const std::wstring& prefix, const std::wstring& suffix);
