#pragma once

#include <array>

// The fixed commands of the main frame's menus and toolbars. Each command has its number (the
// string table keeps the command's prompt under that number) and a window id that the menus,
// toolbars and event tables use: the number less a fixed offset, since the window library takes
// menu ids only below 0x7fff. shell/command_ids.h checks that the ids clear the library's own range.
namespace cmd {

inline constexpr int kCommandNumberOffset = 26000;
// The window id of a command number, and back.
consteval int Cmd(int commandNumber) { return commandNumber - kCommandNumberOffset; }
constexpr int CommandNumberOf(int commandId) { return commandId + kCommandNumberOffset; }

// Help
inline constexpr int ID_USER_MANUAL = Cmd(32779);
// No menu item; these do nothing.
inline constexpr int ID_RESERVED_32786 = Cmd(32786);
inline constexpr int ID_RESERVED_32787 = Cmd(32787);
inline constexpr int ID_RESERVED_32798 = Cmd(32798);
// Measurement
inline constexpr int ID_DEVICE_MANAGER = Cmd(32793);
// No menu item: the view openers New Measurement uses.
inline constexpr int ID_OPEN_SPECTRUM_VIEW = Cmd(32794);
inline constexpr int ID_OPEN_ABSORBANCE_VIEW = Cmd(32795);
inline constexpr int ID_OPEN_TRANSMISSIVITY_VIEW = Cmd(32796);
inline constexpr int ID_OPEN_REFLECTIVITY_VIEW = Cmd(32797);
inline constexpr int ID_RUN = Cmd(32799);
inline constexpr int ID_PAUSE = Cmd(32800);
inline constexpr int ID_SINGLE_STEP = Cmd(32801);
// File
inline constexpr int ID_IMPORT_DATA = Cmd(32803);
inline constexpr int ID_EXPORT_DATA = Cmd(32804);
// Always disabled.
inline constexpr int ID_RESERVED_32809 = Cmd(32809);
inline constexpr int ID_RESERVED_32810 = Cmd(32810);
inline constexpr int ID_RESERVED_32811 = Cmd(32811);
inline constexpr int ID_SAVE_BACKGROUND = Cmd(32815);
inline constexpr int ID_SAVE_REFERENCE = Cmd(32816);
inline constexpr int ID_RECORD_MANAGER = Cmd(32817);
// View-control toolbar
inline constexpr int ID_BEST_X_AXIS = Cmd(32832);
inline constexpr int ID_BEST_Y_AXIS = Cmd(32833);
inline constexpr int ID_ZOOM_IN = Cmd(32834);
inline constexpr int ID_ZOOM_OUT = Cmd(32835);
inline constexpr int ID_SELECT_ZOOM = Cmd(32836);
inline constexpr int ID_ADD_TABLE_VIEW = Cmd(32839);
inline constexpr int ID_COORDINATE_SETTING = Cmd(32841);
// View
inline constexpr int ID_VIEW_CONTROL_TOOLBAR = Cmd(32843);
inline constexpr int ID_RECOVER = Cmd(32844);
inline constexpr int ID_ZOOM_X_RANGE = Cmd(32845);
inline constexpr int ID_ZOOM_Y_RANGE = Cmd(32846);
// Always enabled, no menu item.
inline constexpr int ID_RESERVED_32850 = Cmd(32850);
inline constexpr int ID_VIEW_MEASURE_TOOLBAR = Cmd(32851);
inline constexpr int ID_OPTIONS = Cmd(32853);
inline constexpr int ID_NEW_MEASUREMENT = Cmd(32856);
inline constexpr int ID_WAVELENGTH_CALIBRATE_INFO = Cmd(32857);
// View, X-Axis Unit submenu (32861 and 32865 have no unit and do nothing).
inline constexpr int ID_XUNIT_NM = Cmd(32859);
inline constexpr int ID_XUNIT_UM = Cmd(32860);
inline constexpr int ID_XUNIT_RESERVED_32861 = Cmd(32861);
inline constexpr int ID_XUNIT_RAMAN_SHIFT = Cmd(32862);
inline constexpr int ID_XUNIT_WAVENUMBER = Cmd(32863);
inline constexpr int ID_XUNIT_FREQUENCY = Cmd(32864);
inline constexpr int ID_XUNIT_RESERVED_32865 = Cmd(32865);
inline constexpr int ID_XUNIT_PIXEL = Cmd(32866);
inline constexpr int ID_X_AXIS_INVERTED = Cmd(32867);
// File and Help commands with the numbers of the program's framework.
inline constexpr int ID_FILE_PRINT = Cmd(57607);
// The views' print commands: printing without the settings dialog, and the print preview.
inline constexpr int ID_FILE_PRINT_DIRECT = Cmd(57608);
inline constexpr int ID_FILE_PRINT_PREVIEW = Cmd(57609);
inline constexpr int ID_APP_ABOUT = Cmd(57664);
inline constexpr int ID_APP_EXIT = Cmd(57665);

// The application looks (visual styles) 205 to 219 are stored as their own numbers; their
// commands carry the number above this base so they stay out of the window library's ids.
inline constexpr int kAppLookCommandBase = 6000;
inline constexpr int kAppLookFirst = 205;
inline constexpr int kAppLookLast = 219;
inline constexpr int ID_APPLOOK_FIRST = kAppLookCommandBase + kAppLookFirst;
inline constexpr int ID_APPLOOK_LAST = kAppLookCommandBase + kAppLookLast;

// The range of ids that the frame's one command-state handler answers (plus ID_APP_ABOUT).
inline constexpr int kFrameUpdateFirst = ID_USER_MANUAL;
inline constexpr int kFrameUpdateLast = ID_NEW_MEASUREMENT;

inline constexpr std::array kAllCommandIds = {
    ID_USER_MANUAL, ID_RESERVED_32786, ID_RESERVED_32787, ID_RESERVED_32798, ID_DEVICE_MANAGER,
    ID_OPEN_SPECTRUM_VIEW, ID_OPEN_ABSORBANCE_VIEW, ID_OPEN_TRANSMISSIVITY_VIEW, ID_OPEN_REFLECTIVITY_VIEW, ID_RUN,
    ID_PAUSE, ID_SINGLE_STEP, ID_IMPORT_DATA, ID_EXPORT_DATA, ID_RESERVED_32809, ID_RESERVED_32810,
    ID_RESERVED_32811, ID_SAVE_BACKGROUND, ID_SAVE_REFERENCE, ID_RECORD_MANAGER, ID_BEST_X_AXIS, ID_BEST_Y_AXIS,
    ID_ZOOM_IN, ID_ZOOM_OUT, ID_SELECT_ZOOM, ID_ADD_TABLE_VIEW, ID_COORDINATE_SETTING, ID_VIEW_CONTROL_TOOLBAR,
    ID_RECOVER, ID_ZOOM_X_RANGE, ID_ZOOM_Y_RANGE, ID_RESERVED_32850, ID_VIEW_MEASURE_TOOLBAR, ID_OPTIONS,
    ID_NEW_MEASUREMENT, ID_WAVELENGTH_CALIBRATE_INFO, ID_XUNIT_NM, ID_XUNIT_UM, ID_XUNIT_RESERVED_32861,
    ID_XUNIT_RAMAN_SHIFT, ID_XUNIT_WAVENUMBER, ID_XUNIT_FREQUENCY, ID_XUNIT_RESERVED_32865, ID_XUNIT_PIXEL,
    ID_X_AXIS_INVERTED, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_APP_ABOUT, ID_APP_EXIT, ID_APPLOOK_FIRST, ID_APPLOOK_LAST};

}  // namespace cmd
