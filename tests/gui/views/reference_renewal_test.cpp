// Save Background Light and Save Reference Light with the measurements open that keep a
// background and a reference of their own (absorbance, transmissivity, reflectivity,
// concentration, and the reflectivity view of a colour measurement with a white-board table of its
// own), each set up through its wizard under lights of its own, one after another in one session.
// The rule: a new background renews the background of the view in front only (its reference stays
// as it was taken); a new reference renews the reference of the view in front only, as the new
// reference less that view's own background, and the reflectivity view keeps its white board. No
// other view's numbers move. The numbers are checked against the stand-in's scenes.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/app_paths.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/absorptivity_view.h"
#include "views/concentration_view.h"
#include "views/lumvia_view.h"
#include "views/reflectivity_view.h"
#include "views/transimission_view.h"
#include "wizards/concentration_method_page.h"
#include "wizards/concentration_parameter_pages.h"
#include "wizards/prop_sheet.h"
#include "wizards/save_bk_page.h"
#include "wizards/save_ref_page.h"

using namespace std::chrono_literals;

namespace {

// The Beer-Lambert set-up: c = A(630 nm) / (e l) with e l = 1.
constexpr double kBeerLambertNm = 630.0;
// Where the curves are compared.
constexpr double kComparedNm[] = {450.0, 520.0, 600.0, 630.0, 700.0, 800.0};

// A reference as the stand-in makes it: the scene at an intensity, taken less a background under
// the lamp at `backgroundLight` (0 is the dark), in the scene's units.
struct Reference {
  const char* scene;
  double intensity;
  double backgroundLight;
};

// What a view measures against: its reference, and the lamp's intensity on its own background.
struct Own {
  Reference reference;
  double dark;
};

class ReferenceRenewalTest : public LiveViewTest {
 protected:
  void SetUp() override {
    ResetSettingsFiles();
    StartWithDevice("dark");
  }

  CSpectrumStore& Store() const { return m_frame->m_store; }

