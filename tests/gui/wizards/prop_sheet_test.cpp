/*
 * Drives CPropSheet, the wizard sheet, through whole modal runs. RunModalWith starts RunWizard,
 * and a script clicks the sheet's Back, Next, Finish and Cancel buttons and the pages' own buttons
 * while the dialog is up. CStepPage writes each hook the sheet calls into the fixture's journal as
 * "caption:hook" and keeps the fixture's count of live pages, so tests can check the order of the
 * hooks and that pages the sheet made are destroyed. Shown reads the button state off the widgets
 * and checks it against the sheet's GetWizardButtons. A last test answers PromptFilePath's file
 * dialog with a path and with Cancel.
 */
#include "wizards/prop_sheet.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/wx/wx_text.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/wizards/model/fake_wizard_host.h"
#include "wizards/prompt_file_path.h"

namespace {

using namespace std::chrono_literals;

// Id of CStepPage's own button; ClickButton looks for it inside the page's window, not the
// sheet's.
constexpr int kDoStepId = 2001;

// A page whose step is done by its button; it writes every hook the sheet calls into a shared
// journal and counts how many pages of its kind are alive.
class CStepPage final : public CWizardPage {
 public:
  // The counter is held by reference: it rises here and falls in the destructor, so the fixture's
  // m_alive is the number of CStepPage objects alive at any moment, including the ones the sheet
  // made.
  CStepPage(const std::wstring& name, std::vector<std::wstring>& journal, int& alive)
      : CWizardPage(name), m_journal(journal), m_alive(alive) {
    ++m_alive;
  }
  ~CStepPage() override { --m_alive; }

  // Builds the page's controls; the journal shows this runs once per page, on its first
  // activation, and not again when Back returns to it.
  bool OnInitDialog() override {
    Note(L"init");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(GetWindow(), wxID_ANY, ToWx(GetCaption())), 0, wxALL, 8);
    auto* step = new wxButton(GetWindow(), kDoStepId, "Do the step");
    // Clicking marks the step done and has the sheet re-evaluate its buttons at once, which turns
    // Next, or Finish on the last page, on while the page stays shown.
    step->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_bDone = true;
      Sheet().UpdateWizardButtons(true, *this);
    });
    sizer->Add(step, 0, wxALL, 8);
    GetWindow()->SetSizer(sizer);
    return true;
  }
  bool OnSetActive() override {
    Note(L"active");
    // Re-applies m_bDone on each activation, so a page done earlier comes back with its forward
    // button enabled.
    Sheet().UpdateWizardButtons(m_bDone, *this);
    Sheet().SetWizardButtonTexts();
    return true;
  }
  bool OnKillActive() override {
    Note(L"kill");
    return true;
  }
  bool OnWizardFinish() override {
    Note(L"finish");
    // Copies the page's done flag into the sheet, where the tests read it after RunWizard returns.
    Sheet().m_bFinished = m_bDone;
    return true;
  }
  void OnCancel() override { Note(L"cancel"); }
  void OnDestroyWindow() override { Note(L"gone"); }

  bool m_bDone = false;

 private:
  void Note(const wchar_t* what) { m_journal.push_back(GetCaption() + L":" + what); }
  std::vector<std::wstring>& m_journal;
  int& m_alive;
};

class PropSheetTest : public testing::Test {
 protected:
  PropSheetTest() { m_host.m_configIni = m_dir / "config.ini"; }

  // The state the sheet's buttons show once the posted states have been applied.
  static WizardButtons Shown(CPropSheet& sheet) {
    HandlePostedEvents();
    auto* next = sheet.FindWindow(CPropSheet::kNextId);
    auto* finish = sheet.FindWindow(CPropSheet::kFinishId);
    // A hidden Next or Finish counts as off whatever its enabled state; Back is judged by its
    // enabled state alone.
    const WizardButtons buttons{sheet.FindWindow(CPropSheet::kBackId)->IsEnabled(),
                                next->IsShown() && next->IsEnabled(), finish->IsShown() && finish->IsEnabled()};
    EXPECT_EQ(buttons, sheet.GetWizardButtons());
    return buttons;
  }
  static wxWindow* PageWindow(const CWizardPage& page) { return page.GetWindow(); }

  TempDir m_dir;
  CFakeWizardHost m_host;
  std::vector<std::wstring> m_journal;
  int m_alive = 0;
};

