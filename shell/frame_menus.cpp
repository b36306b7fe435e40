/*
 * Builds the main frame's menu bar from tables of MenuItemSpec. AddItems turns each entry into a
 * separator or into a menu item. Each item's text comes from the string table and its status-bar
 * help from the command's prompt. Its kind comes from IsCheckableCommand, and its optional image
 * comes from the art provider. CreateFrameMenuBar fills five menus this way, nests the x-axis unit
 * menu inside View and appends the five menus to a new bar, which it returns.
 */
#include "shell/frame_menus.h"

#include <wx/menu.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/command_prompt.h"
#include "shell/lumvia_art_provider.h"

namespace {

using namespace cmd;

struct MenuItemSpec {
  int commandId;
  int textId;               // 0: a separator
  const char* image = nullptr;  // the toolbar image, shown small
};

void AddItems(wxMenu* menu, std::initializer_list<MenuItemSpec> items) {
  for (const MenuItemSpec& spec : items) {
    // A textId of 0 marks a separator, whatever the commandId; kSeparator is {0, 0}.
    if (spec.textId == 0) {
      menu->AppendSeparator();
      continue;
    }
    // The toolbar builder asks the same function, so a command is a check item in the menu exactly
    // when its button is a check tool.
    const wxItemKind kind = IsCheckableCommand(spec.commandId) ? wxITEM_CHECK : wxITEM_NORMAL;
    auto* item = new wxMenuItem(menu, spec.commandId, ToWx(LoadResString(spec.textId)),
                                ToWx(CommandPromptOf(spec.commandId).statusText), kind);
    // GTK draws no image beside a check item, so only plain items get one.
    if (spec.image && kind == wxITEM_NORMAL) item->SetBitmap(CLumviaArtProvider::Image(spec.image, wxART_MENU));
    menu->Append(item);
  }
}

// The image defaults to nullptr, so a separator carries none.
constexpr MenuItemSpec kSeparator{0, 0};

}  // namespace

// Five commands are checkable: run, pause, single step and the two toolbar toggles; every other id
// gives a normal item.
bool IsCheckableCommand(int id) {
  return id == ID_RUN || id == ID_PAUSE || id == ID_SINGLE_STEP || id == ID_VIEW_MEASURE_TOOLBAR ||
         id == ID_VIEW_CONTROL_TOOLBAR;
}

wxMenuBar* CreateFrameMenuBar() {
  auto* file = new wxMenu;
  AddItems(file, {{ID_IMPORT_DATA, IDS_MENU_IMPORT_DATA, "import_data"},
                  {ID_EXPORT_DATA, IDS_MENU_EXPORT_DATA, "export_data"},
                  {ID_RECORD_MANAGER, IDS_MENU_RECORD_MANAGER, "record_manager"},
                  kSeparator,
                  {ID_FILE_PRINT, IDS_MENU_PRINT, "print"},
                  kSeparator,
                  {ID_APP_EXIT, IDS_MENU_EXIT}});

  auto* measurement = new wxMenu;
  AddItems(measurement, {{ID_NEW_MEASUREMENT, IDS_MENU_NEW_MEASUREMENT, "new_measurement"},
                         {ID_SAVE_BACKGROUND, IDS_MENU_SAVE_BACKGROUND, "save_background"},
                         {ID_SAVE_REFERENCE, IDS_MENU_SAVE_REFERENCE, "save_reference"},
                         kSeparator,
                         {ID_DEVICE_MANAGER, IDS_MENU_DEVICE_MANAGER, "device_manager"},
                         {ID_WAVELENGTH_CALIBRATE_INFO, IDS_MENU_WAVELENGTH_CALIBRATE_INFO},
                         kSeparator,
                         {ID_RUN, IDS_MENU_RUN, "run"},
                         {ID_PAUSE, IDS_MENU_PAUSE, "pause"},
                         {ID_SINGLE_STEP, IDS_MENU_SINGLE_STEP, "single_step"}});

  auto* units = new wxMenu;
  AddItems(units, {{ID_XUNIT_NM, IDS_XUNIT_NM},
                   {ID_XUNIT_UM, IDS_XUNIT_UM},
                   {ID_XUNIT_PIXEL, IDS_XUNIT_PIXEL},
                   {ID_XUNIT_RAMAN_SHIFT, IDS_XUNIT_RAMAN_SHIFT},
                   {ID_XUNIT_WAVENUMBER, IDS_XUNIT_WAVENUMBER},
                   {ID_XUNIT_FREQUENCY, IDS_XUNIT_FREQUENCY}});
  auto* view = new wxMenu;
  AddItems(view, {{ID_VIEW_MEASURE_TOOLBAR, IDS_MENU_MEASURE_TOOLBAR},
                  {ID_VIEW_CONTROL_TOOLBAR, IDS_MENU_VIEW_CONTROL_TOOLBAR},
                  kSeparator});
  // AddItems runs on View twice, around the units submenu, so View reads: the toolbar toggles, a
  // separator, the units submenu, then the inverted-axis item.
  view->AppendSubMenu(units, ToWx(LoadResString(IDS_MENU_X_AXIS_UNIT)));
  AddItems(view, {{ID_X_AXIS_INVERTED, IDS_MENU_X_AXIS_INVERTED}});

  // The menu bar takes only menus, so the Options command sits in a menu of its own.
  auto* option = new wxMenu;
  AddItems(option, {{ID_OPTIONS, IDS_MENU_OPTIONS}});

  auto* help = new wxMenu;
  AddItems(help, {{ID_USER_MANUAL, IDS_MENU_USER_MANUAL}, kSeparator, {ID_APP_ABOUT, IDS_MENU_ABOUT}});

  // The menus are appended in the order File, Measurement, View, Option, Help; once appended, the
  // bar holds them.
  auto* bar = new wxMenuBar;
  bar->Append(file, ToWx(LoadResString(IDS_MENU_FILE)));
  bar->Append(measurement, ToWx(LoadResString(IDS_MENU_MEASUREMENT)));
  bar->Append(view, ToWx(LoadResString(IDS_MENU_VIEW)));
  bar->Append(option, ToWx(LoadResString(IDS_MENU_OPTION)));
  bar->Append(help, ToWx(LoadResString(IDS_MENU_HELP)));
  return bar;
}
