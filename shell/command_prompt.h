#pragma once

#include <string>

// The prompt of a command from the string table (under the command's number): the text shown in the
// status bar while the item is highlighted, a line break, then the tooltip. A prompt without a
// tooltip part serves as both.
struct CommandPrompt {
  std::wstring statusText;
  std::wstring tooltip;
};

// `commandId` is the command's window id (shell/model/command_ids.h).
CommandPrompt CommandPromptOf(int commandId);
