#pragma once

#include <string>
#include <string_view>

class wxWindow;

// The file dialog of the wizard pages: an open dialog when `open` is true, otherwise a save
// dialog that asks before it replaces a file; no default extension and no initial file name.
// `filter` is written in the pages' "|"-ended form (wizards/model/file_filter.h); an empty
// `initialFolder` leaves the folder to the platform. Returns the chosen file's full path, or an
// empty text when the user cancelled.
std::wstring PromptFilePath(std::wstring_view filter, std::wstring_view title, std::wstring_view initialFolder,
                            bool open, wxWindow* parent = nullptr);
