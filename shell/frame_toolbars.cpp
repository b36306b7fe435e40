#include "shell/frame_toolbars.h"

#include <initializer_list>
#include <memory>

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/command_prompt.h"
#include "shell/frame_menus.h"
#include "shell/lumvia_art_provider.h"
#include "shell/model/toolbar_prompt.h"
#include "shell/ui_update_mode.h"

namespace {

using namespace cmd;

struct ToolSpec {
  int commandId;  // 0: a separator
  const char* image = nullptr;
};

// 42 x 40 buttons around 32 x 30 images.
constexpr int kToolPaddingPx = 5;

// The toolbar sends no menu-highlight events: its motion shows the prompt of the button under the
// pointer in the frame's status bar, the way the frame shows a highlighted menu item's prompt, and
// the idle prompt comes back off the buttons and once a button's command has ended.
void ShowPromptsInStatusBar(wxAuiToolBar* bar, wxFrame* frame) {
  auto tracker = std::make_shared<CToolbarPromptTracker>();
  const wxWeakRef<wxFrame> owner(frame);
  const auto apply = [owner](PromptChange change, const wxString& prompt) {
    if (!owner) return;
    if (change == PromptChange::Show) owner->DoGiveHelp(prompt, true);
    if (change == PromptChange::Restore) {
      owner->DoGiveHelp(wxEmptyString, false);
      owner->SetStatusText(ToWx(LoadResString(IDS_STATUS_READY)));
    }
  };
  // A button's command runs from here, so the idle prompt follows once it has ended (its dialog
  // closed).
  bar->Bind(wxEVT_TOOL, [tracker, apply, owner](wxCommandEvent& event) {
    if (!owner) {
      event.Skip();
      return;
    }
    (void)owner->ProcessWindowEvent(event);
    apply(tracker->CommandEnded(), wxEmptyString);
  });
  bar->Bind(wxEVT_MOTION, [bar, tracker, apply](wxMouseEvent& event) {
    event.Skip();  // the toolbar highlights the button and shows its tooltip itself
    const wxAuiToolBarItem* tool = bar->FindToolByPosition(event.GetX(), event.GetY());
    if (tool && tool->GetKind() == wxITEM_SEPARATOR) tool = nullptr;
    const wxString prompt = tool ? tool->GetLongHelp() : wxString();
    apply(tracker->PointerOver(tool ? std::optional<int>(tool->GetId()) : std::nullopt, !prompt.empty()), prompt);
  });
  bar->Bind(wxEVT_LEAVE_WINDOW, [tracker, apply](wxMouseEvent& event) {
    event.Skip();  // the toolbar takes its highlight off too
    apply(tracker->PointerLeft(), wxEmptyString);
  });
}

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
  // The frame that made the bar keeps the status bar, also while the bar floats in a frame of its own.
  if (auto* frame = wxDynamicCast(parent, wxFrame)) ShowPromptsInStatusBar(bar, frame);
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
