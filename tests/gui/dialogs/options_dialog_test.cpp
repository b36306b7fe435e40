/*
 * These GUI tests drive the Options dialog through the main frame's ID_OPTIONS command. Each test
 * answers the modal dialog with a callback that reads and sets its controls, then checks
 * config.ini and the frame's in-memory settings. Each test starts from reset settings files and a
 * freshly started main frame, which TearDown closes again. The cases cover OK writing and the
 * frame reloading, Cancel changing nothing, stored values outside the lists surviving an untouched
 * OK, a target folder that cannot be made keeping the dialog open, and an unwritable config.ini
 * leaving the choice in force for the run.
 */
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/textctrl.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/options_dialog.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/support/temp_dir.h"
#include "views/base_view.h"

using namespace std::chrono_literals;

namespace {

using Dlg = CViewOptions;

class OptionsDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The settings files are reset before the frame starts, so the frame reads the fresh files at
    // its start rather than whatever an earlier test left.
    ResetSettingsFiles();
    m_frame = StartMainFrame();
    ASSERT_NE(m_frame, nullptr);
  }
  // The close result is wrapped in EXPECT_TRUE so a frame that refuses to close fails the test
  // instead of passing silently.
  void TearDown() override { EXPECT_TRUE(CloseMainFrame(m_frame)); }

  const std::filesystem::path& Ini() const { return wxGetApp().Profile().configIni; }
  std::wstring Key(const wchar_t* section, const wchar_t* key) const {
    return platform::GetPrivateProfileString(section, key, L"<none>", 256, Ini());
  }
  ColorRef ActiveBackground() const {
    auto* view = dynamic_cast<CBaseView*>(m_frame->GetActiveView());
    // With no base view or no chart this returns 0xFFFFFFFF, which lies outside the 24-bit colours
    // the tests choose, so a missing view never matches an expected colour.
    return view && view->GetChart() ? view->GetChart()->GetBackColor() : 0xFFFFFFFFu;
  }
  // The preview edit shows the file name the dialog builds from the base name and the suffix
  // choice.
  static wxString Preview(Dlg& d) { return Control<wxTextCtrl>(d, Dlg::kIdPreviewEdit).GetValue(); }

  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(OptionsDialogTest, OkWritesTheOptionsAndTheFrameTakesThem) {
  // Set elsewhere and held in memory only: the dialog's reload must not lose it.
  m_frame->Settings().m_bShowLegend = 1;
  const std::filesystem::path target = std::filesystem::path(wxGetApp().m_strDataDir) / "exports" / "new";
  const ColorRef chosen = 0x604020;

  // wxTEST_DIALOG sends the command and answers the modal dialog with the callback; the value the
  // callback returns ends the dialog.
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_OPTIONS), AnswerModal<Dlg>([&](Dlg& d) {
                  EXPECT_EQ(FromWx(Control<wxTextCtrl>(d, Dlg::kIdTargetDirEdit).GetValue()), wxGetApp().m_strRecordDir);
                  EXPECT_EQ(Preview(d), "");  // Customised, no base name
                  EXPECT_TRUE(Control<wxCheckBox>(d, Dlg::kIdLegendBox).GetValue());
                  // The legend box carries the in-memory value of 1 but is hidden, so the user
                  // cannot change it here.
                  EXPECT_FALSE(Control<wxCheckBox>(d, Dlg::kIdLegendBox).IsShown());
                  Control<wxTextCtrl>(d, Dlg::kIdBaseNameEdit).SetValue("run");
                  EXPECT_EQ(Preview(d), "run_");
                  auto& suffix = Control<wxChoice>(d, Dlg::kIdFileSuffixList);
                  // Each pair is a suffix index and its expected preview: 1 gives a numbered name,
                  // 0 a time-based name, and 2 an empty preview. Ending on index 1 leaves suffix 1
                  // selected, which the FileSuffix check after OK relies on.
                  const std::pair<int, const char*> previews[] = {
                      {1, "run_001.txt"}, {0, "run_15-16-35-568.txt"}, {2, ""}, {1, "run_001.txt"}};
                  for (const auto& [index, text] : previews) {
                    Choose(suffix, index);
                    EXPECT_EQ(Preview(d), text) << index;
                  }
                  // The language and format choices are later expected in config.ini as the plain
                  // indices "2" and "1".
                  Choose(Control<wxChoice>(d, Dlg::kIdLanguageList), 2);
                  Choose(Control<wxChoice>(d, Dlg::kIdFileFormatList), 1);
                  Control<wxTextCtrl>(d, Dlg::kIdTargetDirEdit).SetValue(target.string());
                  wxColour colour;
                  colour.SetRGB(chosen);
                  Control<wxColourPickerCtrl>(d, Dlg::kIdColorButton).SetColour(colour);
                  SnapshotDialog(d, "dialogs_options.png");
                  // ApplyChoice is called before returning wxID_OK, as an OK press would do; true
                  // means the choices were accepted and written.
                  EXPECT_TRUE(d.ApplyChoice());
                  return wxID_OK;
                }));

  EXPECT_EQ(Key(L"Display", L"BkColor"), std::to_wstring(chosen));
  EXPECT_EQ(Key(L"Display", L"Language"), L"2");
  EXPECT_EQ(Key(L"Display", L"Legend"), L"1");
  EXPECT_EQ(Key(L"FileOptions", L"FileFormat"), L"1");
  EXPECT_EQ(Key(L"FileOptions", L"TargetDir"), target.wstring());
  EXPECT_EQ(Key(L"FileOptions", L"BaseName"), L"run");
  EXPECT_EQ(Key(L"FileOptions", L"FileSuffix"), L"1");
  // Accepting a new target directory also creates it on disk.
  EXPECT_TRUE(std::filesystem::is_directory(target));
  // The frame reloaded what the dialog wrote; the active view took the colour.
  EXPECT_EQ(m_frame->Settings().m_crBkColor, chosen);
  EXPECT_EQ(m_frame->Settings().m_strBaseName, L"run");
  EXPECT_EQ(m_frame->Settings().m_nFileSuffix, 1);
  EXPECT_EQ(m_frame->Settings().m_strTargetDir, target.wstring());
  // The legend value set only in memory survives the frame's reload after OK.
  EXPECT_EQ(m_frame->Settings().m_bShowLegend, 1);
  EXPECT_EQ(ActiveBackground(), chosen);
  // The language waits for the next start.
  EXPECT_EQ(LoadResString(IDS_OPT_CAPTION), L"Options");
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("dialogs_options_frame_after_ok.png")));

  // An empty target folder is written empty; the frame then uses the Record folder.
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_OPTIONS), AnswerModal<Dlg>([&](Dlg& d) {
                  // Reopening the dialog previews "run_001.txt", so the base name and suffix
                  // written by the first OK were read back in.
                  EXPECT_EQ(Preview(d), "run_001.txt");
                  Control<wxTextCtrl>(d, Dlg::kIdTargetDirEdit).SetValue("");
                  EXPECT_TRUE(d.ApplyChoice());
                  return wxID_OK;
                }));
  EXPECT_EQ(Key(L"FileOptions", L"TargetDir"), L"");
  // An empty stored target directory makes the frame fall back to the app's record directory.
  EXPECT_EQ(m_frame->Settings().m_strTargetDir, wxGetApp().m_strRecordDir);
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
  m_frame->Settings().m_bShowLegend = 1;  // in memory only, as set elsewhere
  const ColorRef before = ActiveBackground();
  // Saving first puts the in-memory settings into the file, so the text snapshot matches what
  // Cancel must leave alone.
  m_frame->SaveSettings();
  const std::string iniBefore = FileText(Ini());

  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_OPTIONS), AnswerModal<Dlg>([&](Dlg& d) {
                  wxColour colour;
                  colour.SetRGB(0x0000FF);
                  Control<wxColourPickerCtrl>(d, Dlg::kIdColorButton).SetColour(colour);
                  wxColourPickerEvent picked(&Control<wxColourPickerCtrl>(d, Dlg::kIdColorButton), Dlg::kIdColorButton,
                                             colour);
                  // Sending the picker's changed event runs the same handler a user's pick runs,
                  // so the checks after Cancel cover a colour that was picked and not merely set.
                  Control<wxColourPickerCtrl>(d, Dlg::kIdColorButton).ProcessWindowEvent(picked);
                  Control<wxTextCtrl>(d, Dlg::kIdBaseNameEdit).SetValue("other");
                  Choose(Control<wxChoice>(d, Dlg::kIdLanguageList), 1);
                  Choose(Control<wxChoice>(d, Dlg::kIdFileSuffixList), 0);
                  SnapshotDialog(d, "dialogs_options_before_cancel.png");
                  return wxID_CANCEL;
                }));

  // The whole config.ini text is compared, so any write at all, even of unchanged values, fails
  // the test.
  EXPECT_EQ(FileText(Ini()), iniBefore);
  EXPECT_EQ(ActiveBackground(), before);
  EXPECT_EQ(m_frame->Settings().m_strBaseName, L"");
  EXPECT_EQ(m_frame->Settings().m_bShowLegend, 1);
}

