/*
 * Exercises the sheet's CSaveBkPage pages (background, standard lamp, white board, calibration
 * result, calibration file) plus the reference page and the concentration curve page, each run
 * modally in a CPropSheet against the fixture's fake host and simulated spectrometer. Scans are
 * taken with TakeScan naming a simulator scene, and results are checked in the host's spectrum
 * store, its log, the files written under the temporary folder and the sheet's buttons. Modal
 * dialogs a click opens are answered with wxTEST_DIALOG, so a missing or an extra dialog fails the
 * test. Bad input files are written by the tests themselves and must be refused with a note,
 * leaving the earlier tables, calibration and files as they were.
 */
#include "wizards/save_bk_page.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "core/irradiance_calibration.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/wizards/page_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/cursor_spin.h"
#include "wizards/concentration_wizard.h"
#include "wizards/file_info_dlg.h"
#include "wizards/prop_sheet.h"

namespace {

using namespace std::chrono_literals;

class SaveBkPageTest : public PageTestBase {
 protected:
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary mode, so CR LF line ends come back as written; a file that
    // cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SaveBkPageTest, StoresTheDarkSpectrumAsBackgroundAndWritesItIntoTheRecordFolder) {
  // The scene is set dark before the page opens, and scanned again right before Save.
  TakeScan("dark");
  CPropSheet sheet(m_host, L"Raman");
  // The background page is a member of the sheet, so it lives and dies with it.
  CSaveBkPage& page = sheet.m_pageBackground;
  // Shows the integration time, average and boxcar controls; the absorbance test leaves this at
  // its default and finds them hidden.
  page.m_bShowAcqControls = true;
  sheet.AddPage(page);
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_EQ(Shown(sheet), kBack) << "nothing stored yet";
        EXPECT_TRUE(page.Controls().AverageEdit()->IsShown());
        EXPECT_EQ(page.Controls().TimeEdit()->GetValue(), "4");
        // The preview's tick count must rise by two within ten seconds, which shows a timer
        // driving it while the page is active.
        const int ticks = page.Preview().GetTickCount();
        EXPECT_TRUE(RunEventLoopUntil([&] { return page.Preview().GetTickCount() >= ticks + 2; }, 10s))
            << "the preview refreshes while the page is shown";
        TakeScan("dark");
        ClickButton(page.GetWindow(), CSaveBkPage::kSaveId);
        // Saving is this single page's step, so Finish turns on.
        EXPECT_EQ(Shown(sheet), kFinish);
        RunEventLoopFor(150ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("background_page_dark.png")));
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_FALSE(page.Preview().IsTimerRunning()) << "finishing on the page stops its preview";

  const CSpectrumStore& store = m_host.m_store;
  ASSERT_TRUE(store.m_bBackgroundSaved);
  // The dark scene: about 1000 counts of offset and a little dark current, away from the two hot
  // pixels.
  double sum = 0.0;
  // Average of 300 pixels, 100 to 399, expected within 20 counts of 1000.
  for (int i = 100; i < 400; ++i) sum += store.m_background.m_pY[static_cast<size_t>(i)];
  EXPECT_NEAR(sum / 300.0, 1000.0, 20.0);
  const std::string bk = ReadText(m_dir / "Record" / "BK.txt");
  // The background file is written with tab-separated columns.
  EXPECT_NE(bk.find("\t"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "Record" / "NetREF.txt")) << "no reference: no net reference";
}

TEST_F(SaveBkPageTest, SaveWithAReferenceAlsoWritesTheNetReferenceAndSaveAsWritesTheBackground) {
  TakeScan("lamp");
  // A stored reference makes Save also write NetREF.txt beside BK.txt.
  ASSERT_TRUE(m_host.m_store.SaveReference());
  TakeScan("dark");
  CPropSheet sheet(m_host, L"Absorbance");
  CSaveBkPage& page = sheet.m_pageBackground;
  sheet.AddPage(page);
  const std::wstring saveAs = (m_dir / "mine").wstring();
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_FALSE(page.Controls().AverageEdit()->IsShown()) << "the absorbance wizard hides the controls";
        ClickButton(page.GetWindow(), CSaveBkPage::kSaveId);
        // Save as is answered with "mine" and no extension; the file appears as mine.txt.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kSaveAsId), ExpectFileDialog(saveAs));
        ClickButton(&sheet, wxID_CANCEL);
      });
  EXPECT_TRUE(std::filesystem::exists(m_dir / "Record" / "BK.txt"));
  EXPECT_TRUE(std::filesystem::exists(m_dir / "Record" / "NetREF.txt"));
  ASSERT_TRUE(std::filesystem::exists(m_dir / "mine.txt")) << "a name without a dot gets .txt";
  SpectrumSlot written;
  ASSERT_TRUE(m_host.m_store.ReadSpectrumFile((m_dir / "mine.txt").wstring(), written).IsOk());
  EXPECT_NEAR(written.m_pY[200], m_host.m_store.m_background.m_pY[200], 0.05)
      << "Save as writes the background, not the net reference the save buffer held";
}

