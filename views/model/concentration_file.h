#pragma once

#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/file_settings.h"
#include "views/model/concentration_run.h"

// The concentration view's data file: one line "<time>\t<concentration>" per sample, both with
// four decimals, in sampling order; with the data-file header first and "[END]" last when the
// file format asks for the header. Platform-free.

// The sample lines. Each ends in CR LF (on disk CR CR LF, as the report writer widens every LF).
std::wstring ConcentrationDataLines(std::span<const ConcentrationSample> samples);
// The whole text: `header`, the lines and "[END]" with the header, the lines alone without.
std::wstring ConcentrationFileText(std::span<const ConcentrationSample> samples, bool withHeader,
                                   std::wstring_view header);

// The local time as an automatic name ends in it: "%Y-%m-%d_%H-%M-%S".
std::wstring FileTimeStamp(std::time_t when);

// An automatic path: the target folder, the base name when one is set, and the data type's name
// ("Concentration"; " Data" dropped and blanks turned into "_"), then "_NNN.txt" with the next
// file number in the suffix mode File Count, or "_<local time>.txt" in every other mode.
// `nextNumber` gives the number for a path prefix (NextFileNumber).
std::wstring AutomaticConcentrationPath(const FileSettings& settings, std::wstring_view typeName, std::time_t when,
                                        const std::function<int(const std::wstring&)>& nextNumber);

// The save dialog of a customised export: its filter ("<name> File(*<ext>;*.txt)|*<ext>;*.txt|All
// Files(*.*)|*.*") and title ("Export <name> File").
std::wstring ConcentrationSaveFilter(std::wstring_view typeName, std::wstring_view extension);
std::wstring ConcentrationSaveTitle(std::wstring_view typeName);
// The chosen path, with ".txt" appended unless it holds ".txt" already.
std::wstring WithTextExtension(std::wstring path);

// The run-log and box text of a failed write.
std::wstring SaveFileErrorText(const std::wstring& path);