// Values config.ini holds outside the lists: shown as what the program does with them, and
// written back as they were by an OK that changed nothing there; a list the user changes writes
// its entry.
TEST_F(OptionsDialogTest, OkKeepsStoredValuesOutsideTheListsTheUserLeftAlone) {
  const auto store = [&](const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, Ini()));
  };
  // Each of these three values lies outside its list's entries.
  store(L"Display", L"Language", L"5");
  store(L"FileOptions", L"FileFormat", L"7");
  store(L"FileOptions", L"FileSuffix", L"9");
  m_frame->LoadSettings();  // as the frame read them at its start
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_OPTIONS), AnswerModal<Dlg>([&](Dlg& d) {
                  // The lists show the value the program uses for each stored entry: language 5
                  // shows as entry 2, and format 7 and suffix 9 show as entry 0.
                  EXPECT_EQ(Control<wxChoice>(d, Dlg::kIdLanguageList).GetSelection(), 2) << "Traditional Chinese";
                  EXPECT_EQ(Control<wxChoice>(d, Dlg::kIdFileFormatList).GetSelection(), 0) << "plain data";
                  EXPECT_EQ(Control<wxChoice>(d, Dlg::kIdFileSuffixList).GetSelection(), 0) << "named by the time";
                  EXPECT_TRUE(d.ApplyChoice());
                  return wxID_OK;
                }));
  // OK without touching the lists writes the stored values back unchanged, not the indices the
  // lists display.
  EXPECT_EQ(Key(L"Display", L"Language"), L"5");
  EXPECT_EQ(Key(L"FileOptions", L"FileFormat"), L"7");
  EXPECT_EQ(Key(L"FileOptions", L"FileSuffix"), L"9");

  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_OPTIONS), AnswerModal<Dlg>([&](Dlg& d) {
                  Choose(Control<wxChoice>(d, Dlg::kIdLanguageList), 1);
                  Choose(Control<wxChoice>(d, Dlg::kIdFileSuffixList), 1);
                  EXPECT_TRUE(d.ApplyChoice());
                  return wxID_OK;
                }));
  // Only the lists the user changed write their index; the untouched format keeps 7.
  EXPECT_EQ(Key(L"Display", L"Language"), L"1");
  EXPECT_EQ(Key(L"FileOptions", L"FileFormat"), L"7");
  EXPECT_EQ(Key(L"FileOptions", L"FileSuffix"), L"1");
}

