#pragma once

#include <string>

class wxWindow;

// Asks, as a save dialog asks, whether the existing file `path` may be replaced ("... already
// exists. Do you want to replace it?" in a "Note" box with Yes and No). True when no such file
// exists or the user answered Yes. User-interface thread.
bool ConfirmReplace(const std::wstring& path, wxWindow* parent);
