/*
 * Maps main-frame command ids to enable and check states from the frame's inputs, and rewrites the
 * About item's text. FrameCommandState first returns an empty state for ids outside the update
 * range. It then tests its groups in order and returns at the first match. The run commands' check
 * mark comes from comparing the id with lastRunCommand, which RunCommandId produces.
 */
#include "shell/model/frame_command_state.h"

#include <initializer_list>
#include <string_view>

#include "shell/model/command_ids.h"

namespace {

bool IsOneOf(int id, std::initializer_list<int> ids) {
  for (const int i : ids)
    if (i == id) return true;
  return false;
}

}  // namespace

int RunCommandId(RunCommand command) {
  switch (command) {
    case RunCommand::Run:
      return cmd::ID_RUN;
    case RunCommand::Pause:
      return cmd::ID_PAUSE;
    case RunCommand::SingleStep:
      return cmd::ID_SINGLE_STEP;
    case RunCommand::None:
      break;
  }
  // None falls through to 0, which FrameCommandInputs treats as no run command chosen yet.
  return 0;
}

bool IsFrameUpdateCommand(int id) {
  return (id >= cmd::kFrameUpdateFirst && id <= cmd::kFrameUpdateLast) || id == cmd::ID_APP_ABOUT;
}

CommandUiState FrameCommandState(int id, const FrameCommandInputs& in) {
  using namespace cmd;
  if (!IsFrameUpdateCommand(id)) return {};
  // True only for the one id equal to lastRunCommand, so among Run, Pause and Single Step only the
  // last one chosen is checked.
  const bool isLast = id == in.lastRunCommand;

  if (IsOneOf(id, {ID_USER_MANUAL, ID_RESERVED_32786, ID_BEST_X_AXIS, ID_BEST_Y_AXIS, ID_ZOOM_IN, ID_ZOOM_OUT,
                   ID_SELECT_ZOOM, ID_ADD_TABLE_VIEW, ID_COORDINATE_SETTING, ID_RECOVER, ID_ZOOM_X_RANGE,
                   ID_ZOOM_Y_RANGE, ID_RESERVED_32850, ID_OPTIONS, ID_APP_ABOUT}))
    return {true, std::nullopt};
  if (id == ID_RESERVED_32787) return {std::nullopt, true};
  if (IsOneOf(id, {ID_DEVICE_MANAGER, ID_OPEN_SPECTRUM_VIEW})) return {true, isLast};
  if (id == ID_IMPORT_DATA) return {in.connected && in.importable, isLast};
  if (IsOneOf(id, {ID_OPEN_ABSORBANCE_VIEW, ID_OPEN_TRANSMISSIVITY_VIEW, ID_OPEN_REFLECTIVITY_VIEW, ID_EXPORT_DATA, ID_SAVE_BACKGROUND, ID_SAVE_REFERENCE, ID_RECORD_MANAGER, ID_NEW_MEASUREMENT,
                   ID_RUN, ID_PAUSE, ID_SINGLE_STEP}))
    return {in.connected, isLast};
  if (id == ID_VIEW_CONTROL_TOOLBAR) return {std::nullopt, in.viewToolbarVisible};
  if (id == ID_VIEW_MEASURE_TOOLBAR) return {true, in.measureToolbarVisible};
  // 32798, 32809 to 32811 and every id of the range the table does not name.
  return {false, std::nullopt};
}

std::wstring AboutMenuText(const std::wstring& menuText, const std::wstring& appName) {
  static constexpr std::wstring_view kProgramName = L"Lumvia";
  std::wstring text;
  size_t from = 0;
  // Each search resumes after the replaced match, so an application name that contains the program
  // name is not replaced again. Text between matches is copied unchanged.
  for (size_t at; (at = menuText.find(kProgramName, from)) != std::wstring::npos; from = at + kProgramName.size()) {
    text.append(menuText, from, at - from);
    text += appName;
  }
  text.append(menuText, from, std::wstring::npos);
  return text;
}