// Button states as {back, next, finish}; Back is on in each of them, on the first page too.
constexpr WizardButtons kBack{true, false, false};
constexpr WizardButtons kNext{true, true, false};
constexpr WizardButtons kFinish{true, false, true};

TEST_F(PropSheetTest, WalksTwoPagesWithNextBackAndFinish) {
  CStepPage first(L"First", m_journal, m_alive), second(L"Second", m_journal, m_alive);
  CPropSheet sheet(m_host, L"Two pages");
  sheet.AddPage(first);
  sheet.AddPage(second);
  EXPECT_FALSE(first.HasWindow()) << "no page window before the page is shown";

  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_EQ(Shown(sheet), kBack) << "the first step is not done yet";
        EXPECT_EQ(sheet.FindWindow(CPropSheet::kBackId)->GetLabel(), "Back");
        EXPECT_EQ(sheet.FindWindow(CPropSheet::kNextId)->GetLabel(), "Next");
        EXPECT_EQ(sheet.FindWindow(CPropSheet::kFinishId)->GetLabel(), "Finish");
        EXPECT_EQ(sheet.FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
        ClickButton(&sheet, CPropSheet::kNextId);  // disabled: nothing happens
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_FALSE(second.HasWindow());

        ClickButton(PageWindow(first), kDoStepId);
        EXPECT_EQ(Shown(sheet), kNext);
        ClickButton(&sheet, CPropSheet::kNextId);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(Shown(sheet), kBack) << "the last page's step is not done: Back only";
        EXPECT_FALSE(PageWindow(first)->IsShown());
        EXPECT_TRUE(PageWindow(second)->IsShown());

        ClickButton(&sheet, CPropSheet::kBackId);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(Shown(sheet), kNext) << "a page that was done stays done";
        ClickButton(&sheet, CPropSheet::kBackId);  // Back on the first page stays there
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        ClickButton(&sheet, CPropSheet::kNextId);
        ClickButton(PageWindow(second), kDoStepId);
        EXPECT_EQ(Shown(sheet), kFinish);
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("wizard_sheet_last_page.png")));
        ClickButton(&sheet, CPropSheet::kFinishId);
      });

  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  // Moving on calls kill on the old page before active on the new one; returning calls active
  // again without init; Finish calls finish on the last page with no kill after it.
  EXPECT_EQ(m_journal, (std::vector<std::wstring>{L"First:init", L"First:active", L"First:kill", L"Second:init",
                                                  L"Second:active", L"Second:kill", L"First:active", L"First:kill",
                                                  L"Second:active", L"Second:finish"}));
}

TEST_F(PropSheetTest, CancelTellsEveryShownPageAndReportsNothingFinished) {
  CStepPage first(L"First", m_journal, m_alive), second(L"Second", m_journal, m_alive),
      third(L"Third", m_journal, m_alive);
  CPropSheet sheet(m_host, L"Cancelled");
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.AddPage(third);
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        ClickButton(PageWindow(first), kDoStepId);
        ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
        ClickButton(PageWindow(second), kDoStepId);
        EXPECT_EQ(Shown(sheet), kNext);
        // Cleared so that only what Cancel itself causes is compared.
        m_journal.clear();
        ClickButton(&sheet, wxID_CANCEL);
      });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_FALSE(sheet.m_bFinished);
  EXPECT_EQ(m_journal, (std::vector<std::wstring>{L"First:cancel", L"Second:cancel"}))
      << "the page never shown has no window to cancel";
}

// A page that rebuilds the rest of the wizard each time its choice changes, with page objects
// made for the run.
class CMethodPage final : public CWizardPage {
 public:
  CMethodPage(std::vector<std::wstring>& journal, int& alive)
      : CWizardPage(L"Method"), m_journal(journal), m_alive(alive) {}
  // Cuts the sequence after this page, then appends pages handed to the sheet as unique_ptr; e.g.
  // Choose(2) on the first page leaves three pages: Method, Run0, Run1.
  void Choose(int pages) {
    Sheet().RemovePagesAfter(Sheet().GetPageIndex(*this));
    for (int i = 0; i < pages; ++i)
      Sheet().AddPage(std::make_unique<CStepPage>(L"Run" + std::to_wstring(i), m_journal, m_alive));
    Sheet().UpdateWizardButtons(true, *this);
  }
  bool OnSetActive() override {
    // Forward is enabled only once Choose has added pages after this one.
    Sheet().UpdateWizardButtons(Sheet().GetPageCount() > 1, *this);
    return true;
  }

