#pragma once

#include <string>

class ILogSink;
class wxWindow;

// Message boxes of the program. Every modal box goes through these functions, so tests can
// answer them with wxTEST_DIALOG.

// Where AppMessageBox logs the text of a box that has no owner (the application's run log).
void SetAppMessageBoxLog(ILogSink* log);

// The program's message box. Without an owner the text is first written to the run log at level
// -1 (as plain text) and the main window becomes the owner; without a main window nothing is
// shown and the result is 0. `style` takes wx message-box flags (wxOK, wxYES_NO, wxICON_...);
// the result is the button chosen as wxOK, wxYES, wxNO or wxCANCEL.
int AppMessageBox(wxWindow* owner, const std::wstring& caption, const std::wstring& text, long style);

// The framework's standard message box: the application's title as caption, shown also when no
// main window exists yet (for example the second-instance warning).
int StandardMessageBox(wxWindow* owner, const std::wstring& text, long style);
