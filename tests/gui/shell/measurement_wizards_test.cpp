// New Measurement with a device, as a user runs it: the kind's button in the chooser, its wizard
// pages (the reference under the lamp, the background in the dark, the colour options), then the
// views the frame opens, showing the stand-in scene's own values.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "chart/chart_serie_base.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/color_engine.h"
#include "core/irradiance_calibration.h"
#include "core/rel_irra_cal_file.h"
#include "platform/base/app_paths.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/create_new_meas.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/support/gui_test.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "tests/support/temp_dir.h"
#include "views/base_view.h"
#include "views/color_view.h"
#include "views/reflectivity_view.h"
#include "views/rel_irradiance_view.h"
#include "views/transimission_view.h"
#include "wizards/prop_sheet.h"
#include "wizards/wizard_rel_irra_page1.h"
#include "wizards/wizard_rel_irra_page2.h"

using namespace std::chrono_literals;

namespace {

class MeasurementWizardsTest : public LiveViewTest {
 protected:
  void SetUp() override { StartWithDevice("dark"); }

  // Save on a page, then the sheet's next button once the save has enabled it.
  void SaveThen(CPropSheet& sheet, CWizardPage& page, int saveId, int nextId) {
    ASSERT_TRUE(ClickButton(page.GetWindow(), saveId));
    RunEventLoopFor(50ms);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, nextId)) << nextId;
    RunEventLoopFor(100ms);
  }
  static const ChartSerieBuffer& CurveOf(const CBaseView& view) { return view.GetChart()->GetSerieBuffers().front(); }
  // The reference and background pages of a ratio measurement: the reference under
  // `referenceScene`, the background in the dark; then `afterBackground` (Finish, or Next).
  void RatioPages(CPropSheet& sheet, const char* referenceScene, int afterBackground = CPropSheet::kFinishId) {
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageReference);
    ShowScene(referenceScene);
    SaveThen(sheet, sheet.m_pageReference, CSaveRefPage::kSaveId, CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageBackground);
    ShowScene("dark");
    SaveThen(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, afterBackground);
  }
  // The transmissivity view shows the absorber against the reference taken under `referenceScene`.
  void ExpectTransmittance(CBaseView& view, const char* referenceScene) {
    ShowScene("absorber");
    ASSERT_TRUE(WaitForUpdates(view, 3));
    const ChartSerieBuffer& t = CurveOf(view);
    ASSERT_EQ(t.count, kPixels);
    for (std::size_t i = 0; i < static_cast<std::size_t>(t.count); ++i) {
      if (t.X[i] < 420.0 || t.X[i] > 1000.0) continue;
      const double expected = 100.0 * SceneIrradiance("absorber", t.X[i]) / SceneIrradiance(referenceScene, t.X[i]);
      ASSERT_NEAR(t.Y[i], expected, 0.005 * expected + 0.05) << t.X[i] << " nm against " << referenceScene;
    }
  }
  // The colour-on-reflectivity pages as a user goes through them: the white-board table from
  // `boardFile` (none: no table), the reference with its temperature under the white board, the
  // background in the dark, the default options, Finish.
  void ColourOnReflectivityPages(CPropSheet& sheet, const std::filesystem::path& boardFile = {}) {
    ASSERT_EQ(sheet.GetPageCount(), 4) << "white board, reference with temperature, background, options";
    auto* noBoard =
        dynamic_cast<wxCheckBox*>(sheet.m_pageWhiteBoard.GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId));
    ASSERT_NE(noBoard, nullptr);
    noBoard->SetValue(boardFile.empty());
    sheet.m_pageWhiteBoard.OnNoUseWhiteBoard(boardFile.empty());
    RunEventLoopFor(50ms);
    if (!boardFile.empty()) {
      wxTEST_DIALOG(ASSERT_TRUE(ClickButton(sheet.m_pageWhiteBoard.GetWindow(), CSaveBkPage::kBrowseId)),
                    ExpectFileDialog(wxString(boardFile.string())));
    }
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
  }
  // From the relative-irradiance method page, "load" and Next: the calibration file page, or
  // nullptr when the sheet is elsewhere.
  static CWizardRelIrraPage2* ToCalFilePage(CPropSheet& sheet) {
    auto* first = dynamic_cast<CWizardRelIrraPage1*>(sheet.GetActivePage());
    EXPECT_NE(first, nullptr);
    if (!first) return nullptr;
    ChooseRadioButton(first->LoadFileRadio());
    RunEventLoopFor(50ms);
    EXPECT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    return dynamic_cast<CWizardRelIrraPage2*>(sheet.GetActivePage());
  }
  // The relative-irradiance pages that load a calibration file: "load", the file chosen with
  // Browse, the background in the dark; then `afterBackground` (Finish, or Next to the colour
  // options).
  void LoadCalFilePages(CPropSheet& sheet, const std::filesystem::path& file, int afterBackground) {
    CWizardRelIrraPage2* filePage = ToCalFilePage(sheet);
    ASSERT_NE(filePage, nullptr);
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(filePage->GetWindow(), CWizardRelIrraPage2::kBrowseId)),
                  ExpectFileDialog(wxString(file.string())));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageBackground);
    ShowScene("dark");
    SaveThen(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, afterBackground);
  }
  // A relative calibration file made at `temperatureK` against the white board scene as the
  // reference (the background in the dark), as a relative-irradiance measurement exports it.
  std::filesystem::path WriteCalibrationFile(double temperatureK) {
    const std::filesystem::path file = TestDataHome() / "white_board_lamp.cal";
    StoreBackgroundAndReference("whiteboard");
    CNullLogSink log;
    CIrradianceCalibration calibration(m_frame->m_store, log);
    calibration.SetColorTemperature(temperatureK);
    EXPECT_EQ(calibration.CalibrateRelative(false, file.wstring()).m_status, CalibrationStatus::Done);
    EXPECT_TRUE(std::filesystem::exists(file));
    return file;
  }
  // Waits for `n` more refreshes of the colour view (one a second).
  static void WaitForColour(CColorView& colour, int n = 2) {
    const int target = colour.GetRefreshCheckCount() + n;
    ASSERT_TRUE(RunEventLoopUntil([&] { return colour.GetRefreshCheckCount() >= target; }, 10s));
  }
  // The colour of the reflector lit by Planck's radiator at `temperatureK`, measured against the
  // white board: the colour engine on blackbody x reflector / white board from the scenes
  // themselves (times the white-board table `board`), on the device's grid from 380 to 780 nm,
  // with the view's observer and illuminant.
  using Board = double (*)(double);
  static double FlatBoard(double) { return 1.0; }
  ColorResult SceneColour(const CColorView& colour, double temperatureK, Board board) const {
    std::vector<double> wavelengths(MAX_SPECTRUM_POINTS);
    int n = 0;
    EXPECT_TRUE(m_frame->m_store.SnapshotCurrent(wavelengths.data(), nullptr, n));
    wavelengths.resize(static_cast<std::size_t>(n));
    std::vector<double> truth(wavelengths.size(), 0.0);
    for (std::size_t i = 0; i < wavelengths.size(); ++i) {
      const double nm = wavelengths[i];
      if (nm < 380.0 || nm > 780.0) continue;
      truth[i] = CIrradianceCalibration::PlanckRadiance(temperatureK, nm) * SceneIrradiance("reflector", nm) /
                 SceneIrradiance("whiteboard", nm) * board(nm);
    }
    CColorEngine engine;
    EXPECT_TRUE(engine.Calculator().SetObserver(colour.GetOptions().m_nObserver));
    EXPECT_TRUE(engine.Calculator().SetIlluminant(colour.GetOptions().m_nIlluminant));
    return engine.Compute(truth, wavelengths);
  }
  void ExpectSceneColour(const CColorView& colour, double temperatureK, Board board = FlatBoard) const {
    const ColorResult expected = SceneColour(colour, temperatureK, board);
    ASSERT_TRUE(expected.m_bValid);
    ASSERT_TRUE(colour.GetResult().m_bValid)
        << "the colour view shows no colour: " << platform::ToUtf8(colour.GetErrorText());
    EXPECT_NEAR(colour.GetResult().m_dx, expected.m_dx, 0.002);
    EXPECT_NEAR(colour.GetResult().m_dy, expected.m_dy, 0.002);
  }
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
  ChooseMeasurement(1013, [&](CPropSheet& sheet) {
    ShowScene("lamp");
    RunEventLoopFor(200ms);
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("transmissivity_wizard_reference.png")));
    RatioPages(sheet, "lamp");
  });
  ASSERT_EQ(m_frame->m_avViewNumbers[ToInt(MeasureKind::Transmissivity)].size(), 1u);
  auto* view = dynamic_cast<CTransimissionView*>(m_frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  ExpectTransmittance(*view, "lamp");
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("transmissivity_from_wizard.png")));

  ChooseMeasurement(1013, nullptr);
  EXPECT_EQ(m_frame->m_avViewNumbers[ToInt(MeasureKind::Transmissivity)].size(), 1u) << "a second one is refused";
}

