/*
 * Drives the colour wizard's pages through a modal run and checks how the sheet reacts.
 * ColorPagesTest adds two helpers to PageTestBase: Choose finds a radio button on a CColorPage by
 * id and picks it, and PagesAfterFirst lists the pages behind index 0 so a test can compare page
 * order. Each test builds a CPropSheet on the shared host and adds a page. It then hands
 * RunModalWith the call that runs the wizard and a lambda that acts while the sheet is modal,
 * ending with Cancel or Finish. Results are read from the page and sheet after the run returns.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>

#include "tests/gui/wizards/page_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "wizards/color_option_page.h"
#include "wizards/color_page.h"
#include "wizards/prop_sheet.h"

namespace {

using namespace std::chrono_literals;


class ColorPagesTest : public PageTestBase {
 protected:
  // ASSERT_NE in a void helper returns only from this helper when it fails, so the calling test
  // goes on; the id is streamed into the failure message.
  static void Choose(CColorPage& page, int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(page.GetWindow()->FindWindow(id));
    ASSERT_NE(radio, nullptr) << id;
    ChooseRadioButton(radio);
  }
  static std::vector<CWizardPage*> PagesAfterFirst(const CPropSheet& sheet) {
    std::vector<CWizardPage*> pages;
    // Starts at 1 because index 0 is the page the test added itself; the list is empty when the
    // sheet holds only that page.
    for (int i = 1; i < sheet.GetPageCount(); ++i) pages.push_back(sheet.GetPage(i));
    return pages;
  }
};

TEST_F(ColorPagesTest, TheSourceChoiceReplacesThePagesBehindTheColourPage) {
  CPropSheet sheet(m_host, L"Color");
  CColorPage& page = sheet.AddPage(std::make_unique<CColorPage>());
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        // Before a source is picked, the test expects only Back to be shown, so the wizard cannot
        // move on.
        EXPECT_EQ(Shown(sheet), kBack) << "no source chosen yet";
        for (int id : {CColorPage::kReflectivityId, CColorPage::kRelIrradianceId, CColorPage::kAbsIrradianceId})
          EXPECT_FALSE(dynamic_cast<wxRadioButton*>(page.GetWindow()->FindWindow(id))->GetValue()) << id;
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("colour_source_page.png")));
        // Choosing the same source twice checks that the pages behind are replaced rather than
        // appended a second time.
        Choose(page, CColorPage::kReflectivityId);
        Choose(page, CColorPage::kReflectivityId);
        EXPECT_EQ(PagesAfterFirst(sheet),
                  (std::vector<CWizardPage*>{&sheet.m_pageWhiteBoard, &sheet.m_pageReferenceTemp,
                                             &sheet.m_pageBackground, &sheet.m_pageColorOptions}))
            << "one copy of each page however often the source is chosen";
        EXPECT_EQ(Shown(sheet), kNext);
        // Switching to absolute irradiance drops the white board and reference temperature pages
        // and puts the cal file page before the options.
        Choose(page, CColorPage::kAbsIrradianceId);
        EXPECT_EQ(PagesAfterFirst(sheet), (std::vector<CWizardPage*>{&sheet.m_pageBackground, &sheet.m_pageCalFile,
                                                                     &sheet.m_pageColorOptions}));
        EXPECT_EQ(sheet.m_nColorSource, ColorSource::AbsIrradiance);
        ClickButton(&sheet, CPropSheet::kBackId);
        EXPECT_EQ(sheet.GetActivePage(), &page) << "Back stays on the first page";
        ClickButton(&sheet, wxID_CANCEL);
      });
  // The choice outlives the cancelled run: the page keeps the last source picked.
  EXPECT_TRUE(page.m_bSourceChosen);
  EXPECT_EQ(page.m_nColorSource, ColorSource::AbsIrradiance);
}

TEST_F(ColorPagesTest, TheOptionsPageIsDoneAtOnceAndHandsItsChoicesToTheSheet) {
  // Each case unchecks boxes and sets both list selections on the options page, presses Finish,
  // and compares the options the sheet then holds with the expected ones.
  const struct {
    const char* name;
    std::vector<int> uncheck;  // box ids turned off
    int observer, illuminant;  // list selections
    ColorOptions expected;
  } kCases[] = {
      {"defaults", {}, 0, 0, ColorOptions{}},
      {"changed", {1015, 1023}, 1, 4, [] {
         ColorOptions o;
         o.Set(ColorOptionFlag::Cri, false);
         o.Set(ColorOptionFlag::YellownessIndex, false);
         o.m_nObserver = kObserver10Degree;
         o.m_nIlluminant = 4;  // D65
         return o;
       }()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CPropSheet sheet(m_host, L"Color");
    sheet.m_colorOptions.m_nObserver = 0;
    CColorOptionPage& page = sheet.m_pageColorOptions;
    sheet.AddPage(page);
    const int code = RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          EXPECT_EQ(Shown(sheet), kFinish) << "the last page is done when it is set up";
          wxWindow* window = page.GetWindow();
          EXPECT_FALSE(window->FindWindow(1019)->IsShown()) << "whiteness and tint is never offered";
          for (int id : c.uncheck) dynamic_cast<wxCheckBox*>(window->FindWindow(id))->SetValue(false);
          dynamic_cast<wxChoice*>(window->FindWindow(CColorOptionPage::kObserverId))->SetSelection(c.observer);
          dynamic_cast<wxChoice*>(window->FindWindow(CColorOptionPage::kIlluminantId))->SetSelection(c.illuminant);
          // Only the defaults case saves a screenshot, after a pause so the page is drawn first.
          if (c.uncheck.empty()) {
            RunEventLoopFor(100ms);
            EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("colour_options_page.png")));
          }
          ClickButton(&sheet, CPropSheet::kFinishId);
        });
    // Finish ends the modal run with wxID_OK, and the sheet records that it finished.
    EXPECT_EQ(code, wxID_OK);
    EXPECT_TRUE(sheet.m_bFinished);
    EXPECT_EQ(sheet.m_colorOptions, c.expected);
  }
}

}  // namespace