TEST_F(SaveBkPageTest, ARefusedIntegrationTimeKeepsTheOldValueShownAndRecorded) {
  CPropSheet sheet(m_host, L"Power");
  CSaveBkPage& page = sheet.m_pageBackground;
  page.m_bShowAcqControls = true;
  sheet.AddPage(page);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxTextCtrl* time = page.Controls().TimeEdit();
        // Enters 6 in the time box; it reaches the device as 6000, the unit the log line below
        // calls us.
        PressEnter(time, L"6");
        EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), 6000);
        // Makes the next simulated SPConfig call fail once, so the 9 that follows is refused with
        // a message box, and the box, the settings and the device all keep 6000.
        ASSERT_EQ(SPSimFailNext("SPConfig", 1), 1);
        wxTEST_DIALOG(PressEnter(time, L"9"), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("refused"));
        EXPECT_EQ(time->GetValue(), "6");
        EXPECT_EQ(m_host.m_settings.nIntegrationTime, 6000);
        EXPECT_EQ(m_host.m_connection.GetIntegrationTime(), 6000);
        // 0 is outside the average range: a message appears and the box falls back to 1.
        wxTEST_DIALOG(PressEnter(page.Controls().AverageEdit(), L"0"),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("average range"));
        EXPECT_EQ(page.Controls().AverageEdit()->GetValue(), "1");
        // One step up on the boxcar spin shows 2 and sets boxcar 2 on the device.
        page.Controls().BoxcarSpin()->SendStep(true);
        EXPECT_EQ(page.Controls().BoxcarEdit()->GetValue(), "2");
        EXPECT_EQ(m_host.m_connection.GetBoxcar(), 2);
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("background_page_controls.png")));
        ClickButton(&sheet, wxID_CANCEL);
      });
  // The refusal is logged with a -1 prefix, naming the refused and the kept time in us.
  EXPECT_EQ(m_host.m_log.lines.back(), L"-1 The spectrometer refused integration time 9000 us; it keeps 6000 us.");
}

TEST_F(SaveBkPageTest, LoadFileMarksTheStepDoneOnlyWhenTheImportWasConfirmed) {
  CPropSheet sheet(m_host, L"Transmissivity");
  CSaveBkPage& page = sheet.m_pageBackground;
  sheet.AddPage(page);
  const std::wstring file = (m_dir / "any.txt").wstring();
  std::ofstream(m_dir / "any.txt") << "400\t1000\n";  // the open dialog picks existing files only
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        // The file dialog picks the file and CFileInfoDlg asks to confirm it; Cancel there leaves
        // the step undone and only Back enabled.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kLoadFileId), ExpectFileDialog(file),
                      ExpectAnswer<CFileInfoDlg>(wxID_CANCEL));
        EXPECT_FALSE(page.m_bStored);
        EXPECT_EQ(Shown(sheet), kBack);
        // Confirming marks m_bStored and turns Finish on.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kLoadFileId), ExpectFileDialog(file),
                      ExpectAnswer<CFileInfoDlg>(wxID_OK));
        EXPECT_TRUE(page.m_bStored);
        EXPECT_EQ(Shown(sheet), kFinish);
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kLoadFileId), ExpectFileDialog(file),
                      ExpectAnswer<CFileInfoDlg>(wxID_CANCEL));
        EXPECT_TRUE(page.m_bStored) << "a cancelled second import leaves the step done";
        ClickButton(&sheet, wxID_CANCEL);
      });
}

