#pragma once

// How a run of Kivra ended, and the program's exit code for it.
enum class KivraResult {
  Running,            // not ended yet
  Success,            // the listing was read; device.ini names a device when one needs a driver
  ToolMissing,        // there is no tool in the program folder
  ToolNotStarted,     // the tool is there but could not be started
  ToolFailed,         // the tool ended with a non-zero exit status
  ToolKilled,         // the tool was ended by a signal
  ToolTimedOut,       // the tool did not end in time and was stopped
  ListingNotCreated,  // the data folder or the listing file could not be created
  NoListing,          // no listing could be read in any pass
  ResultNotWritten,   // device.ini could not be written (or an old one not deleted)
  Cancelled,          // the user closed the dialog first
};

// 0 success, 1 tool missing, 2 tool failed (not started, non-zero exit, signal, time-out),
// 3 no listing, 4 device.ini not written, 5 cancelled.
int ExitCodeOf(KivraResult result);
