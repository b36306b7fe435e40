// The frame's view management under a real display: numbering of the views New Measurement
// opens, the colour and power views in a tab group of their own at the right, which tabs count as
// visible, and the note for a kind without a view.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/main_frame.h"
#include "shell/model/measurement_views.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/base_view.h"
#include "views/model/color_source.h"

using namespace std::chrono_literals;

namespace {

std::wstring Text(int id) { return LoadResString(id); }

class ViewManagementTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFiles();
    SetUiLanguage(UiLanguage::English);
    m_frame = StartMainFrame();
    ASSERT_NE(m_frame, nullptr);
    m_tabs = m_frame->GetNotebook();
  }
  void TearDown() override {
    if (m_frame) {
      EXPECT_TRUE(CloseMainFrame(m_frame));
    }
  }

  // New Measurement after the chooser, with its split given time to happen.
  void Measure(MeasureKind kind, ColorSource source = ColorSource::Reflectivity) {
    m_frame->OpenMeasurementViews(ToInt(kind), static_cast<int>(source));
    // The split is posted; on a loaded machine the views' first updates may come before it.
    (void)RunEventLoopUntil([] { return !wxTheApp->HasPendingEvents(); }, 5000ms);
    RunEventLoopFor(100ms);
  }
  std::vector<std::wstring> PageTitles() const {
    std::vector<std::wstring> titles;
    for (size_t i = 0; i < m_tabs->GetPageCount(); ++i) titles.push_back(FromWx(m_tabs->GetPageText(i)));
    return titles;
  }
  int PageIndex(const std::wstring& title) const {
    for (size_t i = 0; i < m_tabs->GetPageCount(); ++i)
      if (FromWx(m_tabs->GetPageText(i)) == title) return static_cast<int>(i);
    return -1;
  }
  wxAuiTabCtrl* GroupOf(const std::wstring& title) const {
    const int index = PageIndex(title);
    if (index < 0) return nullptr;
    wxAuiTabCtrl* group = nullptr;
    int at = -1;
    return m_tabs->FindTab(m_tabs->GetPage(static_cast<size_t>(index)), &group, &at) ? group : nullptr;
  }
  bool CloseView(const std::wstring& title) {
    for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector()) {
      if (FromWx(doc->GetUserReadableName()) != title) continue;
      const bool closed = m_frame->GetDocumentManager()->CloseDocument(doc, true);
      RunEventLoopFor(50ms);
      return closed;
    }
    return false;
  }

  CMainFrame* m_frame = nullptr;
  wxAuiNotebook* m_tabs = nullptr;
};

}  // namespace

TEST_F(ViewManagementTest, SpectrumViewsAreNumberedAndALastNumberIsUsedAgain) {
  const std::wstring spectrum = Text(IDS_SPECTRUM);
  Measure(MeasureKind::Spectrum);
  Measure(MeasureKind::Spectrum);
  EXPECT_EQ(PageTitles(), (std::vector<std::wstring>{spectrum, spectrum + L"(2)", spectrum + L"(3)"}));
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m_frame->m_nPendingKind, 0);

  // The last view's number is free again; a number in the middle is not filled.
  ASSERT_TRUE(CloseView(spectrum + L"(3)"));
  Measure(MeasureKind::Spectrum);
  EXPECT_EQ(PageTitles().back(), spectrum + L"(3)");
  ASSERT_TRUE(CloseView(spectrum + L"(2)"));
  Measure(MeasureKind::Spectrum);
  EXPECT_EQ(PageTitles().back(), spectrum + L"(4)");
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 2, 3}));
  // None of these has a tab group of its own.
  EXPECT_EQ(GroupOf(spectrum), GroupOf(spectrum + L"(4)"));
}

