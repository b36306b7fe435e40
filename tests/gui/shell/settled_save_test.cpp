// Save of the background or the reference stores a spectrum measured wholly under the settings
// in force when it is pressed. A new integration time is typed, never confirmed with Return, and
// the save is pressed at once (the page's Save, or Measurement > Save Background Light after the
// control panel): what is stored is at the level the stand-in device gives that time, not the
// level of the spectrum the store held when the save was pressed. Paused, nothing is saved and a
// note says why; a wizard cancelled while its save waits saves nothing.

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/control_panel.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

namespace {

// The lamp dimmed, so that every integration time below keeps the counts linear (under 40000).
constexpr double kIntensity = 0.03;
constexpr double kLevelTolerance = 0.02;

// A spectrum's level: its peak above its darkest pixel (the blue end, where the lamp gives next
// to nothing). The stand-in's counts above dark are exactly linear in the exposure.
double LevelOf(const double* values, int count) {
  return *std::max_element(values, values + count) - *std::min_element(values, values + count);
}
double LevelOf(const SpectrumSlot& slot) {
  return LevelOf(slot.m_pY.data(), slot.m_nCount);
}

// Answers every message box when it comes, also one a timer shows after the command that led to
// it has returned: Yes to a question, OK otherwise. Keeps the texts.
class AnswerEveryBox : public wxModalDialogHook {
 public:
  AnswerEveryBox() { Register(); }
  ~AnswerEveryBox() override { Unregister(); }
  AnswerEveryBox(const AnswerEveryBox&) = delete;
  AnswerEveryBox& operator=(const AnswerEveryBox&) = delete;

  std::vector<std::wstring> texts;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) return wxID_NONE;
    texts.push_back(FromWx(box->GetMessage()));
    return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

enum class Saver {
  BackgroundPage,  // the background page's acquisition controls, its Save
  ReferencePage,   // the reference page's acquisition controls, its Save
  FrameCommand,    // the control panel's time box, Measurement > Save Background Light
};

struct SaveCase {
  const char* name;
  Saver saver;
  const char* typedMs;  // the integration time typed, in ms (each differs from the one before)
  bool paused;          // acquisition paused before the typing
  bool cancelled;       // the wizard is cancelled while its save waits
  std::vector<std::wstring> notes;  // the boxes on the way
};

class SettledSaveTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice("lamp");
    ShowScene("lamp", kIntensity);
  }
  void TearDown() override {
    LiveViewTest::TearDown();
    ResetSettingsFiles();
  }

  // Types the time on the page and clicks its Save, then waits until the save no longer waits
  // (or cancels the wizard while it waits).
  template <class Page>
  void SaveOnPage(Page& page, int saveId, const SaveCase& c) {
    CPropSheet& sheet = *page.GetSheet();
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          TypeInto(page.Controls().TimeEdit(), c.typedMs);
          ClickOn(page.GetWindow()->FindWindow(saveId));
          if (c.cancelled) {
            ASSERT_TRUE(page.IsSaveWaiting());
            HandlePostedEvents();
            EXPECT_FALSE(page.GetWindow()->IsEnabled()) << "the page is off while its save waits";
            EXPECT_FALSE(sheet.GetWizardButtons().back) << "so are Back, Next and Finish";
            RunEventLoopFor(100ms);  // the disabled controls drawn, well within the 500 ms scan
            EXPECT_TRUE(page.IsSaveWaiting());
            EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("background_page_save_waiting.png")));
            ClickButton(&sheet, wxID_CANCEL);
            return;
          }
          EXPECT_TRUE(RunEventLoopUntil([&] { return !page.IsSaveWaiting(); }, 10s));
          EXPECT_TRUE(page.GetWindow()->IsEnabled());
          EXPECT_EQ(page.m_bStored, !c.paused);
          if (sheet.IsModal()) ClickButton(&sheet, wxID_CANCEL);
        });
  }
};

