// New Measurement with a device, as a user runs it: the kind's button in the chooser, its wizard
// pages (the reference under the lamp, the background in the dark, the colour options), then the
// views the frame opens, showing the stand-in scene's own values.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/docview.h>

#include "chart/chart_serie_base.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/color_engine.h"
#include "core/irradiance_calibration.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/command_ids.h"
#include "shell/create_new_meas.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/base_view.h"
#include "views/color_view.h"
#include "views/reflectivity_view.h"
#include "views/transimission_view.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

namespace {

double Irradiance(const char* scene, double nm) {
  double value = 0.0;
  EXPECT_EQ(SPSimSceneIrradiance(scene, nm, &value), 1) << scene;
  return value;
}

class MeasurementWizardsTest : public LiveViewTest {
 protected:
  void SetUp() override { StartWithDevice("dark"); }

  // Chooses New Measurement, clicks the kind's button and runs `wizard` on its sheet; without a
  // wizard the chooser's own answer (a refusal box) is expected.
  void Choose(int buttonId, const std::function<void(CPropSheet&)>& wizard) {
    const AllowRealModalDialogs allow([](wxDialog* dialog) {
      return dynamic_cast<CCreateNewMeas*>(dialog) != nullptr || dynamic_cast<CPropSheet*>(dialog) != nullptr;
    });
    wxTheApp->CallAfter([buttonId, wizard] {
      RunEventLoopFor(50ms);
      CCreateNewMeas* chooser = ShownModal<CCreateNewMeas>();
      ASSERT_NE(chooser, nullptr);
      EXPECT_TRUE(chooser->FindWindow(buttonId)->IsEnabled()) << buttonId;
      if (!wizard) {
        wxTEST_DIALOG(EXPECT_TRUE(ClickButton(chooser, buttonId)),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("refused"));
        EXPECT_TRUE(chooser->IsModal());
        chooser->EndModal(wxID_CANCEL);
        return;
      }
      wxTheApp->CallAfter([wizard] {
        RunEventLoopFor(100ms);
        CPropSheet* sheet = ShownModal<CPropSheet>();
        ASSERT_NE(sheet, nullptr);
        wizard(*sheet);
        if (sheet->IsModal()) {
          ADD_FAILURE() << "the wizard was still open";
          sheet->EndModal(wxID_CANCEL);
        }
      });
      EXPECT_TRUE(ClickButton(chooser, buttonId));
      if (chooser->IsModal()) chooser->EndModal(wxID_CANCEL);
    });
    SendFrameCommand(*m_frame, cmd::ID_NEW_MEASUREMENT);
    RunEventLoopFor(300ms);
  }
  // Save on a page, then the sheet's next button once the save has enabled it.
  void SaveThen(CPropSheet& sheet, CWizardPage& page, int saveId, int nextId) {
    ASSERT_TRUE(ClickButton(page.GetWindow(), saveId));
    RunEventLoopFor(50ms);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, nextId)) << nextId;
    RunEventLoopFor(100ms);
  }
  static const ChartSerieBuffer& CurveOf(const CBaseView& view) { return view.GetChart()->GetSerieBuffers().front(); }
  // The open view of class View, shown or not; nullptr when none is open.
  template <class View>
  View* OpenView() const {
    for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
      for (wxView* view : doc->GetViewsVector())
        if (auto* found = dynamic_cast<View*>(view)) return found;
    return nullptr;
  }
};

TEST_F(MeasurementWizardsTest, TransmissivityFromItsWizardShowsTheAbsorbersTransmittance) {
  Choose(1013, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageReference);
    ShowScene("lamp");
    RunEventLoopFor(200ms);
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("transmissivity_wizard_reference.png")));
    SaveThen(sheet, sheet.m_pageReference, CSaveRefPage::kSaveId, CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageBackground);
    ShowScene("dark");
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("transmissivity_wizard_background.png")));
    SaveThen(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, CPropSheet::kFinishId);
  });
  ASSERT_EQ(m_frame->m_avViewNumbers[ToInt(MeasureKind::Transmissivity)].size(), 1u);
  auto* view = dynamic_cast<CTransimissionView*>(m_frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  ShowScene("absorber");
  ASSERT_TRUE(WaitForUpdates(*view, 3));
  const ChartSerieBuffer& t = CurveOf(*view);
  ASSERT_EQ(t.count, kPixels);
  for (std::size_t i = 0; i < static_cast<std::size_t>(t.count); ++i) {
    if (t.X[i] < 420.0 || t.X[i] > 1000.0) continue;
    const double expected = 100.0 * Irradiance("absorber", t.X[i]) / Irradiance("lamp", t.X[i]);
    ASSERT_NEAR(t.Y[i], expected, 0.005 * expected + 0.05) << t.X[i];
  }
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("transmissivity_from_wizard.png")));

  Choose(1013, nullptr);
  EXPECT_EQ(m_frame->m_avViewNumbers[ToInt(MeasureKind::Transmissivity)].size(), 1u) << "a second one is refused";
}