TEST_F(ViewManagementTest, PowerSitsBesideItsAbsoluteIrradianceViewAndBothAreVisible) {
  const std::wstring spectrum = Text(IDS_SPECTRUM);
  const std::wstring absolute = Text(IDS_ABS_IRRADIANCE);
  const std::wstring power = Text(IDS_POWER);
  Measure(MeasureKind::Power);
  ASSERT_EQ(PageTitles(), (std::vector<std::wstring>{spectrum, absolute, power}));
  EXPECT_EQ(m_frame->m_avViewNumbers[6], std::vector<int>{0});
  EXPECT_EQ(m_frame->m_avViewNumbers[10], std::vector<int>{0});

  wxAuiTabCtrl* main = GroupOf(absolute);
  wxAuiTabCtrl* side = GroupOf(power);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(side, nullptr);
  EXPECT_NE(main, side);
  EXPECT_EQ(GroupOf(spectrum), main);
  // The power group stands at the right, 293 pixels wide (its tab strip spans the group).
  const wxRect mainRect = main->GetRect();
  const wxRect sideRect = side->GetRect();
  EXPECT_GT(sideRect.x, mainRect.x + mainRect.width / 2);
  EXPECT_NEAR(sideRect.width, kSideTabGroupWidthPx, 12);
  EXPECT_GT(mainRect.width, sideRect.width);

  // The active page of each group is visible; the spectrum view behind the absolute-irradiance
  // view is not.
  EXPECT_TRUE(m_frame->IsViewTabActive(absolute));
  EXPECT_TRUE(m_frame->IsViewTabActive(power));
  EXPECT_FALSE(m_frame->IsViewTabActive(spectrum));
  EXPECT_EQ(m_frame->ActiveTabLabels().size(), 2u);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("viewcmds_power_tab_groups.png")));

  // Bringing the spectrum view forward hides the absolute-irradiance view, not the power view.
  m_tabs->SetSelection(static_cast<size_t>(PageIndex(spectrum)));
  RunEventLoopFor(50ms);
  EXPECT_TRUE(m_frame->IsViewTabActive(spectrum));
  EXPECT_FALSE(m_frame->IsViewTabActive(absolute));
  EXPECT_TRUE(m_frame->IsViewTabActive(power));
  EXPECT_FALSE(m_frame->IsViewTabActive(L"Nothing"));
}

TEST_F(ViewManagementTest, PowerWithAnAbsoluteIrradianceViewOpenOpensOnlyThePowerView) {
  Measure(MeasureKind::AbsIrradiance);
  const size_t before = m_tabs->GetPageCount();
  Measure(MeasureKind::Power);
  ASSERT_EQ(m_tabs->GetPageCount(), before + 1);
  EXPECT_EQ(PageTitles().back(), Text(IDS_POWER));
  EXPECT_NE(GroupOf(Text(IDS_POWER)), GroupOf(Text(IDS_ABS_IRRADIANCE)));
  EXPECT_EQ(m_frame->m_avViewNumbers[6], std::vector<int>{0});
}

TEST_F(ViewManagementTest, ColourFromReflectivityOpensItsSourcesAndStandsAloneAtTheRight) {
  Measure(MeasureKind::Color, ColorSource::Reflectivity);
  const std::vector<std::wstring> titles = PageTitles();
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[1], Text(IDS_REL_IRRADIANCE));
  EXPECT_EQ(titles[2], Text(IDS_REFLECTIVITY));
  EXPECT_EQ(titles[3], Text(IDS_COLOR));
  EXPECT_EQ(m_frame->m_nColorSource, 0);
  wxAuiTabCtrl* side = GroupOf(Text(IDS_COLOR));
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->GetPageCount(), 1u);
  EXPECT_NE(side, GroupOf(Text(IDS_REFLECTIVITY)));
  EXPECT_TRUE(m_frame->IsViewTabActive(Text(IDS_COLOR)));
  EXPECT_TRUE(m_frame->IsViewTabActive(Text(IDS_REFLECTIVITY)));
  EXPECT_FALSE(m_frame->IsViewTabActive(Text(IDS_REL_IRRADIANCE)));
}

