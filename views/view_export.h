#pragma once

#include <optional>
#include <string>

#include "core/file_settings.h"

class ILogSink;

// Where a view's export writes: in the customised mode the file dialog (the filter and title the
// view gives, the target folder first, an overwrite prompt; ".txt" appended unless the name holds
// it), otherwise the automatic name in the target folder. None when the dialog was cancelled.
std::optional<std::wstring> ChooseExportFile(const FileSettings& settings, const std::wstring& typeName,
                                             const std::wstring& filter, const std::wstring& title);

// A file an export could not write: "Save file '<path> ' error !" to the run log (level -1) and,
// while the main window exists, in a "Note" box over it.
void NoteExportFailure(ILogSink& log, const std::wstring& path);
