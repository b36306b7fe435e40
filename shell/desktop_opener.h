#pragma once

#include <functional>

#include <wx/string.h>

// Hands a file to the desktop's default application for its type. Window tests put a recording
// opener in place of the desktop's (SetDesktopOpener) and put the previous one back afterwards.

using DesktopOpener = std::function<bool(const wxString& file)>;

// Opens the file with the opener in place (the desktop's own unless a test replaced it); false
// when it could not be handed over.
bool OpenWithDesktop(const wxString& file);

// Puts `opener` in place (an empty one restores the desktop's) and returns the one it replaces.
DesktopOpener SetDesktopOpener(DesktopOpener opener);