TEST_F(SaveBkPageTest, CalibratesAgainstTheShippedLampFileAndMeasuresTheEmitterScene) {
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("lamp");
  ASSERT_TRUE(m_host.m_store.SaveReference());
  CPropSheet sheet(m_host, L"Absolute Irradiance Calibrate");
  sheet.AddPage(sheet.m_pageStandardLamp);
  sheet.AddPage(sheet.m_pageCalResult);
  const std::filesystem::path lamp = ProgramFile("sim/sim_lamp.lmp");
  // The shipped simulator lamp file must be present next to the program.
  ASSERT_TRUE(std::filesystem::exists(lamp));
  const std::wstring result = (m_dir / "lamp-result").wstring();
  // A run state other than the default, checked after the run to be the same.
  m_host.m_runState = RunState::SingleStep;
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_EQ(Shown(sheet), kBack);
        wxTEST_DIALOG(ClickButton(sheet.m_pageStandardLamp.GetWindow(), CSaveBkPage::kBrowseId),
                      ExpectFileDialog(lamp.wstring()));
        EXPECT_EQ(Shown(sheet), kNext);
        // The sheet caption follows the active page's file title, which may need the event loop to
        // run, hence the wait of up to 2 s.
        EXPECT_TRUE(RunEventLoopUntil([&] { return sheet.GetTitle() == "Select standard lamp file"; }, 2s))
            << "the caption takes the page's file title";
        ClickButton(&sheet, CPropSheet::kNextId);
        // The result file is named without an extension; the .cal file checked after the run shows
        // it is added.
        wxTEST_DIALOG(ClickButton(sheet.m_pageCalResult.GetWindow(), CSaveBkPage::kBrowseId), ExpectFileDialog(result));
        EXPECT_EQ(Shown(sheet), kFinish);
        EXPECT_TRUE(RunEventLoopUntil([&] { return sheet.GetTitle() == "Store calibrate result to file"; }, 2s));
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("calibration_result_page.png")));
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_EQ(m_host.m_runState, RunState::SingleStep) << "the run state returns to what it was";
  EXPECT_TRUE(std::filesystem::exists(m_dir / "lamp-result.cal"));
  // The last header written was of the calibration-result type.
  EXPECT_EQ(m_host.m_headerTypes.back(), SpectrumDataType::CalibrationResult);
  // The import is also recorded in the config file under an [ImportFile] section.
  EXPECT_NE(ReadText(m_dir / "config.ini").find("[ImportFile]"), std::string::npos);

  // The calibration measures the emitter scene's known irradiance.
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("emitter");
  // A separate calibration object over the same store and log, used only to measure.
  CIrradianceCalibration calibration(m_host.m_store, m_host.m_log);
  ASSERT_TRUE(calibration.ComputeBandwidth());
  std::vector<double> wave(MAX_SPECTRUM_POINTS), value(MAX_SPECTRUM_POINTS);
  int count = 0;
  ASSERT_TRUE(m_host.m_setupCalibration) << "the views of the set-up get no calibration";
  // Applies the set-up's calibration to the emitter scan against the background, filling wave and
  // value with count points.
  ASSERT_TRUE(calibration.ComputeAbsoluteIrradiance(*m_host.m_setupCalibration, m_host.m_store.m_background,
                                                    m_host.m_connection.GetIntegrationTime(), wave.data(), value.data(),
                                                    count));
  for (const double nm : {450.0, 565.0, 700.0}) {
    // Moves to the first point at or above nm, stopping at the last point; e.g. for 565 nm it
    // stops at the first device wavelength not below 565.
    size_t i = 0;
    while (i + 1 < static_cast<size_t>(count) && wave[i] < nm) ++i;
    double truth = 0.0;
    ASSERT_EQ(SPSimSceneIrradiance("emitter", wave[i], &truth), 1);
    // Allowed error: 3% of the simulator's true irradiance plus 0.05.
    EXPECT_NEAR(value[i], truth, 0.03 * truth + 0.05) << nm << " nm";
  }
}

TEST_F(SaveBkPageTest, BrowseRefusesATableThatIsNoLampOrWhiteBoardSayingWhyAndKeepsWhatWasLoaded) {
  // The reason the note names after the table's type (null: the file holds no point at all).
  struct Bad {
    const char* name;
    const char* rows;
    const wchar_t* lampReason;
    const wchar_t* boardReason;
  } const bad[] = {
      {"no rows", "", nullptr, nullptr},
      {"wavelengths that fall", "500.0\t1.0\n400.0\t2.0\n300.0\t3.0\n",
       L"the wavelengths do not rise at row 2 (400 nm after 500 nm)", nullptr},
      {"equal wavelengths", "400.0\t1.0\n400.0\t2.0\n", L"the wavelengths do not rise at row 2 (400 nm after 400 nm)",
       nullptr},
      {"one row", "400.0\t1.0\n", L"at least 2 points are needed and the file holds 1", nullptr},
      {"values near the double range's ends", "400.0\t1e308\n500.0\t-1e308\n600.0\t1e308\n",
       L"row 1 gives 1e+308 at 400 nm, but a lamp value of 1e+20 or more gives no usable calibration factor",
       L"row 1 gives 1e+308 at 400 nm, too large to resample onto the device's wavelengths"},
  };
  // Each table type with its shipped file and the DataType text its header must carry.
  struct Mode {
    SpectrumDataType type;
    const char* shipped;
    const char* dataType;
  } const modes[] = {{SpectrumDataType::StandardLamp, "sim/sim_lamp.lmp", "Standard lamp file"},
                     {SpectrumDataType::WhiteBoard, "sim/sim_whiteboard.wb", "White board file"}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.dataType);
    CPropSheet sheet(m_host, L"Tables");
    // The page and the store slot that belong to the mode.
    CSaveBkPage& page = mode.type == SpectrumDataType::StandardLamp ? sheet.m_pageStandardLamp : sheet.m_pageWhiteBoard;
    const SpectrumSlot& slot =
        mode.type == SpectrumDataType::StandardLamp ? m_host.m_store.m_standardLamp : m_host.m_store.m_whiteBoard;
    sheet.AddPage(page);
    sheet.AddPage(sheet.m_pageBackground);
    const std::wstring shipped = ProgramFile(mode.shipped).wstring();
    const std::wstring& typeName = m_host.m_store.m_astrTypeName[static_cast<size_t>(mode.type)];
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          // The path box shows the file last taken.
          auto* path = dynamic_cast<wxTextCtrl*>(page.GetWindow()->FindWindow(CSaveBkPage::kPathEditId));
          ASSERT_NE(path, nullptr);
          // A shipped table is loaded first, so each refusal below is checked against a page that
          // already holds one.
          wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kBrowseId), ExpectFileDialog(shipped));
          EXPECT_EQ(FromWx(path->GetValue()), shipped);
          EXPECT_EQ(Shown(sheet), kNext);
          ASSERT_GT(slot.m_nCount, 0);
          // Copy of the loaded values, compared after each refusal.
          const std::vector<double> loaded(slot.m_pY.begin(), slot.m_pY.begin() + slot.m_nCount);
          for (const Bad& table : bad) {
            SCOPED_TRACE(table.name);
            const std::filesystem::path file = m_dir / (std::string(table.name) + ".txt");
            // Each bad file gets a header naming the mode's type, so only its rows make it wrong.
            std::ofstream(file) << "[HEADER]\nDataType \t = " << mode.dataType << "\n[DATA]\n" << table.rows;
            std::wstring note;
            const std::size_t logged = m_host.m_log.lines.size();
            wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kBrowseId), ExpectFileDialog(file.wstring()),
                          ExpectNoteText(&note));
            // A white board may hold any finite value: only the reasons of order and size are its own.
            const bool lamp = mode.type == SpectrumDataType::StandardLamp;
            // A lamp always takes lampReason; a white board takes boardReason when set and
            // lampReason otherwise; e.g. "wavelengths that fall" gives both the same reason, while
            // the 1e308 table gets the resample reason on a white board.
            const wchar_t* reason = lamp || !table.boardReason ? table.lampReason : table.boardReason;
            if (!reason) {
              // A file with no rows gets the string table's generic refusal, filled with the path
              // and the type name.
              EXPECT_EQ(note, platform::FormatW(LoadResString(IDS_IMPORT_REFUSED), file.wstring(), typeName));
            } else {
              EXPECT_EQ(note, typeName + L": " + reason + L", so the file is not read.\n'" + file.wstring() + L"'");
            }
            ASSERT_GT(m_host.m_log.lines.size(), logged);
            // The note shown is also the last log line, with the -1 prefix.
            EXPECT_EQ(m_host.m_log.lines.back(), L"-1 " + note);
            EXPECT_EQ(FromWx(path->GetValue()), shipped) << "the page stays as it was";
            EXPECT_EQ(Shown(sheet), kNext);
            EXPECT_EQ(std::vector<double>(slot.m_pY.begin(), slot.m_pY.begin() + slot.m_nCount), loaded)
                << "the table loaded before stays";
          }
          ClickButton(&sheet, wxID_CANCEL);
        });
  }
}

