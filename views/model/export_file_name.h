#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "core/file_settings.h"

// How a view's export names its file when no dialog asks (the file settings' timestamp or file
// count mode), and how a chosen name is completed. Platform-free.

// The text of a failed export, with the path: written to the run log and shown in a "Note" box.
inline constexpr const wchar_t* kSaveFileErrorFormat = L"Save file '%s ' error !";

// The type name with every " Data" removed and every blank as "_" ("Spectrum file" becomes
// "Spectrum_file").
std::wstring ExportStem(const std::wstring& typeName);

// "<target folder>/<base name>_<stem>", or "<target folder>/<stem>" without a base name; then
// "_%03d.txt" with the next free file number (one more than the highest existing one from 999
// down, 1 when none exists; `exists` tells whether a path exists) in file-count mode, or
// "_%Y-%m-%d_%H-%M-%S.txt" of `localTime` otherwise.
std::wstring AutomaticExportPath(const FileSettings& settings, const std::wstring& typeName, const std::tm& localTime,
                                 const std::function<bool(const std::wstring&)>& exists);

// A path chosen in the dialog, with ".txt" appended unless it holds ".txt" anywhere.
std::wstring WithTxtExtension(const std::wstring& path);