// A ratio view measures against its own reference: another measurement's set-up, which stores a
// reference of its own, leaves it alone; a reference the user saves with the command is taken.
TEST_F(MeasurementWizardsTest, TheTransmissivityKeepsItsReferenceThroughAnotherSetUpAndTakesTheOneTheUserSaves) {
  ChooseMeasurement(1013, [&](CPropSheet& sheet) { RatioPages(sheet, "lamp"); });
  auto* transmissivity = OpenView<CTransimissionView>();
  ASSERT_NE(transmissivity, nullptr);
  ExpectTransmittance(*transmissivity, "lamp");

  // Reflectivity against the white board, whose set-up stores the white board as the reference.
  ChooseMeasurement(1012, [&](CPropSheet& sheet) {
    RatioPages(sheet, "whiteboard", CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageWhiteBoard);
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(sheet.m_pageWhiteBoard.GetWindow(), CSaveBkPage::kBrowseId)),
                  ExpectFileDialog(wxString((platform::ExeFolder() / "sim" / "sim_whiteboard.wb").string())));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  });
  ASSERT_NE(OpenView<CReflectivityView>(), nullptr);
  ClickViewTab(*transmissivity);
  ExpectTransmittance(*transmissivity, "lamp");

  // Save Reference Light under the white board: the view in front measures against it.
  ShowScene("whiteboard");
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_SAVE_REFERENCE),
                ExpectNote(LoadResString(IDS_OVERWRITE_REFERENCE), wxID_YES),
                ExpectNote(LoadResString(IDS_SAVE_REFERENCE_SUCCEEDED)));
  ExpectTransmittance(*transmissivity, "whiteboard");
}