TEST_F(SaveBkPageTest, NoUseWhiteBoardIsDoneAtOnceAndInstallsTheFlatBoard) {
  // Preset on: the page opens already done.
  m_host.m_nNoUseWhiteBoard = 1;
  CPropSheet sheet(m_host, L"Reflectivity");
  CSaveBkPage& page = sheet.m_pageWhiteBoard;
  sheet.AddPage(page);
  sheet.AddPage(sheet.m_pageBackground);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_EQ(Shown(sheet), kNext);
        // With the preset on, the path box is hidden.
        EXPECT_FALSE(page.GetWindow()->FindWindow(CSaveBkPage::kPathEditId)->IsShown());
        auto* box = dynamic_cast<wxCheckBox*>(page.GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId));
        ASSERT_NE(box, nullptr);
        // SetValue alone raises no event in wxWidgets, so the checkbox event is built and
        // processed by hand.
        box->SetValue(false);
        wxCommandEvent off(wxEVT_CHECKBOX, box->GetId());
        off.SetEventObject(box);
        off.SetInt(0);
        box->ProcessWindowEvent(off);
        // Unticking clears the host flag, undoes the step and shows the path controls again.
        EXPECT_EQ(m_host.m_nNoUseWhiteBoard, 0);
        EXPECT_EQ(Shown(sheet), kBack);
        EXPECT_TRUE(page.GetWindow()->FindWindow(CSaveBkPage::kPathEditId)->IsShown());
        box->SetValue(true);
        wxCommandEvent on(wxEVT_CHECKBOX, box->GetId());
        on.SetEventObject(box);
        on.SetInt(1);
        box->ProcessWindowEvent(on);
        EXPECT_EQ(Shown(sheet), kNext);
        ClickButton(&sheet, CPropSheet::kNextId);
        ClickButton(&sheet, wxID_CANCEL);
      });
  const SpectrumSlot& board = m_host.m_store.m_whiteBoard;
  ASSERT_GT(board.m_nCount, 0) << "leaving the page installed the flat white board";
  // The flat board is 1.0; its middle point is checked.
  EXPECT_DOUBLE_EQ(board.m_pY[static_cast<size_t>(board.m_nCount / 2)], 1.0);
}