  // A page's Save under the light, then the sheet's next button once the save has enabled it.
  void SaveUnder(CPropSheet& sheet, CWizardPage& page, int saveId, const char* scene, double intensity, int nextId) {
    ShowScene(scene, intensity);
    ASSERT_TRUE(ClickButton(page.GetWindow(), saveId));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, nextId)) << nextId;
    HandlePostedEvents();
  }
  // A ratio measurement's reference and background pages; its reference is `reference`.
  void RatioPages(CPropSheet& sheet, const Reference& reference, int afterBackground) {
    SaveUnder(sheet, sheet.m_pageReference, CSaveRefPage::kSaveId, reference.scene, reference.intensity,
              CPropSheet::kNextId);
    SaveUnder(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "lamp", reference.backgroundLight, afterBackground);
  }
  // The concentration set-up: Beer-Lambert at 630 nm with e l = 1.
  static void ConcentrationPages(CPropSheet& sheet) {
    auto* model = dynamic_cast<CWizardConPage1*>(sheet.GetActivePage());
    ASSERT_NE(model, nullptr);
    ChooseRadioButton(dynamic_cast<wxRadioButton*>(model->GetWindow()->FindWindow(CWizardConPage1::kBeerLambertId)));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    auto* beer = dynamic_cast<CWizardConPage2*>(sheet.GetActivePage());
    ASSERT_NE(beer, nullptr);
    const std::pair<int, const char*> entries[] = {{CWizardConPage2::kExtinctionId, "2"},
                                                   {CWizardConPage2::kPathLengthId, "0.5"},
                                                   {CWizardConPage2::kWavelengthId, "630"}};
    for (const auto& [id, text] : entries) {
      auto* box = dynamic_cast<wxTextCtrl*>(beer->GetWindow()->FindWindow(id));
      ASSERT_NE(box, nullptr) << id;
      box->ChangeValue(text);
    }
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  }
  template <class View>
  View* Newest() const {
    return NewestView<View>(*m_frame->GetDocumentManager());
  }

  // The net signal S - D of the absorber in front less a background under the lamp at `dark`, in
  // the scene's units.
  static double Net(double nm, double dark) { return Scene("absorber", nm) - dark * Scene("lamp", nm); }
  static double Scene(const char* scene, double nm) { return SceneIrradiance(scene, nm); }
  static double NetOf(const Reference& reference, double nm) {
    return reference.intensity * Scene(reference.scene, nm) - reference.backgroundLight * Scene("lamp", nm);
  }

  struct Shown {
    CRatioView* view;
    const Own* own;
    double (*board)(double nm);  // none: the view shows no reflectivity
  };
  std::vector<Shown> RatioViews() const {
    return {{m_absorbance, &m_absorbanceOwn, nullptr},
            {m_transmissivity, &m_transmissivityOwn, nullptr},
            {m_reflectivity, &m_reflectivityOwn, ShippedBoard},
            {m_colourReflectivity, &m_colourOwn, TiltedBoard}};
  }
  // Each ratio view's numbers at the compared wavelengths against the truth of its own background
  // and reference (and for a reflectivity view, of its white board's table); the numbers of each.
  std::vector<std::vector<double>> ExpectRatioViews(const std::string& when) {
    std::vector<std::vector<double>> numbers;
    for (const Shown& s : RatioViews()) {
      SCOPED_TRACE(platform::ToUtf8(s.view->m_strTitle) + " " + when);
      numbers.emplace_back();
      s.view->RunUpdate();
      const ChartSerieBuffer& curve = s.view->GetChart()->GetSerieBuffers().front();
      EXPECT_GT(curve.count, 0);
      if (curve.count == 0) continue;
      for (const double wanted : kComparedNm) {
        const size_t k = Nearest(curve, wanted);
        const double nm = curve.X[k];
        const double ratio = Net(nm, s.own->dark) / NetOf(s.own->reference, nm);
        numbers.back().push_back(curve.Y[k]);
        if (s.view == m_absorbance)
          EXPECT_NEAR(curve.Y[k], -std::log10(ratio), 0.003) << nm << " nm";
        else {
          const double percent = 100.0 * ratio * (s.board ? s.board(nm) : 1.0);
          EXPECT_NEAR(curve.Y[k], percent, 0.003 * percent) << nm << " nm";
        }
      }
    }
    numbers.push_back({ExpectConcentration(when)});
    return numbers;
  }
  // The white-board page: the table from `file`, then Next.
  static void BoardPage(CPropSheet& sheet, const std::filesystem::path& file) {
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageWhiteBoard);
    auto* noBoard =
        dynamic_cast<wxCheckBox*>(sheet.m_pageWhiteBoard.GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId));
    ASSERT_NE(noBoard, nullptr);
    ASSERT_FALSE(noBoard->GetValue());
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(sheet.m_pageWhiteBoard.GetWindow(), CSaveBkPage::kBrowseId)),
                  ExpectFileDialog(wxString(file.string())));
  }
  // The concentration of the samples taken from now on against the truth of its own background
  // and reference; the latest sample.
  double ExpectConcentration(const std::string& when) {
    SCOPED_TRACE("concentration " + when);
    const int taken = m_concentration->GetRun().Count();
    EXPECT_TRUE(RunEventLoopUntil([&] { return m_concentration->GetRun().Count() >= taken + 2; }, 10s));
    if (m_concentration->GetRun().Count() == 0) return 0.0;
    const ChartSerieBuffer& curve = m_absorbance->GetChart()->GetSerieBuffers().front();
    const double nm = curve.X[Nearest(curve, kBeerLambertNm)];
    const double expected = -std::log10(Net(nm, m_concentrationOwn.dark) / NetOf(m_concentrationOwn.reference, nm));
    const double latest = m_concentration->GetRun().Samples().back().value;
    EXPECT_NEAR(latest, expected, 0.003);
    return latest;
  }
  static size_t Nearest(const ChartSerieBuffer& curve, double nm) {
    size_t best = 0;
    for (size_t i = 0; i < static_cast<size_t>(curve.count); ++i)
      if (std::fabs(curve.X[i] - nm) < std::fabs(curve.X[best] - nm)) best = i;
    return best;
  }

  CAbsorptivityView* m_absorbance = nullptr;
  CTransimissionView* m_transmissivity = nullptr;
  CReflectivityView* m_reflectivity = nullptr;
  CReflectivityView* m_colourReflectivity = nullptr;  // the colour measurement's source view
  CConcentrationView* m_concentration = nullptr;
  Own m_absorbanceOwn{{"lamp", 1.0, 0.01}, 0.01};
  Own m_transmissivityOwn{{"lamp", 0.8, 0.0}, 0.0};
  Own m_reflectivityOwn{{"whiteboard", 1.2, 0.02}, 0.02};
  Own m_colourOwn{{"whiteboard", 0.95, 0.005}, 0.005};
  Own m_concentrationOwn{};
};

}  // namespace

