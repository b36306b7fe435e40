/*
 * Splits a command's string-table prompt at its first line break into status text and tooltip;
 * with no break, both get the whole text.
 */
#include "shell/command_prompt.h"

#include "platform/base/string_table.h"
#include "shell/model/command_ids.h"

CommandPrompt CommandPromptOf(int commandId) {
  const std::wstring text = LoadResString(cmd::CommandNumberOf(commandId));
  const size_t lineBreak = text.find(L'\n');
  if (lineBreak == std::wstring::npos) return {text, text};
  return {text.substr(0, lineBreak), text.substr(lineBreak + 1)};
}