// Ticking "No use white board" hides the path controls, and nothing else on the page moves: a
// second click at the same place hits the check box again.
TEST_F(SaveBkPageTest, NoUseWhiteBoardStaysWhereItIsWhenThePathControlsHide) {
  m_host.m_nNoUseWhiteBoard = 0;
  CPropSheet sheet(m_host, L"Reflectivity");
  CSaveBkPage& page = sheet.m_pageWhiteBoard;
  sheet.AddPage(page);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxWindow* window = page.GetWindow();
        auto* box = dynamic_cast<wxCheckBox*>(window->FindWindow(CSaveBkPage::kNoWhiteBoardId));
        ASSERT_NE(box, nullptr);
        wxWindow* path = window->FindWindow(CSaveBkPage::kPathEditId);
        ASSERT_TRUE(path->IsShown());
        RunEventLoopFor(100ms);
        const wxRect before = box->GetScreenRect();
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("white_board_page_with_file.png")));
        // One place on the check box's text, clicked twice.
        const wxPoint place = before.GetPosition() + wxPoint(before.width / 2, before.height / 2);
        // The center of the box's screen rectangle, measured before any click, is clicked twice
        // with real mouse input through the platform, unlike the hand-made events above, so a
        // layout change would move the box away from the second click.
        wxUIActionSimulator pointer;
        pointer.MouseMove(place);
        pointer.MouseClick();
        ASSERT_TRUE(HandleSimulatedInput());
        EXPECT_EQ(m_host.m_nNoUseWhiteBoard, 1);
        EXPECT_FALSE(path->IsShown());
        EXPECT_EQ(box->GetScreenRect(), before) << "the check box stays where it was";
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("white_board_page_no_board.png")));
        pointer.MouseMove(place);
        pointer.MouseClick();
        ASSERT_TRUE(HandleSimulatedInput());
        EXPECT_EQ(m_host.m_nNoUseWhiteBoard, 0) << "the second click hit the check box too";
        EXPECT_TRUE(path->IsShown());
        EXPECT_EQ(box->GetScreenRect(), before);
        ClickButton(&sheet, wxID_CANCEL);
      });
}

}  // namespace

namespace {

// A page that needs nothing done, to leave the background page for.
class CEmptyPage final : public CWizardPage {
 public:
  CEmptyPage() : CWizardPage(L"Empty") {}
};

TEST_F(SaveBkPageTest, TriggerOutputPulsesStopWhileThePageIsSetUpAndComeBackOnLeaveOrCancel) {
  CSpectrometer& connection = m_host.m_connection;
  // Puts the device in trigger output mode with pulse settings the test reads back at the end.
  ASSERT_TRUE(connection.Configure(4000, ToCode(TriggerMode::TriggerOutput)));
  ASSERT_TRUE(connection.SetTriggerPulse(10, 20, 3, 1));
  // Runs once leaving the page with Next and once with Cancel only; both must end with the pulses
  // on and their settings unchanged.
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "left with Next");
    CEmptyPage next;  // outlives the sheet, as every page added by reference must
    CPropSheet sheet(m_host, L"Raman");
    CSaveBkPage& page = sheet.m_pageBackground;
    page.m_bShowAcqControls = true;
    sheet.AddPage(page);
    sheet.AddPage(next);
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          EXPECT_EQ(connection.GetPulseFlag(), 0) << "the page stops the pulses";
          EXPECT_FALSE(page.Controls().TimeEdit()->IsEnabled()) << "the pulses set the time in this mode";
          if (!cancel) {
            TakeScan("dark");
            // Saving enables Next; leaving the page restarts the pulses.
            ClickButton(page.GetWindow(), CSaveBkPage::kSaveId);
            ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            EXPECT_TRUE(page.m_bStored);
            EXPECT_EQ(connection.GetPulseFlag(), 1) << "leaving the page starts them again";
          }
          ClickButton(&sheet, wxID_CANCEL);
        });
    // After each run, however it ended, the pulse flag is 1 and high time 10 and count 3 are as
    // configured.
    EXPECT_EQ(connection.GetPulseFlag(), 1);
    EXPECT_EQ(connection.GetPulseHigh(), 10);
    EXPECT_EQ(connection.GetPulseCount(), 3);
  }
}

}  // namespace