TEST_F(MeasurementWizardsTest, ColourOnReflectivityOpensItsSourceViewsAndTheColourView) {
  ChooseMeasurement(1018, [&](CPropSheet& sheet) { ColourOnReflectivityPages(sheet); });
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
    ASSERT_NEAR(r.Y[i], 100.0 * SceneIrradiance("reflector", r.X[i]) / SceneIrradiance("whiteboard", r.X[i]), 0.5)
        << r.X[i];
  }

  // The colour view measures the reflector under the reference's black body: its chromaticity is
  // that of Planck's radiator at the reference's temperature times the reflector's reflectance,
  // taken from the scenes themselves on the device's grid. It refreshes once a second.
  auto* colour = OpenView<CColorView>();
  ASSERT_NE(colour, nullptr);
  WaitForColour(*colour);
  ExpectSceneColour(*colour, m_frame->Acquisition().nBlackbodyTemp);
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("colour_from_wizard.png")));
}

// An earlier relative-irradiance measurement that loaded a calibration file leaves that file's
// factors in the store and its choice in config.ini: the colour on reflectivity still calibrates
// with the white board (the file, made at another temperature, would give another colour).
TEST_F(MeasurementWizardsTest, ColourOnReflectivityAfterALoadedCalibrationFileCalibratesWithTheWhiteBoard) {
  const std::filesystem::path file = WriteCalibrationFile(4000.0);
  ChooseMeasurement(1017, [&](CPropSheet& sheet) { LoadCalFilePages(sheet, file, CPropSheet::kFinishId); });
  auto* relative = OpenView<CRelIrradianceView>();
  ASSERT_NE(relative, nullptr);
  ASSERT_TRUE(WaitForUpdates(*relative, 2));
  EXPECT_EQ(relative->GetCalState(), CRelIrradianceCalibrator::State::Obtained);

  ChooseMeasurement(1018, [&](CPropSheet& sheet) { ColourOnReflectivityPages(sheet); });
  EXPECT_EQ(m_frame->GetColorCalFile(), std::nullopt);
  auto* colour = OpenView<CColorView>();
  ASSERT_NE(colour, nullptr);
  ShowScene("reflector");
  WaitForColour(*colour);
  EXPECT_TRUE(colour->IsRelCalibrated());
  ExpectSceneColour(*colour, m_frame->Acquisition().nBlackbodyTemp);
}