// A target folder that cannot be made (below a plain file): OK shows the note with the system's
// reason, and the dialog
// stays open with the field selected for another choice; nothing is written and the view keeps
// its colour, also after Cancel.
TEST_F(OptionsDialogTest, ATargetFolderThatCannotBeMadeKeepsTheDialogOpenAndWritesNothing) {
  m_frame->SaveSettings();
  const std::string iniBefore = FileText(Ini());
  const ColorRef before = ActiveBackground();
  const std::filesystem::path plainFile = std::filesystem::path(wxGetApp().m_strDataDir) / "plain.txt";
  // A plain file where a folder is needed makes creating the target directory fail with the system
  // reason "Not a directory".
  WriteBytes(plainFile, "a file, not a folder");
  const std::wstring impossible = (plainFile / "exports").wstring();

  // Real modal dialogs are allowed for the Options dialog only, so pressing its OK button runs the
  // handler that refuses the folder and keeps the loop running.
  const AllowRealModalDialogs allow([](wxDialog* dialog) { return dynamic_cast<Dlg*>(dialog) != nullptr; });
  bool checked = false;
  // The queued call runs once the dialog's modal loop pumps events, and waits up to 5 s for the
  // dialog to be shown.
  wxTheApp->CallAfter([&] {
    ASSERT_TRUE(RunEventLoopUntil([] { return ShownModal<Dlg>() != nullptr; }, 5s));
    Dlg& d = *ShownModal<Dlg>();
    wxColour colour;
    colour.SetRGB(0x0000FF);
    Control<wxColourPickerCtrl>(d, Dlg::kIdColorButton).SetColour(colour);
    auto& target = Control<wxTextCtrl>(d, Dlg::kIdTargetDirEdit);
    target.SetValue(ToWx(impossible));
    // The note's text is the formatted failure string, followed on a second line by the system's
    // reason.
    wxTEST_DIALOG(EXPECT_TRUE(ClickButton(&d, wxID_OK)),
                  ExpectNote(platform::FormatW(LoadResString(IDS_OPT_FOLDER_FAIL), impossible) + L"\nNot a directory"));
    EXPECT_TRUE(d.IsModal()) << "the dialog closed";
    long from = 0;
    long to = 0;
    target.GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    // A selection from 0 to the last position means the whole path is selected, ready to be typed
    // over.
    EXPECT_EQ(to, target.GetLastPosition()) << "the whole field is selected";
    EXPECT_EQ(FileText(Ini()), iniBefore);
    EXPECT_EQ(ActiveBackground(), before);
    // Running the loop lets the dialog repaint before the screenshot is taken.
    RunEventLoopFor(300ms);
    EXPECT_TRUE(SaveWindowScreenshot(&d, ArtifactPath("dialogs_options_folder_refused.png")));
    // This flag is set only if the checks above ran, so the check after the command proves the
    // queued call reached this point.
    checked = true;
    EXPECT_TRUE(ClickButton(&d, wxID_CANCEL));
  });
  // The command blocks in the dialog's modal loop until the queued call presses Cancel.
  SendFrameCommand(*m_frame, cmd::ID_OPTIONS);
  EXPECT_TRUE(checked);
  EXPECT_EQ(ShownModal<Dlg>(), nullptr);
  EXPECT_EQ(FileText(Ini()), iniBefore);
  EXPECT_EQ(ActiveBackground(), before);
  // The refused folder never reached the frame, which keeps the record directory.
  EXPECT_EQ(m_frame->Settings().m_strTargetDir, wxGetApp().m_strRecordDir);
  std::filesystem::remove(plainFile);
}

