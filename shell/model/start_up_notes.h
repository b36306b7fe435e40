#pragma once

#include <optional>
#include <string>
#include <system_error>

// What keeps a session from working as usual, found at start-up before any window exists, and
// the one text that tells the user of it.
struct StartUpProblems {
  std::wstring appName;  // the name in use
  std::optional<std::wstring> refusedAppName;
  std::wstring dataDir;
  std::error_code dataFolderError;           // why the data folder cannot be written
  std::optional<std::error_code> lockError;  // why the single-instance lock could not be made
};

// The notes, one paragraph each (application name, data folder, lock), separated by a blank
// line; empty when there is nothing to tell.
std::wstring StartUpNotesText(const StartUpProblems& problems);
