// The measurement chapters of the user manual, followed on the stand-in device as written: New
// Measurement, the kind's button, each wizard page's step (the light set up as the page asks, Save,
// Browse for the file the page names), then the view, which shows the stand-in scene's own values.
// The kinds whose walk through the chooser other window tests take already are not repeated here.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "chart/chart_serie_base.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/app_paths.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/create_new_meas.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/abs_irradiance_view.h"
#include "views/absorptivity_view.h"
#include "views/color_view.h"
#include "views/concentration_view.h"
#include "views/power_view.h"
#include "views/reflectivity_view.h"
#include "views/rel_irradiance_view.h"
#include "wizards/color_option_page.h"
#include "wizards/concentration_method_page.h"
#include "wizards/concentration_parameter_pages.h"
#include "wizards/prop_sheet.h"
#include "wizards/save_bk_page.h"
#include "wizards/save_ref_page.h"
#include "wizards/wizard_power_page.h"
#include "wizards/wizard_rel_irra_page1.h"

using namespace std::chrono_literals;

namespace {

// The chooser's buttons, in the manual's order.
constexpr int kAbsorbance = 1010;
constexpr int kReflectivity = 1012;
constexpr int kIrradianceCalibrate = 1015;
constexpr int kConcentration = 1023;
constexpr int kAbsoluteIrradiance = 1014;
constexpr int kRelativeIrradiance = 1017;
constexpr int kColorAbsIrradiance = 1019;
constexpr int kColorRelIrradiance = 1020;
constexpr int kPower = 1022;

std::wstring ProgramFolderFile(const char* name) { return (platform::ExeFolder() / "sim" / name).wstring(); }

class ManualMeasurementsTest : public LiveViewTest {
 protected:
  void SetUp() override {
    ResetSettingsFiles();
    StartWithDevice("dark");
  }

  // The page's Save with the device looking at `scene`, then the sheet's Next or Finish; with a
  // picture name, the page is photographed once its preview shows the scene.
  void SaveOn(CPropSheet& sheet, CWizardPage& page, int saveId, const char* scene, int nextId,
              const char* picture = nullptr) {
    ShowScene(scene);
    if (picture) {
      RunEventLoopFor(500ms);
      EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath(picture)));
    }
    ASSERT_TRUE(ClickButton(page.GetWindow(), saveId));
    RunEventLoopFor(50ms);
    Press(sheet, nextId);
  }
  // Browse on a file page, the file chosen in the dialog, then Next or Finish.
  void BrowseFor(CPropSheet& sheet, CSaveBkPage& page, const std::wstring& file, int nextId) {
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page.GetWindow(), CSaveBkPage::kBrowseId)), ExpectFileDialog(file));
    Press(sheet, nextId);
  }
  static void Press(CPropSheet& sheet, int id) {
    ASSERT_TRUE(ClickWhenEnabled(&sheet, id)) << id;
    RunEventLoopFor(100ms);
  }
  static void Click(wxRadioButton* radio) {
    ChooseRadioButton(radio);
    RunEventLoopFor(50ms);
  }
  template <class View>
  View* OpenView() const {
    return NewestView<View>(*m_frame->GetDocumentManager());
  }
  // The view's value nearest to the wavelength, after the device has looked at `scene` for a few
  // updates of the view.
  double ValueAt(CBaseView& view, double nm) const {
    const ChartSerieBuffer& curve = view.GetChart()->GetSerieBuffers().front();
    return CTWChartCtrl::GetValueAtX(curve.Y, nm, curve.count, curve.X);
  }
  void Look(CBaseView& view, const char* scene) {
    ShowScene(scene);
    ASSERT_TRUE(WaitForUpdates(view, 4));
  }
  // The manual's irradiance calibration on the standard lamp, written to `result`.
  void CalibrateOnTheLamp(const std::filesystem::path& result) {
    ChooseMeasurement(kIrradianceCalibrate, [&](CPropSheet& sheet) {
      ASSERT_EQ(sheet.GetPageCount(), 4) << "reference, background, standard lamp, calibration result";
      SaveOn(sheet, sheet.m_pageReference, CSaveRefPage::kSaveId, "lamp", CPropSheet::kNextId);
      SaveOn(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "dark", CPropSheet::kNextId);
      BrowseFor(sheet, sheet.m_pageStandardLamp, ProgramFolderFile("sim_lamp.lmp"), CPropSheet::kNextId);
      BrowseFor(sheet, sheet.m_pageCalResult, result.wstring(), CPropSheet::kFinishId);
    });
  }
};