// config.ini that cannot be written (a folder in its place): the user hears once, with the
// system's reason, that this run's settings are not saved, and what OK chose holds for the rest
// of the run instead of the options config.ini still holds.
TEST_F(OptionsDialogTest, WhenConfigIniCannotBeWrittenTheChoiceHoldsForTheRun) {
  std::filesystem::remove(Ini());
  // A directory in place of config.ini makes every write fail with "Is a directory".
  std::filesystem::create_directory(Ini());
  const std::wstring note = platform::FormatW(LoadResString(IDS_SETTINGS_NOT_SAVED), Ini().wstring()) +
                            L"\nIs a directory";
  const ColorRef chosen = 0x305070;

  // wxTEST_DIALOG expects dialogs in the order they are listed, so the not-saved note must appear
  // before the Options dialog is answered.
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_OPTIONS), ExpectNote(note), AnswerModal<Dlg>([&](Dlg& d) {
                  Control<wxTextCtrl>(d, Dlg::kIdBaseNameEdit).SetValue("run");
                  Choose(Control<wxChoice>(d, Dlg::kIdFileSuffixList), 1);
                  Choose(Control<wxChoice>(d, Dlg::kIdFileFormatList), 1);
                  wxColour colour;
                  colour.SetRGB(chosen);
                  Control<wxColourPickerCtrl>(d, Dlg::kIdColorButton).SetColour(colour);
                  EXPECT_TRUE(d.ApplyChoice());
                  // The second failed write during ApplyChoice is reported through IsWriteFailed
                  // and shows no further note.
                  EXPECT_TRUE(d.IsWriteFailed());
                  return wxID_OK;
                }));

  EXPECT_EQ(m_frame->Settings().m_strBaseName, L"run");
  EXPECT_EQ(m_frame->Settings().m_nFileSuffix, 1);
  EXPECT_EQ(m_frame->Settings().m_nFileFormat, 1);
  EXPECT_EQ(m_frame->Settings().m_crBkColor, chosen);
  // The target field was left unchanged, so the frame keeps the record directory.
  EXPECT_EQ(m_frame->Settings().m_strTargetDir, wxGetApp().m_strRecordDir);
  EXPECT_EQ(ActiveBackground(), chosen);
  // Told once: the saves that follow add nothing but run-log lines.
  m_frame->SaveSettings();
  // Removing the directory made at the start leaves no folder where config.ini belongs.
  std::filesystem::remove(Ini());
}