// The relative-irradiance and reflectivity views beside the colour view are shown, each with its
// own calibration; the colour view's numbers stay as they were.
TEST_F(MeasurementWizardsTest, ColourOnReflectivityStaysWhenTheSourceTabsAreShown) {
  // A board table far from flat, so that a calibration without it gives another colour.
  const std::filesystem::path board = WriteTiltedBoardFile(*m_frame);
  ChooseMeasurement(1018, [&](CPropSheet& sheet) { ColourOnReflectivityPages(sheet, board); });
  auto* colour = OpenView<CColorView>();
  auto* relative = OpenView<CRelIrradianceView>();
  auto* reflectivity = OpenView<CReflectivityView>();
  ASSERT_NE(colour, nullptr);
  ASSERT_NE(relative, nullptr);
  ASSERT_NE(reflectivity, nullptr);
  ShowScene("reflector");
  WaitForColour(*colour);
  ExpectSceneColour(*colour, m_frame->Acquisition().nBlackbodyTemp, TiltedBoard);
  const ColorResult before = colour->GetResult();

  wxAuiNotebook* tabs = m_frame->GetNotebook();
  ASSERT_NE(tabs, nullptr);
  for (CBaseView* source : std::initializer_list<CBaseView*>{relative, reflectivity}) {
    SCOPED_TRACE(platform::ToUtf8(source->m_strTitle));
    const int page = tabs->GetPageIndex(source->GetFrame());
    ASSERT_NE(page, wxNOT_FOUND);
    tabs->SetSelection(static_cast<size_t>(page));
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsViewTabActive(source->m_strTitle); }, 2s));
    ASSERT_TRUE(WaitForUpdates(*source, 3));
    EXPECT_TRUE(m_frame->IsViewTabActive(colour->m_strTitle));
    WaitForColour(*colour);
    const ColorResult& after = colour->GetResult();
    ASSERT_TRUE(after.m_bValid);
    EXPECT_NEAR(after.m_dx, before.m_dx, 1e-4);
    EXPECT_NEAR(after.m_dy, before.m_dy, 1e-4);
    EXPECT_NEAR(after.m_dCct, before.m_dCct, 1e-4);
  }
  EXPECT_EQ(relative->GetCalState(), CRelIrradianceCalibrator::State::Obtained);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("colour_beside_shown_source_tabs.png")));
}

// Colour on relative irradiance whose wizard loads a calibration file made at 4000 K: the colour
// is that of the reflector under a 4000 K radiator, not a calibration from the store's reference
// at the control panel's 2800 K.
TEST_F(MeasurementWizardsTest, ColourOnRelativeIrradianceMeasuresWithTheLoadedFile) {
  const std::filesystem::path file = WriteCalibrationFile(4000.0);
  ASSERT_NE(m_frame->Acquisition().nBlackbodyTemp, 4000);
  ChooseMeasurement(1020, [&](CPropSheet& sheet) {
    LoadCalFilePages(sheet, file, CPropSheet::kNextId);
    ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageColorOptions);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  });
  EXPECT_EQ(m_frame->GetColorSource(), ColorSource::RelIrradiance);
  EXPECT_EQ(m_frame->GetColorCalFile(), file.wstring());
  auto* colour = OpenView<CColorView>();
  ASSERT_NE(colour, nullptr);
  ShowScene("reflector");
  WaitForColour(*colour);
  EXPECT_TRUE(colour->IsRelCalibrated());
  ExpectSceneColour(*colour, 4000.0);
}

}  // namespace

