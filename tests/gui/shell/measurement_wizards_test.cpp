// New Measurement with a device, as a user runs it: the kind's button in the chooser, its wizard
// pages (the reference under the lamp, the background in the dark, the colour options), then the
// views the frame opens, showing the stand-in scene's own values.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/docview.h>

#include "chart/chart_serie_base.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/command_ids.h"
#include "shell/create_new_meas.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/base_view.h"
#include "views/reflectivity_view.h"
#include "views/transimission_view.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

namespace {

template <class Dialog>
Dialog* ShownModal() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) return dialog;
  return nullptr;
}

void Click(wxWindow* parent, int id) {
  wxWindow* button = parent->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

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
        wxTEST_DIALOG(Click(chooser, buttonId), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("refused"));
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
      Click(chooser, buttonId);
      if (chooser->IsModal()) chooser->EndModal(wxID_CANCEL);
    });
    SendFrameCommand(*m_frame, cmd::ID_NEW_MEASUREMENT);
    RunEventLoopFor(300ms);
  }
  // Save on a page, then the sheet's next button.
  void SaveThen(CPropSheet& sheet, CWizardPage& page, int saveId, int nextId) {
    Click(page.GetWindow(), saveId);
    RunEventLoopFor(50ms);
    Click(&sheet, nextId);
    RunEventLoopFor(100ms);
  }
  static const ChartSerieBuffer& CurveOf(const CBaseView& view) { return view.GetChart()->GetSerieBuffers().front(); }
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
    auto* noBoard = dynamic_cast<wxCheckBox*>(sheet.m_pageWhiteBoard.GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId));
    ASSERT_NE(noBoard, nullptr);
    noBoard->SetValue(true);
    sheet.m_pageWhiteBoard.OnNoUseWhiteBoard(true);
    RunEventLoopFor(50ms);
    Click(&sheet, CPropSheet::kNextId);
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
    Click(&sheet, CPropSheet::kFinishId);
  });
  for (MeasureKind kind : {MeasureKind::RelIrradiance, MeasureKind::Reflectivity, MeasureKind::Color})
    EXPECT_EQ(m_frame->m_avViewNumbers[ToInt(kind)].size(), 1u) << ToInt(kind);
  EXPECT_EQ(m_frame->GetColorSource(), ColorSource::Reflectivity);
  EXPECT_EQ(m_frame->GetColorOptions(), ColorOptions{});
  // Without a white-board table the board counts as reflecting fully: the view shows the reflector
  // against the white board scene.
  CReflectivityView* reflectivity = nullptr;
  for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
    for (wxView* view : doc->GetViewsVector())
      if (auto* found = dynamic_cast<CReflectivityView*>(view)) reflectivity = found;
  ASSERT_NE(reflectivity, nullptr);
  ShowScene("reflector");
  ASSERT_TRUE(WaitForUpdates(*reflectivity, 3));
  const ChartSerieBuffer& r = CurveOf(*reflectivity);
  ASSERT_EQ(r.count, kPixels);
  for (std::size_t i = 0; i < static_cast<std::size_t>(r.count); ++i) {
    if (r.X[i] < 420.0 || r.X[i] > 1000.0) continue;
    ASSERT_NEAR(r.Y[i], 100.0 * Irradiance("reflector", r.X[i]) / Irradiance("whiteboard", r.X[i]), 0.5) << r.X[i];
  }
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("colour_from_wizard.png")));
}

}  // namespace
