// The New Measurement chooser inside the main frame: the kinds it offers, its refusal of a kind
// whose view is open, and the spectrum view it opens, also after every view was closed.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/docview.h>

#include "platform/base/string_table.h"
#include "shell/command_ids.h"
#include "shell/create_new_meas.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

namespace {

// Chooses New Measurement and runs `script` on the chooser while it is shown.
void RunChooser(CMainFrame& frame, const std::function<void(CCreateNewMeas&)>& script) {
  // Only the chooser and a wizard sheet may run as real modal dialogs while this guard lives; the
  // predicate accepts a dialog by its dynamic type.
  const AllowRealModalDialogs allow([](wxDialog* dialog) {
    return dynamic_cast<CCreateNewMeas*>(dialog) != nullptr || dynamic_cast<CPropSheet*>(dialog) != nullptr;
  });
  // The script is queued before the command is sent because the command blocks in the chooser's
  // modal loop, and the queued call runs inside that loop.
  wxTheApp->CallAfter([script] {
    // The 50 ms let the chooser appear and turn modal before ShownModal looks for it.
    RunEventLoopFor(50ms);
    CCreateNewMeas* chooser = ShownModal<CCreateNewMeas>();
    ASSERT_NE(chooser, nullptr);
    script(*chooser);
    // A script that left the chooser open still ends it with Cancel, so the command, and with it
    // RunChooser, can return.
    if (chooser->IsModal()) chooser->EndModal(wxID_CANCEL);
  });
  SendFrameCommand(frame, cmd::ID_NEW_MEASUREMENT);
}

// Each test gets its own main frame, built in SetUp and closed in TearDown.
class NewMeasurementTest : public testing::Test {
 protected:
  // The settings files are removed and English set before the frame starts, so every test begins
  // from the default settings and the English labels compared below.
  void SetUp() override {
    ResetSettingsFiles();
    SetUiLanguage(UiLanguage::English);
    m_frame = StartMainFrame();
    ASSERT_NE(m_frame, nullptr);
  }
  // Closing is only an expectation, so a frame that outlives its test is reported without stopping
  // the remaining teardown.
  void TearDown() override { EXPECT_TRUE(CloseMainFrame(m_frame)); }

  CMainFrame* m_frame = nullptr;
};

TEST_F(NewMeasurementTest, OffersTheKindsWithTheirPagesRefusesAnOpenKindAndOpensSpectrumViews) {
  // Opening absolute irradiance views first makes that kind already open, so the chooser must
  // refuse it; the two asserts check that this one call put one view into each of both lists.
  m_frame->OpenMeasurementViews(static_cast<int>(MeasureKind::AbsIrradiance), 0);
  RunEventLoopFor(200ms);
  ASSERT_EQ(m_frame->m_avViewNumbers[6].size(), 1u);
  ASSERT_EQ(m_frame->m_avViewNumbers[1].size(), 1u);
  RunChooser(*m_frame, [&](CCreateNewMeas& chooser) {
    EXPECT_TRUE(chooser.FindWindow(1011)->IsEnabled()) << "Spectrum View";
    EXPECT_TRUE(chooser.FindWindow(1014)->IsEnabled()) << "Absolute Irradiance: background and calibration file";
    EXPECT_EQ(chooser.FindWindow(1024), nullptr) << "Spectral Match is not shown";
    EXPECT_EQ(chooser.FindWindow(1014)->GetLabel(), "Absolute Irradiance");
    EXPECT_TRUE(SaveWindowScreenshot(&chooser, ArtifactPath("new_measurement_chooser.png")));
    // The click must raise exactly one message dialog, which is answered with OK; a missing or
    // different dialog fails the test.
    wxTEST_DIALOG(EXPECT_TRUE(ClickButton(&chooser, 1014)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("already open"));
    EXPECT_TRUE(chooser.IsModal()) << "a refused kind leaves the chooser open";
    // The refused kind is not recorded as pending: the frame's pending kind stays 0.
    EXPECT_EQ(m_frame->m_nPendingKind, 0);
    // Spectrum View is taken although a spectrum view is already open, and it closes the chooser.
    EXPECT_TRUE(ClickButton(&chooser, 1011));
    EXPECT_FALSE(chooser.IsModal());
  });
  RunEventLoopFor(200ms);
  EXPECT_EQ(m_frame->m_avViewNumbers[1].size(), 2u) << "a spectrum view is never refused";

  // Cancel, the third way out, closes the chooser with the view count unchanged at 2.
  RunChooser(*m_frame, [&](CCreateNewMeas& chooser) { EXPECT_TRUE(ClickButton(&chooser, wxID_CANCEL)); });
  RunEventLoopFor(100ms);
  EXPECT_EQ(m_frame->m_avViewNumbers[1].size(), 2u) << "Cancel opens nothing";
}

// Cancelling the wizard must close the chooser without creating anything, while the frame still
// records the kind.
TEST_F(NewMeasurementTest, RunsTheKindsWizardAndACancelledWizardOpensNothing) {
  RunChooser(*m_frame, [&](CCreateNewMeas& chooser) {
    // The wizard script is queued from inside the chooser's script because clicking the kind's
    // button blocks in the wizard's modal loop; the queued call then finds the modal sheet among
    // the top-level windows.
    wxTheApp->CallAfter([] {
      RunEventLoopFor(100ms);
      CPropSheet* sheet = nullptr;
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* shown = dynamic_cast<CPropSheet*>(window); shown && shown->IsModal()) sheet = shown;
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->GetPageCount(), 2) << "background, then the calibration file";
      EXPECT_EQ(sheet->GetActivePage(), &sheet->m_pageBackground);
      EXPECT_TRUE(SaveWindowScreenshot(sheet, ArtifactPath("absolute_irradiance_wizard.png")));
      EXPECT_TRUE(ClickButton(sheet, wxID_CANCEL));
    });
    EXPECT_TRUE(ClickButton(&chooser, 1014));
    EXPECT_FALSE(chooser.IsModal()) << "the chooser closes with its wizard";
    // A cancelled wizard leaves the chooser's created flag false.
    EXPECT_FALSE(chooser.m_bCreated);
  });
  RunEventLoopFor(200ms);
  // Unlike the refusal in the first test, which leaves 0, a kind whose wizard was cancelled is
  // still stored as pending.
  EXPECT_EQ(m_frame->m_nPendingKind, static_cast<int>(MeasureKind::AbsIrradiance)) << "recorded though cancelled";
  EXPECT_TRUE(m_frame->m_avViewNumbers[6].empty());
}

TEST_F(NewMeasurementTest, BringsAViewBackAfterTheLastOneWasClosed) {
  // Every open document is closed with force, so nothing can veto the close and the frame is left
  // with no view at all.
  for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
    ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(doc, true));
  RunEventLoopFor(200ms);
  ASSERT_TRUE(m_frame->GetDocumentManager()->GetDocumentsVector().empty());
  // Even with no document left, the chooser's Spectrum View button creates exactly one new
  // document with one spectrum view.
  RunChooser(*m_frame, [](CCreateNewMeas& chooser) { EXPECT_TRUE(ClickButton(&chooser, 1011)); });
  RunEventLoopFor(200ms);
  EXPECT_EQ(m_frame->GetDocumentManager()->GetDocumentsVector().size(), 1u);
  EXPECT_EQ(m_frame->m_avViewNumbers[1].size(), 1u);
}

}  // namespace