// A calibration file is judged on the page where it is chosen. One that covers part of the
// device's range is noted there, once: the view takes the calibration the page read. A file of
// the other kind is refused there with what it is; the wizard cancelled, no view opens and the
// open view keeps its calibration.
TEST_F(MeasurementWizardsTest, ACalibrationFileIsJudgedWhereItIsChosenAndNotedOnce) {
  std::vector<double> grid(MAX_SPECTRUM_POINTS);
  int pixels = 0;
  ASSERT_TRUE(m_frame->m_store.SnapshotCurrent(grid.data(), nullptr, pixels));
  grid.resize(static_cast<std::size_t>(pixels));
  std::vector<double> part;
  std::copy_if(grid.begin(), grid.end(), std::back_inserter(part), [](double nm) { return nm >= 400 && nm <= 800; });
  const std::filesystem::path partial = TestDataHome() / "part.cal";
  std::ofstream(partial, std::ios::binary)
      << RelIrraCalFileBytes(2856.0, L"2026-01-05 10:00:00", part, std::vector<double>(part.size(), 2.0));

  std::wstring note;
  const RecordMessageBoxes later;
  ChooseMeasurement(1017, [&](CPropSheet& sheet) {
    CWizardRelIrraPage2* page = ToCalFilePage(sheet);
    ASSERT_NE(page, nullptr);
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CWizardRelIrraPage2::kBrowseId)),
                  ExpectFileDialog(wxString(partial.string())), ExpectNoteText(&note));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    ShowScene("dark");
    SaveThen(sheet, sheet.m_pageBackground, CSaveBkPage::kSaveId, CPropSheet::kFinishId);
  });
  EXPECT_EQ(note.rfind(L"The calibration file covers", 0), 0u) << platform::ToUtf8(note);
  auto* relative = OpenView<CRelIrradianceView>();
  ASSERT_NE(relative, nullptr);
  ASSERT_TRUE(WaitForUpdates(*relative, 3));
  EXPECT_EQ(relative->GetCalState(), CRelIrradianceCalibrator::State::Obtained);
  ASSERT_NE(relative->GetOwnCalibration(), nullptr);
  const std::vector<double>& wave = relative->GetOwnCalibration()->GetWave();
  ASSERT_EQ(wave.size(), part.size());
  EXPECT_NEAR(wave.front(), part.front(), 1e-9);
  EXPECT_NEAR(wave.back(), part.back(), 1e-9);
  EXPECT_EQ(relative->GetOwnCalibration()->GetFile(), partial.wstring());
  EXPECT_TRUE(later.texts.empty()) << "the note came once, on the page: " << platform::ToUtf8(later.texts.front());

  // Colour on relative irradiance, loading an absolute calibration file.
  const std::filesystem::path absolute = TestDataHome() / "absolute.cal";
  std::ofstream(absolute, std::ios::binary)
      << "[HEADER]\r\nDataType \t = Calibrate result file\r\n[DATA]\r\n400\t0.00001\r\n800\t0.00001\r\n[END]\r\n";
  const std::vector<double> factors = relative->GetOwnCalibration()->GetFactors();
  const std::string config = ReadBytes(m_frame->ConfigIni());
  ChooseMeasurement(1020, [&](CPropSheet& sheet) {
    CWizardRelIrraPage2* page = ToCalFilePage(sheet);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->PathEdit()->GetValue(), partial.wstring()) << "the page comes up with the file of the last run";
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CWizardRelIrraPage2::kBrowseId)),
                  ExpectFileDialog(wxString(absolute.string())),
                  ExpectNote(platform::FormatW(LoadResString(IDS_CAL_FILE_IS_ABSOLUTE), absolute.wstring())));
    RunEventLoopFor(100ms);
    EXPECT_EQ(sheet.GetActivePage(), page);
    EXPECT_EQ(page->PathEdit()->GetValue(), partial.wstring()) << "the refused file is not taken";
    ASSERT_TRUE(ClickButton(&sheet, wxID_CANCEL));
  });
  RunEventLoopFor(300ms);
  EXPECT_EQ(OpenView<CColorView>(), nullptr) << "a cancelled set-up opens no view";
  EXPECT_EQ(ReadBytes(m_frame->ConfigIni()), config);
  ASSERT_TRUE(WaitForUpdates(*relative, 2));
  EXPECT_EQ(relative->GetCalState(), CRelIrradianceCalibrator::State::Obtained);
  ASSERT_NE(relative->GetOwnCalibration(), nullptr);
  EXPECT_EQ(relative->GetOwnCalibration()->GetFactors(), factors) << "the open view keeps its calibration";
  EXPECT_TRUE(later.texts.empty());
}
