#pragma once

#include <optional>
#include <string>

class wxWindow;

// The program's file dialogs: the window library's own open and save dialogs, with a filter of
// "|"-separated description and pattern pairs. Both return the chosen path, or none when the user
// cancelled. Tests answer them with wxTEST_DIALOG and wxExpectModal<wxFileDialog>(path).

// A file that must exist.
std::optional<std::wstring> AskOpenFilePath(wxWindow* parent, const std::wstring& title, const std::wstring& filter,
                                            const std::wstring& folder);

// A file to write. The dialog asks nothing about an existing file: the caller completes the
// name first and asks about the name it will really write.
std::optional<std::wstring> AskSaveFilePath(wxWindow* parent, const std::wstring& title, const std::wstring& filter,
                                            const std::wstring& folder);