 private:
  std::vector<std::wstring>& m_journal;
  int& m_alive;
};

TEST_F(PropSheetTest, OwnsThePagesMadeWhileItRunsAndDestroysEachOnce) {
  CMethodPage method(m_journal, m_alive);
  {
    CPropSheet sheet(m_host, L"Changing");
    sheet.AddPage(method);
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          EXPECT_EQ(Shown(sheet), kBack) << "no method chosen yet";
          method.Choose(2);
          EXPECT_EQ(Shown(sheet), kNext);
          ClickButton(&sheet, CPropSheet::kNextId);
          CWizardPage* shown = sheet.GetActivePage();
          ASSERT_NE(shown, nullptr);
          EXPECT_TRUE(shown->HasWindow());
          ClickButton(&sheet, CPropSheet::kBackId);
          // Choose(1) after Choose(2) drops Run0 and Run1; the shown page loses its window, but
          // the object is still there for the next check to read.
          method.Choose(1);  // the page shown before goes out of the sequence, with its window
          EXPECT_EQ(sheet.GetPageCount(), 2);
          EXPECT_FALSE(shown->HasWindow());
          method.Choose(3);
          EXPECT_EQ(sheet.GetPageCount(), 4);
          // Six alive: two from Choose(2), one from Choose(1), three from Choose(3); the three
          // removed ones still count.
          EXPECT_EQ(m_alive, 6) << "taken-out pages live as long as the sheet";
          ClickButton(&sheet, wxID_CANCEL);
        });
    // Once the run is over the sequence is cut back to the first page; the counter still reaches 0
    // when the sheet goes out of scope, so each owned page, removed during the run or here, is
    // destroyed once.
    sheet.RemovePagesAfter(0);
    EXPECT_EQ(sheet.GetPageCount(), 1);
  }
  EXPECT_EQ(m_alive, 0);
  EXPECT_FALSE(method.HasWindow()) << "the member page's window went with the sheet";
}

TEST_F(PropSheetTest, ReadsTheRelativeIrradianceSettingsAndWritesThemBack) {
  {
    CPropSheet sheet(m_host, L"Defaults");
    EXPECT_EQ(sheet.m_nRelIrraMethod, 0);
    EXPECT_TRUE(sheet.m_strCalFile.empty());
    EXPECT_FALSE(sheet.m_bExportCalFile);
    EXPECT_EQ(sheet.m_nConMethod, CPropSheet::kNoConMethod);
    sheet.m_nRelIrraMethod = 1;
    sheet.m_strCalFile = L"/data/rel.cal";
    sheet.m_bExportCalFile = true;
    EXPECT_TRUE(sheet.SaveRelIrraSettings());
  }
  // A new sheet already holds the values saved by the earlier one right after construction, before
  // any page is added.
  CPropSheet again(m_host, L"Read back");
  EXPECT_EQ(again.m_nRelIrraMethod, 1);
  EXPECT_EQ(again.m_strCalFile, L"/data/rel.cal");
  EXPECT_TRUE(again.m_bExportCalFile);
  EXPECT_EQ(again.RunWizard(), wxID_CANCEL) << "a wizard without pages ends at once";
}

TEST(PromptFilePath, ReturnsTheChosenPathOrNothingWhenCancelled) {
  TempDir dir;
  const std::wstring chosen = (dir / "spectrum.txt").wstring();
  std::wstring path;
  // wxTEST_DIALOG answers the file dialog PromptFilePath opens with the given path; answered with
  // wxID_CANCEL, the function returns an empty string.
  wxTEST_DIALOG(
      path = PromptFilePath(L"Background file (*.txt)|*.txt|All Files (*.*)|*.*|", L"Set file name", L"", false),
      ExpectFileDialog(ToWx(chosen)));
  EXPECT_EQ(path, chosen);
  wxTEST_DIALOG(path = PromptFilePath(L"All Files (*.*)|*.*|", L"Open", dir.Path().wstring(), true),
                ExpectFileDialog(ToWx(chosen), wxID_CANCEL));
  EXPECT_TRUE(path.empty());
}

}  // namespace