// The irradiance calibration's view holds no number of its own but shows one no other open view
// shows, so every tab has a title of its own, and closing it leaves the other views' numbers.
TEST_F(ViewManagementTest, IrradianceCalibrationViewHasATitleOfItsOwnAndLeavesTheNumbers) {
  const std::wstring absolute = Text(IDS_ABS_IRRADIANCE);
  const auto titlesAreUnique = [&] {
    std::vector<std::wstring> titles = PageTitles();
    std::sort(titles.begin(), titles.end());
    return std::adjacent_find(titles.begin(), titles.end()) == titles.end();
  };
  // Calibrate, then measure: two tabs, two titles.
  Measure(MeasureKind::IrradianceCalibration);
  EXPECT_EQ(PageTitles().back(), absolute);
  EXPECT_TRUE(m_frame->m_avViewNumbers[6].empty()) << "the calibration's view holds no number";
  Measure(MeasureKind::AbsIrradiance);
  EXPECT_EQ(PageTitles().back(), absolute + L"(2)");
  EXPECT_EQ(m_frame->m_avViewNumbers[6], std::vector<int>{1});
  EXPECT_TRUE(titlesAreUnique());

  // A calibration while views are open takes the next free number too.
  Measure(MeasureKind::IrradianceCalibration);
  EXPECT_EQ(PageTitles().back(), absolute + L"(3)");
  EXPECT_EQ(m_frame->m_avViewNumbers[6], std::vector<int>{1});
  EXPECT_TRUE(titlesAreUnique());

  // Closing the first calibration's view leaves the other views their numbers; new views count
  // on past every number shown.
  ASSERT_TRUE(CloseView(absolute));
  EXPECT_EQ(m_frame->m_avViewNumbers[6], std::vector<int>{1});
  Measure(MeasureKind::IrradianceCalibration);
  EXPECT_EQ(PageTitles().back(), absolute + L"(4)");
  Measure(MeasureKind::AbsIrradiance);
  EXPECT_EQ(PageTitles().back(), absolute + L"(5)");
  EXPECT_EQ(m_frame->m_avViewNumbers[6], (std::vector<int>{1, 4}));
  EXPECT_TRUE(titlesAreUnique());
  EXPECT_TRUE(m_frame->m_avViewNumbers[5].empty());
}

TEST_F(ViewManagementTest, AMeasurementViewMadeWithoutANumberGivesNoneBack) {
  // The view base follows the same rule as the calibration's view: it shows a number no other
  // view of its kind shows and, closed, leaves the numbers of the views that hold theirs.
  const std::wstring spectrum = Text(IDS_SPECTRUM);
  Measure(MeasureKind::Spectrum);
  ASSERT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 1}));
  auto* unnumbered = dynamic_cast<CBaseView*>(m_frame->OpenView(ViewTemplate::Spectrum, MeasureKind::Spectrum, false));
  ASSERT_NE(unnumbered, nullptr);
  EXPECT_EQ(unnumbered->m_strTitle, spectrum + L"(3)");
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 1}));
  ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(unnumbered->GetDocument(), true));
  RunEventLoopFor(50ms);
  EXPECT_EQ(m_frame->m_avViewNumbers[1], (std::vector<int>{0, 1}));
  Measure(MeasureKind::Spectrum);
  EXPECT_EQ(PageTitles().back(), spectrum + L"(3)");
}

