#pragma once

#include <functional>

#include <wx/string.h>

// Hands a file to the desktop's default application for its type, without waiting: the desktop's
// opener (xdg-open on the PATH) runs as a process of its own, and the user-interface thread hears
// how it ended. Window tests put an opener of their own in place of the desktop's
// (SetDesktopOpener) and put the previous one back afterwards.

// Told once, on the user-interface thread, whether the file was handed over: true when the
// opener ended with status 0; false when it could not be started, ended with another status or
// was killed by someone else. Never told when the opener was not started because one still runs,
// or was ended by EndDesktopOpener.
using DesktopOpenDone = std::function<void(bool opened)>;
using DesktopOpener = std::function<void(const wxString& file, DesktopOpenDone done)>;

// Opens the file with the opener in place (the desktop's own unless a test replaced it). `done`
// may run before this returns (an opener that cannot be started) or later, from the event loop.
void OpenWithDesktop(const wxString& file, DesktopOpenDone done);

// The desktop's own opener: starts xdg-open with the file and watches it to its end. While the
// opener of an earlier call still runs, nothing is started (the earlier one is still at work).
void OpenWithDesktopOpener(const wxString& file, DesktopOpenDone done);

// Ends the desktop's opener that still runs, if any (the program ends, and an opener that hangs
// must not outlive it); its `done` is not told. What the opener started stays.
void EndDesktopOpener();

// Puts `opener` in place (an empty one restores the desktop's) and returns the one it replaces.
DesktopOpener SetDesktopOpener(DesktopOpener opener);
