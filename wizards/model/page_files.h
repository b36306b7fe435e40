#pragma once

#include <string>
#include <string_view>

#include "core/spectrum_data_type.h"

// The file names and dialog texts of the background-page family. Platform-free.

// The path with `extension` (".txt", ".cal") appended when its file name has no "." (a dot in a
// folder name does not count).
std::wstring WithDefaultExtension(std::wstring_view path, std::wstring_view extension);

// The folder of a path (empty when it has none), kept as the place the next import dialog opens.
std::wstring FolderOf(std::wstring_view path);

// The filter of a file mode's dialog for a type named `name` with extension `ext`:
// "<name>(*<ext>;*.txt)|*<ext>;*.txt|All Files(*.*)|*.*|".
std::wstring TypeFileFilter(std::wstring_view name, std::wstring_view ext);

// The key of section ImportFile that keeps a type's import folder: its code as "%d".
std::wstring ImportFolderKey(SpectrumDataType type);