// Lamp tables a user may meet: one narrower than the device, whose calibration covers only the
// table's wavelengths (and says so), and one of values near the limits of a double, whose
// calibration is refused with the earlier one kept and no result file written.
TEST_F(SaveBkPageTest, ANarrowLampTableCalibratesItsOwnRangeAndAHugeOneIsRefused) {
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("lamp");
  ASSERT_TRUE(m_host.m_store.SaveReference());
  // The shipped lamp file's rows of 400-700 nm only, and a table alternating near +-1e308.
  std::string narrow;
  {
    // Copies the shipped lamp file line by line into a narrower table.
    std::ifstream in(ProgramFile("sim/sim_lamp.lmp"), std::ios::binary);
    std::string line;
    // Keeps lines without a tab or starting with '[', and rows whose leading number is 400 to 700
    // nm.
    while (std::getline(in, line)) {
      const double nm = std::atof(line.c_str());
      if (line.find('\t') == std::string::npos || line[0] == '[' || (nm >= 400.0 && nm <= 700.0)) narrow += line + "\n";
    }
  }
  std::ofstream(m_dir / "narrow.lmp", std::ios::binary) << narrow;
  const std::string huge = "1" + std::string(308, '0') + ".000";  // 1e308 as the file writes it
  // Rows at 300, 500, 700 and 900 nm alternate between +1e308 and -1e308, with CR LF ends and an
  // [END] line.
  std::ofstream(m_dir / "huge.lmp", std::ios::binary)
      << "[HEADER]\r\nDataType \t = Standard lamp file\r\n[DATA]\r\n300.000\t" << huge << "\r\n500.000\t-" << huge
      << "\r\n700.000\t" << huge << "\r\n900.000\t-" << huge << "\r\n[END]";

  // The background's grid gives the device's first and last wavelengths for the note.
  const SpectrumSlot& grid = m_host.m_store.m_background;
  const double first = grid.m_pX[0];
  const double last = grid.m_pX[static_cast<size_t>(grid.m_nCount - 1)];
  // The note expected at the result page, naming the table's 400.0 - 700.0 nm and the device's
  // first and last wavelengths.
  const std::wstring rangeNote = platform::FormatW(
      L"The standard lamp table covers 400.0 - 700.0 nm only: the calibration covers 400.0 - 700.0 nm of the "
      L"device's %.1f - %.1f nm, and its factors outside are 0.",
      first, last);
  // Values near the limits of a double, negative ones among them: the table reader refuses the
  // table at Browse, before any calibration, naming the row.
  const std::wstring hugePath = (m_dir / "huge.lmp").wstring();
  // The huge table's refusal names its first row, at 300 nm.
  const std::wstring refusal = m_host.m_store.m_astrTypeName[static_cast<size_t>(SpectrumDataType::StandardLamp)] +
                               L": row 1 gives 1e+308 at 300 nm, but a lamp value of 1e+20 or more gives no usable "
                               L"calibration factor, so the file is not read.\n'" +
                               hugePath + L"'";

  struct Case {
    const char* lamp;
    const char* result;
    const std::wstring* note;
    bool written;
  };
  // The narrow table is taken at Browse and its note comes at the result page, which writes
  // narrow.cal; the huge one is refused at Browse, leaving Next off and no huge.cal.
  const Case cases[] = {{"narrow.lmp", "narrow", &rangeNote, true}, {"huge.lmp", "huge", &refusal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lamp);
    CPropSheet sheet(m_host, L"Absolute Irradiance Calibrate");
    sheet.AddPage(sheet.m_pageStandardLamp);
    sheet.AddPage(sheet.m_pageCalResult);
    const std::wstring result = (m_dir / c.result).wstring();
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          if (!c.written) {
            wxTEST_DIALOG(ClickButton(sheet.m_pageStandardLamp.GetWindow(), CSaveBkPage::kBrowseId),
                          ExpectFileDialog((m_dir / c.lamp).wstring()), ExpectNote(*c.note));
            // Lets posted button updates apply before Next's state is read.
            HandlePostedEvents();
            EXPECT_FALSE(sheet.FindWindow(CPropSheet::kNextId)->IsEnabled()) << "the refused table was taken";
            ClickButton(&sheet, wxID_CANCEL);
            return;
          }
          wxTEST_DIALOG(ClickButton(sheet.m_pageStandardLamp.GetWindow(), CSaveBkPage::kBrowseId),
                        ExpectFileDialog((m_dir / c.lamp).wstring()));
          ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId)) << "the lamp table was not taken";
          ASSERT_NE(sheet.m_pageCalResult.GetWindow(), nullptr);
          wxTEST_DIALOG(ClickButton(sheet.m_pageCalResult.GetWindow(), CSaveBkPage::kBrowseId),
                        ExpectFileDialog(result), ExpectNote(*c.note));
          ClickButton(&sheet, wxID_CANCEL);
        });
    // narrow.cal exists and huge.cal does not.
    EXPECT_EQ(std::filesystem::exists(m_dir / (std::string(c.result) + ".cal")), c.written);
  }

  // The narrow table's calibration stayed: 0 outside 400-700 nm, and inside it the emitter
  // scene's known irradiance.
  const SpectrumSlot& factors = m_host.m_store.m_calResult;
  // The factors use the background's grid, one per device wavelength.
  ASSERT_EQ(factors.m_nCount, grid.m_nCount);
  for (int i = 0; i < factors.m_nCount; ++i) {
    const double nm = factors.m_pX[static_cast<size_t>(i)];
    if (nm < 400.0 || nm > 700.0) {
      ASSERT_EQ(factors.m_pY[static_cast<size_t>(i)], 0.0) << nm << " nm";
    }
  }
  TakeScan("emitter");
  CIrradianceCalibration calibration(m_host.m_store, m_host.m_log);
  std::vector<double> wave(MAX_SPECTRUM_POINTS), value(MAX_SPECTRUM_POINTS);
  int count = 0;
  ASSERT_TRUE(m_host.m_setupCalibration) << "the views of the set-up get no calibration";
  ASSERT_TRUE(calibration.ComputeAbsoluteIrradiance(*m_host.m_setupCalibration, m_host.m_store.m_background,
                                                    m_host.m_connection.GetIntegrationTime(), wave.data(), value.data(),
                                                    count));
  for (const double nm : {300.0, 450.0, 565.0, 650.0, 900.0}) {
    size_t i = 0;
    while (i + 1 < static_cast<size_t>(count) && wave[i] < nm) ++i;
    double truth = 0.0;
    ASSERT_EQ(SPSimSceneIrradiance("emitter", wave[i], &truth), 1);
    // 300 and 900 nm lie outside the narrow table and must read 0.
    if (nm < 400.0 || nm > 700.0) {
      EXPECT_EQ(value[i], 0.0) << nm << " nm";
    } else {
      EXPECT_NEAR(value[i], truth, 0.03 * truth + 0.05) << nm << " nm";
    }
  }
}