// Absorbance: the blank as reference, the background in the dark; the view shows the sample's
// absorbance. Then Concentration under the Beer-Lambert law samples c = A / (e l) from it.
TEST_F(ManualMeasurementsTest, AbsorbanceThenConcentrationByTheBeerLambertLaw) {
  ChooseMeasurement(kAbsorbance, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageReference);
    SaveOn(sheet, sheet.m_pageReference, CSaveRefPage::kSaveId, "lamp", CPropSheet::kNextId,
           "manual_reference_page.png");
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageBackground);
    SaveOn(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "dark", CPropSheet::kFinishId,
           "manual_background_page.png");
  });
  auto* absorbance = OpenView<CAbsorptivityView>();
  ASSERT_NE(absorbance, nullptr) << "the finished wizard opens the absorbance view";
  Look(*absorbance, "absorber");
  const double a630 = -std::log10(SceneIrradiance("absorber", 630.0) / SceneIrradiance("lamp", 630.0));
  EXPECT_NEAR(ValueAt(*absorbance, 630.0), a630, 0.02);

  ChooseMeasurement(kConcentration, [&](CPropSheet& sheet) {
    auto* model = dynamic_cast<CWizardConPage1*>(sheet.GetActivePage());
    ASSERT_NE(model, nullptr);
    Click(dynamic_cast<wxRadioButton*>(model->GetWindow()->FindWindow(CWizardConPage1::kBeerLambertId)));
    Press(sheet, CPropSheet::kNextId);
    auto* beer = dynamic_cast<CWizardConPage2*>(sheet.GetActivePage());
    ASSERT_NE(beer, nullptr);
    const auto edit = [&](int id, const char* text) {
      auto* box = dynamic_cast<wxTextCtrl*>(beer->GetWindow()->FindWindow(id));
      ASSERT_NE(box, nullptr) << id;
      box->ChangeValue(text);
    };
    edit(CWizardConPage2::kExtinctionId, "2");
    edit(CWizardConPage2::kPathLengthId, "0.5");
    edit(CWizardConPage2::kWavelengthId, "630");
    edit(CWizardConPage2::kCompoundId, "Dye");
    Press(sheet, CPropSheet::kFinishId);
  });
  auto* concentration = OpenView<CConcentrationView>();
  ASSERT_NE(concentration, nullptr) << "the finished wizard opens the concentration view";
  ASSERT_TRUE(RunEventLoopUntil([&] { return concentration->GetRun().Count() >= 2; }, 10s)) << "no sample was taken";
  // c = A / (e l) with e = 2 and l = 0.5: the absorbance itself.
  EXPECT_NEAR(concentration->GetRun().Samples().back().value, a630, 0.03);
}

// Reflectivity: the white standard as reference, the background, the white board's file; the view
// shows the sample's own reflectance.
TEST_F(ManualMeasurementsTest, ReflectivityAgainstTheWhiteStandardAndItsFile) {
  ChooseMeasurement(kReflectivity, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 3) << "reference, background, white board";
    SaveOn(sheet, sheet.m_pageReference, CSaveRefPage::kSaveId, "whiteboard", CPropSheet::kNextId);
    SaveOn(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "dark", CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageWhiteBoard);
    BrowseFor(sheet, sheet.m_pageWhiteBoard, ProgramFolderFile("sim_whiteboard.wb"), CPropSheet::kFinishId);
  });
  auto* reflectivity = OpenView<CReflectivityView>();
  ASSERT_NE(reflectivity, nullptr) << "the finished wizard opens the reflectivity view";
  Look(*reflectivity, "reflector");
  // The sample's reflectance is the reflector scene over the lamp on a perfect board.
  for (const double nm : {550.0, 800.0}) {
    const double board = SceneIrradiance("whiteboard", nm) / SceneIrradiance("lamp", nm);
    const double expected = 100.0 * SceneIrradiance("reflector", nm) / SceneIrradiance("whiteboard", nm) * board;
    EXPECT_NEAR(ValueAt(*reflectivity, nm), expected, 0.03 * expected) << nm;
  }
}