TEST_F(MeasurementWizardsTest, ColourOnReflectivityOpensItsSourceViewsAndTheColourView) {
  Choose(1018, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 4) << "white board, reference with temperature, background, options";
    auto* noBoard =
        dynamic_cast<wxCheckBox*>(sheet.m_pageWhiteBoard.GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId));
    ASSERT_NE(noBoard, nullptr);
    noBoard->SetValue(true);
    sheet.m_pageWhiteBoard.OnNoUseWhiteBoard(true);
    RunEventLoopFor(50ms);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageReferenceTemp);
    ShowScene("whiteboard");
    RunEventLoopFor(200ms);
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("colour_wizard_reference_temperature.png")));
    SaveThen(sheet, sheet.m_pageReferenceTemp, CSaveRefPage::kSaveId, CPropSheet::kNextId);
    ShowScene("dark");
    SaveThen(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageColorOptions);
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("colour_wizard_options.png")));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  });
  for (MeasureKind kind : {MeasureKind::RelIrradiance, MeasureKind::Reflectivity, MeasureKind::Color})
    EXPECT_EQ(m_frame->m_avViewNumbers[ToInt(kind)].size(), 1u) << ToInt(kind);
  EXPECT_EQ(m_frame->GetColorSource(), ColorSource::Reflectivity);
  EXPECT_EQ(m_frame->GetColorOptions(), ColorOptions{});
  // Without a white-board table the board counts as reflecting fully: the view shows the reflector
  // against the white board scene.
  auto* reflectivity = OpenView<CReflectivityView>();
  ASSERT_NE(reflectivity, nullptr);
  ShowScene("reflector");
  ASSERT_TRUE(WaitForUpdates(*reflectivity, 3));
  const ChartSerieBuffer& r = CurveOf(*reflectivity);
  ASSERT_EQ(r.count, kPixels);
  for (std::size_t i = 0; i < static_cast<std::size_t>(r.count); ++i) {
    if (r.X[i] < 420.0 || r.X[i] > 1000.0) continue;
    ASSERT_NEAR(r.Y[i], 100.0 * Irradiance("reflector", r.X[i]) / Irradiance("whiteboard", r.X[i]), 0.5) << r.X[i];
  }

  // The colour view measures the reflector under the reference's black body: its chromaticity is
  // that of Planck's radiator at the reference's temperature times the reflector's reflectance,
  // taken from the scenes themselves on the device's grid. It refreshes once a second.
  auto* colour = OpenView<CColorView>();
  ASSERT_NE(colour, nullptr);
  const int target = colour->GetRefreshCheckCount() + 2;
  ASSERT_TRUE(RunEventLoopUntil([&] { return colour->GetRefreshCheckCount() >= target; }, 10s));
  const double temperature = m_frame->Acquisition().nBlackbodyTemp;
  const std::vector<double> wavelengths(r.X.begin(), r.X.begin() + r.count);
  std::vector<double> truth(wavelengths.size(), 0.0);
  for (std::size_t i = 0; i < wavelengths.size(); ++i) {
    const double nm = wavelengths[i];
    if (nm < 380.0 || nm > 780.0) continue;
    truth[i] = CIrradianceCalibration::PlanckRadiance(temperature, nm) * Irradiance("reflector", nm) /
               Irradiance("whiteboard", nm);
  }
  CColorEngine engine;
  ASSERT_TRUE(engine.Calculator().SetObserver(colour->GetOptions().m_nObserver));
  ASSERT_TRUE(engine.Calculator().SetIlluminant(colour->GetOptions().m_nIlluminant));
  const ColorResult expected = engine.Compute(truth, wavelengths);
  ASSERT_TRUE(expected.m_bValid);
  ASSERT_TRUE(colour->GetResult().m_bValid) << "the colour view shows no colour";
  EXPECT_NEAR(colour->GetResult().m_dx, expected.m_dx, 0.002);
  EXPECT_NEAR(colour->GetResult().m_dy, expected.m_dy, 0.002);
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("colour_from_wizard.png")));
}

}  // namespace
