// Kivra's dialog in this process: it runs the detection by itself, shows the command and the two
// paths, closes itself, and stops the tool when the user cancels.

#include "kivra/wx/kivra_dlg.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "kivra/wx/kivra_about_dlg.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "tests/gui/support/gui_test.h"
#include "tests/kivra/kivra_test_support.h"

namespace {

using std::chrono::milliseconds;

class KivraDlgTest : public testing::Test {
 protected:
  KivraDlgTest() {
    // The UI language is switched to Simplified Chinese so the failure text and the about box
    // title are checked in that language, and the destructor switches back to English so later
    // tests see the default.
    SetUiLanguage(UiLanguage::SimplifiedChinese);
    std::filesystem::create_directories(m_files.programFolder);
    // Two fake USB devices share vendor 8866 and differ in the flag set; the success test expects
    // the result file to name only the second one, added with {false}.
    AddFakeUsbDevice(m_dir / "sys", {"1-1", "8866", "0001", "Spectrometer A", "SN1001", {true}});
    AddFakeUsbDevice(m_dir / "sys", {"1-2", "8866", "0a2b", "Spectrometer B", "SN2002", {false}});
  }
  ~KivraDlgTest() override { SetUiLanguage(UiLanguage::English); }

  // Only the first test links the real device console tool into the program folder; the others
  // leave the tool missing or write a script at its path.
  void UseRealTool() { std::filesystem::create_symlink(KIVRA_TEST_DEVCON, m_files.ToolPath()); }

  static std::wstring EditText(wxWindow* dialog, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    // A missing or non-text control gives a placeholder string, so a comparison fails with a
    // readable value instead of dereferencing null.
    return edit ? FromWx(edit->GetValue()) : L"(no edit)";
  }

  // Waits until the dialog has ended its run and closed itself.
  static bool WaitUntilClosed(CKivraDlg& dialog) {
    // Both conditions are checked because the run can finish before the dialog has hidden itself;
    // after 20 seconds this returns false.
    return RunEventLoopUntil([&] { return dialog.Run().IsFinished() && !dialog.IsShown(); }, std::chrono::seconds(20));
  }

  TempDir m_dir;
  KivraFiles m_files{m_dir / "bin", m_dir / "config"};
  ScopedEnv m_sysfs{"DEVCON_SYSFS_ROOT", (m_dir / "sys").string()};
};

}  // namespace

TEST_F(KivraDlgTest, RunsTheDetectionShowsItsFilesAndClosesItself) {
  UseRealTool();
  CKivraDlg dialog(nullptr, m_files);
  EXPECT_EQ(FromWx(dialog.GetTitle()), L"Kivra");
  dialog.Show();
  // The tool has ended within a moment; the first pass follows one second later.
  ASSERT_TRUE(RunEventLoopUntil([&] { return std::filesystem::exists(m_files.ListingPath()); }, std::chrono::seconds(5)));
  ASSERT_FALSE(dialog.Run().IsFinished());
  // Ids 1000, 1001 and 1002 are the command, listing path and result path boxes, all read while
  // the run is still going.
  EXPECT_EQ(EditText(&dialog, 1000), m_files.CommandText());
  EXPECT_EQ(EditText(&dialog, 1001), (m_dir / "config" / "devlist.txt").wstring());
  EXPECT_EQ(EditText(&dialog, 1002), (m_dir / "config" / "device.ini").wstring());
  for (int id : {1000, 1001, 1002}) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->IsEditable()) << id;
  }
  EXPECT_TRUE(SaveWindowScreenshot(&dialog, ArtifactPath("kivra_dialog.png")));

  ASSERT_TRUE(WaitUntilClosed(dialog));
  EXPECT_EQ(dialog.Run().Result(), KivraResult::Success);
  EXPECT_EQ(dialog.ExitCode(), 0);
  EXPECT_TRUE(dialog.FailureText().empty());
  // The result uses CRLF line ends and upper-case hex ids, so product id 0a2b is written as
  // 0X0A2B.
  EXPECT_EQ(ReadBytes(m_files.ResultPath()), "[Device]\r\nName= Spectrometer B\r\nPID=0X0A2B\r\nVID=0X8866\r\n");
}

TEST_F(KivraDlgTest, AMissingToolIsShownInPlaceOfTheCommand) {
  CKivraDlg dialog(nullptr, m_files);
  dialog.Show();
  ASSERT_TRUE(WaitUntilClosed(dialog));
  EXPECT_EQ(dialog.Run().Result(), KivraResult::ToolMissing);
  EXPECT_EQ(dialog.ExitCode(), 1);
  const std::wstring expected = L"未找到设备控制台工具 " + m_files.ToolPath().wstring() + L"。";
  EXPECT_EQ(dialog.FailureText(), expected);
  // The same failure text is returned by FailureText and shown in the command box.
  EXPECT_EQ(EditText(&dialog, 1000), expected);
  EXPECT_FALSE(std::filesystem::exists(m_files.ResultPath()));
}

TEST_F(KivraDlgTest, CancelStopsTheTool) {
  const auto pidFile = m_dir / "tool.pid";
  // The script records its own pid and then execs sleep, so the recorded pid stays the sleeping
  // process that Cancel must end.
  WriteScript(m_files.ToolPath(), "echo $$ > \"" + pidFile.string() + "\"; exec sleep 60");
  CKivraDlg dialog(nullptr, m_files);
  dialog.Show();
  ASSERT_TRUE(RunEventLoopUntil([&] { return !ReadBytes(pidFile).empty(); }, std::chrono::seconds(5)));
  const pid_t pid = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
  ASSERT_TRUE(ProcessExists(pid));

  auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
  ASSERT_TRUE(cancel);
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(cancel);
  // The click is sent through the button's own handler synchronously, so the checks below see its
  // effect without running the event loop.
  cancel->GetEventHandler()->ProcessEvent(click);

  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.Run().Result(), KivraResult::Cancelled);
  // Exit codes differ by outcome: 0 on success, 1 for a missing tool and 5 on cancel.
  EXPECT_EQ(dialog.ExitCode(), 5);
  EXPECT_FALSE(ProcessExists(pid));
  // Letting 50 ms of events run gives any queued step of the cancelled run a chance to fire, and
  // PassesRun must stay 0.
  RunEventLoopFor(milliseconds(50));  // no step of the stopped run follows
  EXPECT_EQ(dialog.Run().PassesRun(), 0);
}

TEST_F(KivraDlgTest, TheAboutBoxShowsTheProgramAndVersion) {
  CKivraDlg dialog(nullptr, m_files);
  // The about box is built directly so its labels can be searched, then opened modally through
  // ShowAboutBox and answered with OK.
  CKivraAboutDlg about(&dialog);
  EXPECT_EQ(FromWx(about.GetTitle()), L"关于 Kivra");
  bool foundVersion = false;
  for (wxWindow* child : about.GetChildren())
    if (FromWx(child->GetLabel()) == L"Kivra，1.0 版") foundVersion = true;
  EXPECT_TRUE(foundVersion);
  wxTEST_DIALOG(dialog.ShowAboutBox(), wxExpectDismissableModal<CKivraAboutDlg>(wxID_OK));
  EXPECT_FALSE(dialog.Run().IsFinished());  // never shown, so never started
}