TEST_F(ViewManagementTest, AKindWithoutAViewIsAnUnknownApplication) {
  const size_t before = m_tabs->GetPageCount();
  for (const MeasureKind kind : {MeasureKind::SpectralMatch, MeasureKind::None}) {
    wxTEST_DIALOG(m_frame->OpenMeasurementViews(ToInt(kind), 0),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Unknow Application"));
    EXPECT_EQ(m_frame->m_nPendingKind, 0);
  }
  EXPECT_EQ(m_tabs->GetPageCount(), before);
}

namespace {

bool IsSideTitle(const std::wstring& title) {
  return title.rfind(Text(IDS_COLOR), 0) == 0 || title.rfind(Text(IDS_POWER), 0) == 0;
}

}  // namespace

// A long run of the program: one measurement after another, and every tab group stays readable.
// Plain views open in the main group whichever group was active; a colour or power view gets a
// side group of its own at the right while the main group can give one, and joins the rightmost
// side group when it cannot.
TEST_F(ViewManagementTest, ALongRunOfMeasurementsKeepsEveryTabGroupReadable) {
  constexpr int kTolerancePx = 12;
  const int total = m_tabs->GetClientSize().GetWidth();
  ASSERT_GE(total, 4 * kSideTabGroupWidthPx + 3 * kTolerancePx) << "the test display's width";
  // On the test display the main group can give two side groups (one for the first colour view,
  // one for the power view) and a third, but not a fourth: the third colour view becomes a tab.
  ASSERT_LT(total, 5 * kSideTabGroupWidthPx) << "the test display's width";
  struct Step {
    MeasureKind kind;
    ColorSource source;
    const char* name;
    size_t groups;  // the tab groups after the step
  } const steps[] = {
      {MeasureKind::Spectrum, ColorSource::Reflectivity, "spectrum", 1},
      {MeasureKind::Color, ColorSource::Reflectivity, "colour on reflectivity", 2},
      {MeasureKind::Raman, ColorSource::Reflectivity, "Raman", 2},
      {MeasureKind::Power, ColorSource::Reflectivity, "power", 3},
      {MeasureKind::Color, ColorSource::RelIrradiance, "second colour", 4},
      {MeasureKind::Color, ColorSource::AbsIrradiance, "third colour", 4},
      {MeasureKind::Concentration, ColorSource::Reflectivity, "concentration", 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // The user looks at a side group's view before each measurement.
    for (size_t i = 0; i < m_tabs->GetPageCount(); ++i)
      if (IsSideTitle(FromWx(m_tabs->GetPageText(i)))) m_tabs->SetSelection(i);
    Measure(s.kind, s.source);

    std::vector<wxAuiTabCtrl*> groups;
    wxAuiTabCtrl* main = nullptr;
    for (const std::wstring& title : PageTitles()) {
      wxAuiTabCtrl* group = GroupOf(title);
      ASSERT_NE(group, nullptr) << testing::PrintToString(title);
      if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
      if (!IsSideTitle(title)) {
        if (!main) main = group;
        EXPECT_EQ(group, main) << "a plain view outside the main group: " << testing::PrintToString(title);
      }
    }
    ASSERT_NE(main, nullptr);
    int sum = 0;
    for (wxAuiTabCtrl* group : groups) {
      const int width = group->GetRect().width;
      sum += width;
      EXPECT_GE(width, kSideTabGroupWidthPx - kTolerancePx) << "a group too narrow to read";
      if (group != main) {
        EXPECT_NEAR(width, kSideTabGroupWidthPx, kTolerancePx) << "a side group";
        EXPECT_GT(group->GetRect().x, main->GetRect().x) << "side groups stand at the right";
      }
    }
    EXPECT_NEAR(sum, total, kTolerancePx * static_cast<int>(groups.size())) << "the groups share the width";
    EXPECT_EQ(groups.size(), s.groups);
  }
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("viewcmds_long_run_tab_groups.png")));
  // The third colour view shares the rightmost side group.
  wxAuiTabCtrl* third = GroupOf(Text(IDS_COLOR) + L"(3)");
  ASSERT_NE(third, nullptr);
  for (const std::wstring& title : PageTitles())
    EXPECT_LE(GroupOf(title)->GetRect().x, third->GetRect().x) << testing::PrintToString(title);
  EXPECT_EQ(third->GetPageCount(), 2u);

  // Closing the last view of a side group gives its width back.
  const std::wstring power = Text(IDS_POWER);
  ASSERT_EQ(GroupOf(power)->GetPageCount(), 1u);
  ASSERT_TRUE(CloseView(power));
  (void)RunEventLoopUntil([] { return !wxTheApp->HasPendingEvents(); }, 5000ms);
  RunEventLoopFor(100ms);
  std::vector<wxAuiTabCtrl*> left;
  int sum = 0;
  for (const std::wstring& title : PageTitles())
    if (wxAuiTabCtrl* group = GroupOf(title); std::find(left.begin(), left.end(), group) == left.end()) {
      left.push_back(group);
      sum += group->GetRect().width;
    }
  EXPECT_EQ(left.size(), 3u);
  EXPECT_NEAR(sum, total, kTolerancePx * 3) << "no gap where the power group stood";
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("viewcmds_long_run_power_closed.png")));
}