// Inputs no calibration can come from, through the pages that take them: lamp tables (at Browse,
// or at the calibration-result page when only the factors show it) and absolute calibration files
// chosen on the calibration-file page. Each is refused with its reason; the calibration the set-up
// held stays, the store's tables and factors stay, and no file is written.
TEST_F(SaveBkPageTest, AnImpossibleCalibrationIsRefusedWithItsReasonAndTheEarlierOneStays) {
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("lamp");
  ASSERT_TRUE(m_host.m_store.SaveReference());
  const std::wstring& lampType = m_host.m_store.m_astrTypeName[static_cast<size_t>(SpectrumDataType::StandardLamp)];
  const std::wstring& calType = m_host.m_store.m_astrTypeName[static_cast<size_t>(SpectrumDataType::CalibrationResult)];
  // Rows of `value(nm)` from 150 to 1150 nm, beyond the device at both ends.
  const auto rows = [](const std::function<std::string(int)>& value) {
    std::string text;
    // Builds rows from 150 to 1150 nm in steps of 50 nm, 21 rows, CR LF ended.
    for (int nm = 150; nm <= 1150; nm += 50) text += std::to_string(nm) + ".000\t" + value(nm) + "\r\n";
    return text;
  };
  struct Case {
    const char* name;
    bool lamp;         // a lamp table (else an absolute calibration file)
    std::string rows;  // the data rows
    bool atBrowse;     // refused when the file is chosen (else at the calibration-result page)
    const wchar_t* reason;
  };
  // atBrowse is false only for the lamp of 1e19: its values are below the lamp limit of 1e20, so
  // the table loads, and the factors it yields are refused at the result page.
  const Case cases[] = {
      {"lamp of -1", true, rows([](int) { return std::string("-1.000"); }), true, L"never below 0"},
      {"lamp of 0", true, rows([](int) { return std::string("0.000"); }), true, L"gives a value above 0"},
      {"lamp whose factors are too large", true, rows([](int) { return std::string("1e19"); }), false,
       L"but a factor is a number from 0 to below 1000000"},
      {"lamp rows that descend", true, "900.000\t1.000\r\n600.000\t1.000\r\n300.000\t1.000\r\n", true,
       L"the wavelengths do not rise at row 2"},
      {"calibration with a negative factor", false,
       rows([](int nm) { return nm == 500 ? std::string("-0.250") : std::string("0.010"); }), true,
       L"gives the factor -0.25 at 500 nm"},
      {"calibration of 1e308", false, rows([](int) { return std::string("1e308"); }), true,
       L"but a factor is a number from 0 to below 1000000"},
      {"calibration with rows that are not numbers", false,
       rows([](int) { return std::string("0.010"); }) + "600.000\tnan\r\n", true, L"are not two numbers"},
      {"calibration beside the device", false, "1200.000\t0.010\r\n1300.000\t0.010\r\n", true, L"none of the device's"},
  };
  // The calibration the set-up chose before, and what the store held.
  CalibrationFactors earlier = CalibrationFactors::Make(CalibrationKind::Absolute, {400.0, 500.0}, {1.0, 2.0}).value();
  // The set-up's earlier calibration: two points, 400 and 500 nm, factors 1 and 2.
  earlier.SetFile(L"earlier.cal");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restored each case, so every case starts from the same earlier calibration.
    m_host.m_setupCalibration = earlier;
    // Copies taken before the run to compare with afterwards.
    const SpectrumSlot lampBefore = m_host.m_store.m_standardLamp;
    const SpectrumSlot factorsBefore = m_host.m_store.m_calResult;
    const std::filesystem::path file = m_dir / (std::string(c.name) + (c.lamp ? ".lmp" : ".cal"));
    // The header's DataType is the store's own type name in UTF-8, so the file is read as the
    // intended type.
    std::ofstream(file, std::ios::binary)
        << "[HEADER]\r\nDataType \t = " << platform::ToUtf8(c.lamp ? lampType : calType) << "\r\n[DATA]\r\n"
        << c.rows << "[END]";
    const std::filesystem::path result = m_dir / (std::string(c.name) + " result.cal");
    std::wstring note;
    CPropSheet sheet(m_host, L"Calibration");
    // A lamp table goes through the standard lamp page followed by the result page; a calibration
    // file needs the calibration-file page alone.
    CSaveBkPage& chosen = c.lamp ? sheet.m_pageStandardLamp : sheet.m_pageCalFile;
    sheet.AddPage(chosen);
    if (c.lamp) sheet.AddPage(sheet.m_pageCalResult);
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          if (c.atBrowse) {
            wxTEST_DIALOG(ClickButton(chosen.GetWindow(), CSaveBkPage::kBrowseId), ExpectFileDialog(file.wstring()),
                          ExpectNoteText(&note));
          } else {
            wxTEST_DIALOG(ClickButton(chosen.GetWindow(), CSaveBkPage::kBrowseId), ExpectFileDialog(file.wstring()));
            ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId)) << "the table was not taken";
            // The table was taken, so the refusal comes when the result file is chosen.
            wxTEST_DIALOG(ClickButton(sheet.m_pageCalResult.GetWindow(), CSaveBkPage::kBrowseId),
                          ExpectFileDialog(result.wstring()), ExpectNoteText(&note));
          }
          RunEventLoopFor(100ms);
          // Neither forward button is on after the refusal.
          EXPECT_FALSE(sheet.GetWizardButtons().next || sheet.GetWizardButtons().finish) << "the page is done";
          ClickButton(&sheet, wxID_CANCEL);
        });
    EXPECT_NE(note.find(c.reason), std::wstring::npos) << platform::ToUtf8(note);
    ASSERT_TRUE(m_host.m_setupCalibration);
    EXPECT_EQ(m_host.m_setupCalibration->GetFile(), L"earlier.cal") << "the set-up's calibration was replaced";
    EXPECT_EQ(m_host.m_setupCalibration->GetFactors(), earlier.GetFactors());
    EXPECT_FALSE(std::filesystem::exists(result)) << "a result file was written";
    EXPECT_EQ(m_host.m_store.m_calResult.m_pY, factorsBefore.m_pY);
    // Only a table refused at Browse is checked unchanged: the other lamp case loaded its table
    // before its refusal.
    if (c.atBrowse) {
      EXPECT_EQ(m_host.m_store.m_standardLamp.m_pY, lampBefore.m_pY) << "the refused table was taken";
    }
  }
}