TEST_F(SettledSaveTest, ASaveStoresASpectrumMeasuredWithTheSettingsShownWhenItIsPressed) {
  CSpectrumStore& store = m_frame->m_store;
  // The lamp's level at the start's 4 ms, from the device's scans; every other time's follows.
  std::vector<double> scan(MAX_SPECTRUM_POINTS);
  int count = 0;
  ASSERT_TRUE(store.SnapshotCurrent(nullptr, scan.data(), count));
  ASSERT_EQ(m_frame->Connection().GetIntegrationTime(), 4000);
  const double levelPerMs = LevelOf(scan.data(), count) / 4.0;
  const std::wstring paused = LoadResString(IDS_PAGE_SAVE_PAUSED);
  const SaveCase cases[] = {
      {"background page", Saver::BackgroundPage, "100", false, false, {}},
      {"reference page", Saver::ReferencePage, "60", false, false, {}},
      {"control panel, then Save Background Light",
       Saver::FrameCommand,
       "120",
       false,
       false,
       {LoadResString(IDS_OVERWRITE_BACKGROUND), LoadResString(IDS_SAVE_BACKGROUND_SUCCEEDED)}},
      {"background page while paused", Saver::BackgroundPage, "80", true, false, {paused}},
      {"control panel while paused, then Save Background Light", Saver::FrameCommand, "90", true, false, {paused}},
      {"background page cancelled while its save waits", Saver::BackgroundPage, "500", false, true, {}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.paused) Pause();
    const bool background = c.saver != Saver::ReferencePage;
    const SpectrumSlot& slot = background ? store.m_background : store.m_reference;
    const std::vector<double> before(slot.m_pY.begin(), slot.m_pY.begin() + slot.m_nCount);
    AnswerEveryBox boxes;
    switch (c.saver) {
      case Saver::BackgroundPage: {
        CPropSheet sheet(*m_frame, L"Settled save");
        sheet.m_pageBackground.m_bShowAcqControls = true;
        sheet.AddPage(sheet.m_pageBackground);
        SaveOnPage(sheet.m_pageBackground, CSaveBkPage::kSaveId, c);
        break;
      }
      case Saver::ReferencePage: {
        CPropSheet sheet(*m_frame, L"Settled save");
        sheet.AddPage(sheet.m_pageReference);
        SaveOnPage(sheet.m_pageReference, CSaveRefPage::kSaveId, c);
        break;
      }
      case Saver::FrameCommand: {
        auto* box = dynamic_cast<wxTextCtrl*>(
            wxWindow::FindWindowByName(ControlPanel::kBoxNames[0], &m_frame->SettingView().GetControlPanel()));
        ASSERT_NE(box, nullptr);
        TypeInto(box, c.typedMs);
        SendFrameCommand(*m_frame, cmd::ID_SAVE_BACKGROUND);
        EXPECT_TRUE(RunEventLoopUntil([&] { return boxes.texts.size() >= c.notes.size(); }, 10s));
        break;
      }
    }
    EXPECT_EQ(boxes.texts, c.notes);
    EXPECT_EQ(m_frame->Connection().GetIntegrationTime(), std::stoi(c.typedMs) * 1000) << "the time typed is taken";
    if (c.cancelled) {
      // The spectrum of the new time comes after the wizard has gone, and is not saved then.
      ASSERT_TRUE(RunEventLoopUntil(
          [&] { return store.CurrentSettingsNumber() == m_frame->Connection().GetSettingsNumber(); }, 10s));
      HandlePostedEvents();
    }
    EXPECT_FALSE(wxIsBusy()) << "the busy cursor ends with the wait";
    if (c.paused || c.cancelled) {
      EXPECT_EQ(std::vector<double>(slot.m_pY.begin(), slot.m_pY.begin() + slot.m_nCount), before)
          << "nothing was saved";
    } else {
      const double expected = levelPerMs * std::stod(c.typedMs);
      EXPECT_NEAR(LevelOf(slot), expected, kLevelTolerance * expected)
          << "the level of the time typed, not of the time before";
    }
    if (c.paused) SendFrameCommand(*m_frame, cmd::ID_RUN);
  }
}

}  // namespace
