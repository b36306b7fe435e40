/*
 * Tests FrameCommandState, which decides for each menu command id an optional enable and an
 * optional check from FrameCommandInputs. Those inputs are the connection, the last run command,
 * the visibility of both toolbars and whether the data type can be imported. An unset optional
 * means the state decides nothing for that command. The helpers tested alongside are
 * IsImportableDataType, RunCommandId, IsFrameUpdateCommand and AboutMenuText.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/spectrum_data_type.h"
#include "shell/model/command_ids.h"
#include "shell/model/frame_command_state.h"

namespace {

using namespace cmd;

// The commands that need a connected spectrometer.
const std::vector<int> kConnectedOnly = {ID_NEW_MEASUREMENT, ID_IMPORT_DATA,     ID_EXPORT_DATA, ID_SAVE_BACKGROUND,
                                         ID_SAVE_REFERENCE,  ID_RECORD_MANAGER,  ID_RUN,         ID_PAUSE,
                                         ID_SINGLE_STEP,     ID_OPEN_ABSORBANCE_VIEW, ID_OPEN_TRANSMISSIVITY_VIEW,
                                         ID_OPEN_REFLECTIVITY_VIEW};
// The zoom, axis and view commands and the other commands that are always enabled.
const std::vector<int> kAlwaysEnabled = {ID_USER_MANUAL,      ID_RESERVED_32786, ID_BEST_X_AXIS,      ID_BEST_Y_AXIS,
                                         ID_ZOOM_IN,          ID_ZOOM_OUT,       ID_SELECT_ZOOM,      ID_ADD_TABLE_VIEW,
                                         ID_COORDINATE_SETTING, ID_RECOVER,      ID_ZOOM_X_RANGE,     ID_ZOOM_Y_RANGE,
                                         ID_RESERVED_32850,   ID_OPTIONS,        ID_APP_ABOUT,        ID_DEVICE_MANAGER,
                                         ID_OPEN_SPECTRUM_VIEW, ID_VIEW_MEASURE_TOOLBAR};

}  // namespace

TEST(FrameCommandState, EnableFollowsTheConnectionAndCheckTheLastRunCommand) {
  struct Case {
    const char* name;
    bool connected;
    int lastRunCommand;
  };
  const Case cases[] = {{"disconnected at start", false, 0},   {"connected at start", true, 0},
                        {"connected after Run", true, ID_RUN}, {"connected after Pause", true, ID_PAUSE},
                        {"connected after Single Step", true, ID_SINGLE_STEP},
                        {"disconnected after Pause", false, ID_PAUSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fields are connected, last run command, measure toolbar visible and view toolbar
    // visible. Importable keeps its default, and these expectations need that default to leave
    // Import enabled.
    const FrameCommandInputs in{c.connected, c.lastRunCommand, true, true};
    for (const int id : kConnectedOnly) {
      SCOPED_TRACE(id);
      const CommandUiState s = FrameCommandState(id, in);
      EXPECT_EQ(s.enable, c.connected);
      // Only the command whose id equals lastRunCommand is checked; a value of 0 checks none of
      // them.
      EXPECT_EQ(s.check, id == c.lastRunCommand);
    }
    for (const int id : kAlwaysEnabled) {
      SCOPED_TRACE(id);
      EXPECT_EQ(FrameCommandState(id, in).enable, true);
    }
    // Device Manager carries the run-command check rule too, which never matches its id.
    EXPECT_EQ(FrameCommandState(ID_DEVICE_MANAGER, in).check, false);
  }
}

TEST(FrameCommandState, ImportNeedsATypeThatCanBeReadBack) {
  for (const bool connected : {false, true}) {
    FrameCommandInputs in{connected, 0, true, true};
    // With importable false, Import is disabled even while connected, but Export still follows the
    // connection.
    in.importable = false;
    EXPECT_EQ(FrameCommandState(ID_IMPORT_DATA, in).enable, false);
    EXPECT_EQ(FrameCommandState(ID_EXPORT_DATA, in).enable, connected);
  }
  struct Case {
    SpectrumDataType type;
    bool importable;
  };
  const Case cases[] = {{SpectrumDataType::Spectrum, true},   {SpectrumDataType::Reflectivity, true},
                        {SpectrumDataType::WhiteBoard, true}, {SpectrumDataType::Raman, true},
                        {SpectrumDataType::Concentration, true}, {SpectrumDataType::Color, false},
                        {SpectrumDataType::Power, false}};
  // The type is passed as its index. Color and Power are the listed types that cannot be read
  // back.
  for (const Case& c : cases) EXPECT_EQ(IsImportableDataType(ToIndex(c.type)), c.importable) << ToIndex(c.type);
  // Index 13 is refused as well.
  EXPECT_FALSE(IsImportableDataType(13));
}

TEST(FrameCommandState, RunCommandsMapToTheirMenuIds) {
  struct Case {
    RunCommand command;
    int id;
  };
  const Case cases[] = {{RunCommand::None, 0},
                        {RunCommand::Run, ID_RUN},
                        {RunCommand::Pause, ID_PAUSE},
                        {RunCommand::SingleStep, ID_SINGLE_STEP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // None maps to 0, which equals no command id, so no run command gets checked.
    EXPECT_EQ(RunCommandId(c.command), c.id);
  }
}

TEST(FrameCommandState, ToolbarItemsAreCheckedWhileTheirToolbarIsVisible) {
  for (const bool measure : {false, true}) {
    for (const bool view : {false, true}) {
      const FrameCommandInputs in{false, 0, measure, view};
      EXPECT_EQ(FrameCommandState(ID_VIEW_MEASURE_TOOLBAR, in).check, measure);
      EXPECT_EQ(FrameCommandState(ID_VIEW_MEASURE_TOOLBAR, in).enable, true);
      EXPECT_EQ(FrameCommandState(ID_VIEW_CONTROL_TOOLBAR, in).check, view);
      // The control toolbar item gets only a check; its enable is left undecided.
      EXPECT_FALSE(FrameCommandState(ID_VIEW_CONTROL_TOOLBAR, in).enable.has_value());
    }
  }
}

TEST(FrameCommandState, UnlistedIdsOfTheRangeAreDisabledAndOthersLeftAlone) {
  const FrameCommandInputs in{true, ID_RUN, true, true};
  // Reserved or unlisted ids that lie inside the frame's command range are disabled, even while
  // connected.
  for (const int id : {ID_RESERVED_32798, ID_RESERVED_32809, ID_RESERVED_32810, ID_RESERVED_32811, Cmd(32780),
                       Cmd(32802), Cmd(32820), Cmd(32852), Cmd(32855)}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(FrameCommandState(id, in).enable, false);
  }
  const CommandUiState always = FrameCommandState(ID_RESERVED_32787, in);
  // This reserved id is always checked, while its enable stays undecided.
  EXPECT_FALSE(always.enable.has_value());
  EXPECT_EQ(always.check, true);
  // Outside the range (the wavelength-calibration and X-axis commands, Print) nothing is decided.
  for (const int id : {ID_WAVELENGTH_CALIBRATE_INFO, ID_XUNIT_NM, ID_X_AXIS_INVERTED, ID_FILE_PRINT, Cmd(32778), 32779}) {
    SCOPED_TRACE(id);
    // These ids fall outside the range, so both optionals stay empty.
    EXPECT_FALSE(IsFrameUpdateCommand(id));
    const CommandUiState s = FrameCommandState(id, in);
    EXPECT_FALSE(s.enable.has_value());
    EXPECT_FALSE(s.check.has_value());
  }
}

TEST(FrameCommandState, AboutTextNamesTheApplication) {
  // Every occurrence of "Lumvia" in the menu text is replaced by the application name. Text
  // without it comes back as it was.
  EXPECT_EQ(AboutMenuText(L"About Lumvia(&A)...", L"Spectra Lab"), L"About Spectra Lab(&A)...");
  EXPECT_EQ(AboutMenuText(L"关于 Lumvia(&A)...", L"Lumvia"), L"关于 Lumvia(&A)...");
  EXPECT_EQ(AboutMenuText(L"Lumvia and Lumvia", L"X"), L"X and X");
  EXPECT_EQ(AboutMenuText(L"About(&A)...", L"X"), L"About(&A)...");
  // A name that contains the program name is not replaced again.
  EXPECT_EQ(AboutMenuText(L"About Lumvia", L"Lumvia Pro"), L"About Lumvia Pro");
}