TEST_F(ReferenceRenewalTest, EachSaveRenewsWhatItSavesOfTheViewInFrontOnly) {
  const std::filesystem::path shippedBoard = platform::ExeFolder() / "sim" / "sim_whiteboard.wb";
  const std::filesystem::path tiltedBoard = WriteTiltedBoardFile(*m_frame);
  ChooseMeasurement(
      1013, [&](CPropSheet& sheet) { RatioPages(sheet, m_transmissivityOwn.reference, CPropSheet::kFinishId); });
  ChooseMeasurement(1012, [&](CPropSheet& sheet) {
    RatioPages(sheet, m_reflectivityOwn.reference, CPropSheet::kNextId);
    BoardPage(sheet, shippedBoard);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  });
  m_reflectivity = Newest<CReflectivityView>();
  // A colour measurement on reflectivity, with a white-board table of its own: a second
  // reflectivity view, and the store's white board is now the tilted one.
  ChooseMeasurement(1018, [&](CPropSheet& sheet) {
    BoardPage(sheet, tiltedBoard);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    HandlePostedEvents();
    SaveUnder(sheet, sheet.m_pageReferenceTemp, CSaveRefPage::kSaveId, m_colourOwn.reference.scene,
              m_colourOwn.reference.intensity, CPropSheet::kNextId);
    SaveUnder(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "lamp", m_colourOwn.dark, CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageColorOptions);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  });
  m_colourReflectivity = Newest<CReflectivityView>();
  ChooseMeasurement(1010,
                    [&](CPropSheet& sheet) { RatioPages(sheet, m_absorbanceOwn.reference, CPropSheet::kFinishId); });
  // The concentration measures against the background and reference held when it is made: the
  // absorbance's.
  ChooseMeasurement(1023, ConcentrationPages);
  m_concentrationOwn = m_absorbanceOwn;
  m_absorbance = Newest<CAbsorptivityView>();
  m_transmissivity = Newest<CTransimissionView>();
  m_concentration = Newest<CConcentrationView>();
  ASSERT_TRUE(m_absorbance && m_transmissivity && m_reflectivity && m_concentration) << "a set-up opened no view";
  ASSERT_NE(m_colourReflectivity, m_reflectivity);

  ShowScene("absorber", 1.0);
  std::vector<std::vector<double>> numbers = ExpectRatioViews("as set up");
  if (HasFatalFailure()) return;

  // In turn each view in front, and at last the spectrum view, which keeps neither: Save
  // Background under a light of its own, then Save Reference under a light of its own. The views
  // in RatioViews() order, then the concentration.
  struct Case {
    const char* front;
    CBaseView* view;
    Own* own;  // what the front view keeps; none for the spectrum view
    double backgroundLight;
    const char* referenceScene;
    double referenceIntensity;
  };
  const Case cases[] = {
      {"absorbance", m_absorbance, &m_absorbanceOwn, 0.015, "lamp", 0.9},
      {"transmissivity", m_transmissivity, &m_transmissivityOwn, 0.03, "lamp", 1.1},
      {"reflectivity", m_reflectivity, &m_reflectivityOwn, 0.0, "whiteboard", 0.85},
      {"the colour's reflectivity", m_colourReflectivity, &m_colourOwn, 0.025, "whiteboard", 1.05},
      {"concentration", m_concentration, &m_concentrationOwn, 0.005, "lamp", 1.25},
      {"the spectrum view", m_view, nullptr, 0.02, "lamp", 0.7},
  };
  const std::vector<CBaseView*> order = {m_absorbance, m_transmissivity, m_reflectivity, m_colourReflectivity,
                                         m_concentration};
  // The numbers of every view but the one in front are exactly those from before.
  const auto expectOthersSame = [&](const std::vector<std::vector<double>>& after, const CBaseView* front,
                                    const char* command) {
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i] == front) continue;
      EXPECT_EQ(after[i], numbers[i]) << platform::ToUtf8(order[i]->m_strTitle) << " changed by " << command;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.front) + " in front");
    ClickViewTab(*c.view);
    ASSERT_EQ(m_frame->GetActiveView(), static_cast<wxView*>(c.view));

    ShowScene("lamp", c.backgroundLight);
    wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_SAVE_BACKGROUND),
                  ExpectNote(LoadResString(IDS_OVERWRITE_BACKGROUND), wxID_YES),
                  ExpectNote(LoadResString(IDS_SAVE_BACKGROUND_SUCCEEDED)));
    if (c.own) c.own->dark = c.backgroundLight;
    ShowScene("absorber", 1.0);
    std::vector<std::vector<double>> after = ExpectRatioViews("after Save Background");
    expectOthersSame(after, c.view, "Save Background");
    numbers = std::move(after);

    ShowScene(c.referenceScene, c.referenceIntensity);
    wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_SAVE_REFERENCE),
                  ExpectNote(LoadResString(IDS_OVERWRITE_REFERENCE), wxID_YES),
                  ExpectNote(LoadResString(IDS_SAVE_REFERENCE_SUCCEEDED)));
    if (c.own) c.own->reference = Reference{c.referenceScene, c.referenceIntensity, c.own->dark};
    ShowScene("absorber", 1.0);
    after = ExpectRatioViews("after Save Reference");
    expectOthersSame(after, c.view, "Save Reference");
    numbers = std::move(after);
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("reference_renewal_views.png")));
}
