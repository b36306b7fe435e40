#pragma once

#include <string>

#include "core/file_settings.h"

// The sample name the Options dialog previews for a base name and a FileSuffix mode: the base
// name, then "_" and the suffix, then ".txt", with the dialog's own sample number and time text.
// The exports' names themselves, with their folders, free numbers and time stamps, are
// core/export_path.h. Platform-free.

// The suffix of a name: the file number as "%03d" (File Count), the time text as given
// (Timestamp), nothing for Customised (the export asks for the path instead).
std::wstring ExportNameSuffix(FileSuffixMode mode, int fileNumber, const std::wstring& timeText);

// `prefix`, then "_" when the prefix is not empty, then the suffix with ".txt" when the suffix is
// not empty.
std::wstring CompleteExportName(const std::wstring& prefix, const std::wstring& suffix);