namespace {

// The writers that complete a name typed without an extension after their save dialog, which
// asked only about the name it returned: before the completed name replaces a file they ask. No
// writes nothing, Yes replaces it; a name the dialog returned whole is not asked about again.
TEST_F(SaveBkPageTest, AWriterAsksBeforeTheNameItCompletedReplacesAFile) {
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("lamp");
  ASSERT_TRUE(m_host.m_store.SaveReference());
  // Runs `script` with the writer's page and button, in a sheet of the page.
  using Script = std::function<void(wxWindow* page, int buttonId)>;
  // A writer's name, the extension it adds and how to open its page and run a script there.
  struct Writer {
    const char* name;
    const char* extension;
    std::function<void(const Script&)> run;
  };
  // Runs a script in the modal run of the sheet the page was added to, then cancels.
  const auto onPage = [this](CWizardPage& page, int buttonId, const Script& script) {
    CPropSheet& sheet = *page.GetSheet();
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          script(page.GetWindow(), buttonId);
          ClickButton(&sheet, wxID_CANCEL);
        });
  };
  // Three writers, each making its own sheet and running the same script on it.
  const Writer writers[] = {
      {"background page, Save as", ".txt",
       [&](const Script& script) {
         CPropSheet sheet(m_host, L"Background");
         sheet.AddPage(sheet.m_pageBackground);
         onPage(sheet.m_pageBackground, CSaveBkPage::kSaveAsId, script);
       }},
      {"reference page, Save as", ".txt",
       [&](const Script& script) {
         CPropSheet sheet(m_host, L"Reference");
         sheet.AddPage(sheet.m_pageReference);
         onPage(sheet.m_pageReference, CSaveRefPage::kSaveAsId, script);
       }},
      {"standard curve page, Save file", ".con",
       [&](const Script& script) {
         RunOnTheConcentrationCurvePage([&](CPropSheet&, CWizardConPage4& curve) {
           script(curve.GetWindow(), CWizardConPage4::kSaveFileId);
         });
       }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    // The typed name has no extension; the writer adds one and finds "made before" already there.
    const std::filesystem::path typed = m_dir / "earlier";
    const std::filesystem::path completed = m_dir / (std::string("earlier") + writer.extension);
    // Created anew for each writer.
    std::ofstream(completed) << "made before";
    const std::wstring question = platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), completed.wstring());
    writer.run([&](wxWindow* page, int buttonId) {
      // The save dialog returns the typed name; answering No to the question about the completed
      // name leaves the old content.
      wxTEST_DIALOG(ClickButton(page, buttonId), ExpectFileDialog(typed.wstring()), ExpectNote(question, wxID_NO));
      EXPECT_EQ(ReadText(completed), "made before") << "No writes nothing";
      wxTEST_DIALOG(ClickButton(page, buttonId), ExpectFileDialog(typed.wstring()), ExpectNote(question, wxID_YES));
      EXPECT_NE(ReadText(completed), "made before") << "Yes replaces it";
      // Put back before the third attempt.
      std::ofstream(completed) << "made before";
      // The dialog returns the completed name itself, so no question is expected here.
      wxTEST_DIALOG(ClickButton(page, buttonId), ExpectFileDialog(completed.wstring()));
      EXPECT_NE(ReadText(completed), "made before") << "the dialog asked about the name it returned";
    });
    EXPECT_FALSE(std::filesystem::exists(typed)) << "no file without the extension";
  }
}

}  // namespace
