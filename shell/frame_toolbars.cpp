#include "shell/frame_toolbars.h"

#include <initializer_list>

#include <wx/aui/auibar.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/command_prompt.h"
#include "shell/frame_menus.h"
#include "shell/lumvia_art_provider.h"
#include "shell/ui_update_mode.h"

namespace {

using namespace cmd;

struct ToolSpec {
  int commandId;  // 0: a separator
  const char* image = nullptr;
};

// 42 x 40 buttons around 32 x 30 images.
constexpr int kToolPaddingPx = 5;

wxAuiToolBar* CreateToolBar(wxWindow* parent, const std::wstring& title, std::initializer_list<ToolSpec> tools) {
  auto* bar = new wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND);
  bar->SetName(ToWx(title));
  bar->SetToolBitmapSize(CLumviaArtProvider::ToolbarImageSize());
  bar->SetToolPacking(kToolPaddingPx);
  bar->SetToolBorderPadding(kToolPaddingPx);
  for (const ToolSpec& tool : tools) {
    if (tool.commandId == 0) {
      bar->AddSeparator();
      continue;
    }
    const CommandPrompt prompt = CommandPromptOf(tool.commandId);
    const wxItemKind kind = IsCheckableCommand(tool.commandId) ? wxITEM_CHECK : wxITEM_NORMAL;
    bar->AddTool(tool.commandId, wxEmptyString, CLumviaArtProvider::Image(tool.image, wxART_TOOLBAR),
                 ToWx(prompt.tooltip), kind);
    bar->SetToolLongHelp(tool.commandId, ToWx(prompt.statusText));
  }
  bar->Realize();
  // The tools' enable and check states follow the frame's state at idle time.
  AskForUiUpdates(*bar);
  return bar;
}

constexpr ToolSpec kSeparator{0};

}  // namespace

wxAuiToolBar* CreateMeasureToolBar(wxWindow* parent) {
  return CreateToolBar(parent, LoadResString(IDS_MEASURE_TOOLBAR_TITLE),
                       {{ID_NEW_MEASUREMENT, "new_measurement"},
                        {ID_SAVE_BACKGROUND, "save_background"},
                        {ID_SAVE_REFERENCE, "save_reference"},
                        {ID_DEVICE_MANAGER, "device_manager"},
                        kSeparator,
                        {ID_PAUSE, "pause"},
                        {ID_SINGLE_STEP, "single_step"},
                        {ID_RUN, "run"}});
}

wxAuiToolBar* CreateViewToolBar(wxWindow* parent) {
  return CreateToolBar(parent, kViewToolBarTitle,
                       {{ID_IMPORT_DATA, "import_data"},
                        {ID_EXPORT_DATA, "export_data"},
                        {ID_RECORD_MANAGER, "record_manager"},
                        {ID_FILE_PRINT, "print"},
                        kSeparator,
                        {ID_RECOVER, "recover"},
                        {ID_ZOOM_X_RANGE, "zoom_x_range"},
                        {ID_ZOOM_Y_RANGE, "zoom_y_range"},
                        {ID_BEST_X_AXIS, "best_x_axis"},
                        {ID_BEST_Y_AXIS, "best_y_axis"},
                        kSeparator,
                        {ID_ZOOM_IN, "zoom_in"},
                        {ID_ZOOM_OUT, "zoom_out"},
                        {ID_SELECT_ZOOM, "select_zoom"},
                        kSeparator,
                        {ID_COORDINATE_SETTING, "coordinate_setting"},
                        {ID_ADD_TABLE_VIEW, "add_table_view"}});
}