// Irradiance Calibrate on the standard lamp and its file, then Absolute Irradiance and
// Color-Absolute Irradiance with the calibration result file it wrote, and Power beside the open
// absolute irradiance view, which asks for the band only.
TEST_F(ManualMeasurementsTest, IrradianceCalibrateThenAbsoluteIrradianceAndItsColour) {
  const std::filesystem::path result = TestDataHome() / "manual-lamp.cal";
  std::filesystem::remove(result);
  CalibrateOnTheLamp(result);
  ASSERT_TRUE(std::filesystem::exists(result)) << "the calibration result file was not written";
  auto* calibrated = OpenView<CAbsIrradianceView>();
  ASSERT_NE(calibrated, nullptr) << "the finished calibration shows the absolute irradiance";
  Look(*calibrated, "lamp");
  EXPECT_NEAR(ValueAt(*calibrated, 700.0), SceneIrradiance("lamp", 700.0), 0.03 * SceneIrradiance("lamp", 700.0));

  ChooseMeasurement(kAbsoluteIrradiance, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 2) << "background, calibration file";
    SaveOn(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "dark", CPropSheet::kNextId);
    BrowseFor(sheet, sheet.m_pageCalFile, result.wstring(), CPropSheet::kFinishId);
  });
  auto* absolute = OpenView<CAbsIrradianceView>();
  ASSERT_NE(absolute, nullptr);
  ASSERT_NE(absolute, calibrated) << "the finished wizard opens an absolute irradiance view of its own";
  Look(*absolute, "emitter");
  for (const double nm : {450.0, 565.0})
    EXPECT_NEAR(ValueAt(*absolute, nm), SceneIrradiance("emitter", nm), 0.03 * SceneIrradiance("emitter", nm)) << nm;

  ChooseMeasurement(kPower, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 1) << "with an absolute irradiance view open only the band is asked";
    auto* band = dynamic_cast<CWizardPowerPage*>(sheet.GetActivePage());
    ASSERT_NE(band, nullptr);
    band->FromEdit()->ChangeValue("400");
    band->ToEdit()->ChangeValue("700");
    RunEventLoopFor(300ms);
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("manual_power_band.png")));
    Press(sheet, CPropSheet::kFinishId);
  });
  auto* power = OpenView<CPowerView>();
  ASSERT_NE(power, nullptr) << "the finished wizard opens the power view";
  ASSERT_TRUE(WaitForUpdates(*absolute, 4));
  // The emitter's irradiance over 400 to 700 nm (uW/cm^2), in mW.
  double known = 0.0;
  for (double nm = 400.0; nm < 700.0; nm += 0.5) known += 0.5 * SceneIrradiance("emitter", nm + 0.25);
  ASSERT_TRUE(RunEventLoopUntil([&] { return power->m_values.m_dRadiantPower > 0.0; }, 5s));
  EXPECT_NEAR(power->m_values.m_dRadiantPower * 1000.0, known, 0.03 * known);

  ChooseMeasurement(kColorAbsIrradiance, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 3) << "background, calibration file, options";
    SaveOn(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, "dark", CPropSheet::kNextId);
    BrowseFor(sheet, sheet.m_pageCalFile, result.wstring(), CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageColorOptions);
    Press(sheet, CPropSheet::kFinishId);
  });
  auto* colour = OpenView<CColorView>();
  ASSERT_NE(colour, nullptr) << "the finished wizard opens the colour view";
  ShowScene("emitter");
  ASSERT_TRUE(RunEventLoopUntil([&] { return colour->GetResult().m_bValid; }, 10s)) << "the colour view shows no colour";
  // A white LED: a cool white point.
  EXPECT_GT(colour->GetResult().m_dx, 0.25);
  EXPECT_LT(colour->GetResult().m_dx, 0.40);
}

// Relative Irradiance, "Create a new": the lamp of known colour temperature, the background, no
// file; the view shows the lamp as the normalised blackbody, peaking at 100. Then
// Color-Relative Irradiance with the same pages and the options.
TEST_F(ManualMeasurementsTest, RelativeIrradianceFromALampOfKnownTemperatureAndItsColour) {
  const auto createNew = [&](CPropSheet& sheet) {
    auto* first = dynamic_cast<CWizardRelIrraPage1*>(sheet.GetActivePage());
    ASSERT_NE(first, nullptr);
    auto* create = dynamic_cast<wxRadioButton*>(first->GetWindow()->FindWindow(CWizardRelIrraPage1::kCreateNewId));
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->GetValue()) << "a first relative irradiance measurement creates a new calibration";
    Press(sheet, CPropSheet::kNextId);
    auto* reference = dynamic_cast<CSaveRefPage*>(sheet.GetActivePage());
    ASSERT_NE(reference, nullptr);
    SaveOn(sheet, *reference, CSaveRefPage::kSaveId, "lamp", CPropSheet::kNextId);
    auto* background = dynamic_cast<CSaveBkPage*>(sheet.GetActivePage());
    ASSERT_NE(background, nullptr);
    SaveOn(sheet, *background, CSaveBkPage::kSaveId, "dark", CPropSheet::kNextId);
  };
  ChooseMeasurement(kRelativeIrradiance, [&](CPropSheet& sheet) {
    createNew(sheet);
    // The file page answers NO at first: Finish.
    Press(sheet, CPropSheet::kFinishId);
  });
  auto* relative = OpenView<CRelIrradianceView>();
  ASSERT_NE(relative, nullptr) << "the finished wizard opens the relative irradiance view";
  Look(*relative, "lamp");
  // The lamp at 2800 K peaks near 1035 nm, where the normalised blackbody is 100.
  EXPECT_NEAR(ValueAt(*relative, 1035.0), 100.0, 3.0);

  ChooseMeasurement(kColorRelIrradiance, [&](CPropSheet& sheet) {
    createNew(sheet);
    Press(sheet, CPropSheet::kNextId);
    ASSERT_NE(dynamic_cast<CColorOptionPage*>(sheet.GetActivePage()), nullptr) << "the options come last";
    Press(sheet, CPropSheet::kFinishId);
  });
  auto* colour = OpenView<CColorView>();
  ASSERT_NE(colour, nullptr) << "the finished wizard opens the colour view";
  ShowScene("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return colour->GetResult().m_bValid; }, 10s)) << "the colour view shows no colour";
  // A 2800 K blackbody lies on the Planckian locus near x = 0.45, y = 0.41.
  EXPECT_NEAR(colour->GetResult().m_dx, 0.452, 0.01);
  EXPECT_NEAR(colour->GetResult().m_dy, 0.409, 0.01);
}

}  // namespace
