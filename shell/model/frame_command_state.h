#pragma once

#include <optional>
#include <string>

#include "core/run_state.h"

// The enable and check states of the main frame's commands, computed from what the frame knows.
// Platform-free; the frame's one update handler asks it for every id it answers and applies the
// result to the menu item or toolbar button.

struct FrameCommandInputs {
  bool connected = false;       // the spectrometer connection is connected
  int lastRunCommand = 0;       // the last of Run, Pause and Single Step chosen (0: none yet)
  bool measureToolbarVisible = false;
  bool viewToolbarVisible = false;
  bool importable = true;       // the active view's data type can be read back from a file
};

// A state left empty is left to the window library (enabled, and unchanged check mark).
struct CommandUiState {
  std::optional<bool> enable;
  std::optional<bool> check;
};

// The command id of a run command (cmd::ID_RUN, ID_PAUSE, ID_SINGLE_STEP), 0 for None: the frame
// hands the run state's last command to FrameCommandState as this id.
int RunCommandId(RunCommand command);

// True for the ids the frame's command-state handler answers: 32779 to 32856 and About.
bool IsFrameUpdateCommand(int commandId);

// The state of one of those commands; ids of the range that the table does not list are disabled.
// Any other id gives an empty state.
CommandUiState FrameCommandState(int commandId, const FrameCommandInputs& inputs);

// The About item's text: the menu's own text with every "Lumvia" replaced by the application name.
std::wstring AboutMenuText(const std::wstring& menuText, const std::wstring& appName);
