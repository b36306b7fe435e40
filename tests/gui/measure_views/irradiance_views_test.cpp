// The absolute- and relative-irradiance views under a real display, inside the main frame, with one
// virtual device attached through the stand-in library (no noise): a lamp calibration with the
// shipped standard-lamp file, then the emitter scene's known irradiance; a blackbody calibration,
// then the normalised Planck curve; the calibration file loaded, or reported once; screenshots.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "tests/gui/measure_views/measure_view_test.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/abs_irradiance_view.h"
#include "views/rel_irradiance_view.h"
#include "wizards/prop_sheet.h"
#include "wizards/save_bk_page.h"
#include "wizards/save_ref_page.h"

using namespace std::chrono_literals;

namespace {

constexpr double kLampK = 2800.0;

class IrradianceViewsTest : public MeasureViewTest {
 protected:
  void SetUp() override { Start(); }
};

}  // namespace

TEST_F(IrradianceViewsTest, AfterALampCalibrationTheEmitterShowsItsKnownIrradiance) {
  CalibrateOnTheLamp();
  auto* view = Open<CAbsIrradianceView>(MeasureKind::IrradianceCalibration);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_strTitle, LoadResString(IDS_ABS_IRRADIANCE));
  EXPECT_EQ(view->GetChart()->m_pLeftAxis->GetLabel()->GetText(), L"Absolute Irradiance( uW/nm )");
  EXPECT_EQ(view->GetChart()->m_pLeftAxis->GetMaxValue(), 5000.0);
  // During the calibration the lamp file's own curve is drawn beside the computed one.
  ASSERT_EQ(Store().m_vecLoaded.size(), 1u);
  EXPECT_TRUE(Store().m_vecLoaded.front().m_bValid);

  Look("emitter");
  Settle(*view);
  const ChartSerieBuffer& curve = CurveOf(*view);
  EXPECT_EQ(curve.name, L"Absolute Irradiance View");
  ASSERT_EQ(curve.count, kPixels);
  ASSERT_EQ(view->GetChart()->GetSerieBuffers().size(), 2u);
  EXPECT_EQ(view->GetChart()->GetSerieBuffers()[1].name, ShippedLampFile());
  const std::span<const double> bandwidth = view->m_calibration->GetBandwidth();
  const double t = Settings().nIntegrationTime / 1e6;
  int compared = 0;
  for (int i = 0; i < kPixels; ++i) {
    const auto k = static_cast<size_t>(i);
    const double nm = curve.X[k];
    if (nm < kFromNm || nm > kToNm) continue;
    // Besides the 1 %, the irradiance of the one count a rounding of S and D may take (it matters
    // only where the emitter is nearly dark).
    const double oneCount = m_lampCalibration.GetFactors()[k] / (t * bandwidth[k]);
    const double known = Scene("emitter", nm);
    ASSERT_NEAR(curve.Y[k], known, kTolerance * known + oneCount) << nm << " nm";
    ++compared;
  }
  EXPECT_GT(compared, 1000);
  // The user zooms in on the emitter (the axis is fixed at 0 to 5000 uW/nm) for the screenshot.
  view->GetChart()->m_pLeftAxis->SetMinMax(0.0, 30.0);
  view->GetChart()->m_pBottomAxis->SetMinMax(380.0, 920.0);
  ASSERT_TRUE(WaitForUpdates(*view, 2));
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("irradiance_absolute_emitter.png")));

  // The integration time is read at every update (here changed without the device's exposure,
  // so the same counts mean half the irradiance); "Remove Background Light" changes nothing.
  PauseOn(*view);
  const std::vector<double> before(curve.Y.begin(), curve.Y.begin() + kPixels);
  Settings().nIntegrationTime *= 2;
  Settings().bRemoveBackground = 1;
  ASSERT_TRUE(WaitForUpdates(*view, 2));
  for (int i = 0; i < kPixels; i += 97) {
    const auto k = static_cast<size_t>(i);
    EXPECT_DOUBLE_EQ(curve.Y[k], before[k] / 2.0) << curve.X[k];
  }
}

TEST_F(IrradianceViewsTest, ABlackbodyCalibrationShowsTheNormalisedPlanckCurve) {
  StoreBackgroundAndLamp();
  ASSERT_EQ(Settings().nBlackbodyTemp, 2800);
  auto* view = Open<CRelIrradianceView>(MeasureKind::RelIrradiance);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_strTitle, LoadResString(IDS_REL_IRRADIANCE));
  EXPECT_EQ(view->m_settings.m_nCreateMethod, 0);
  EXPECT_EQ(view->GetChart()->m_pLeftAxis->GetMaxValue(), 110.0);
  Settle(*view);
  EXPECT_EQ(view->GetCalState(), CRelIrradianceCalibrator::State::Obtained);

  const ChartSerieBuffer& curve = CurveOf(*view);
  EXPECT_EQ(curve.name, L"Relative Irradiance View");
  ASSERT_EQ(curve.count, kPixels);
  const double norm = CIrradianceCalibration::BlackbodyNorm(kLampK);
  double peak = 0.0;
  for (int i = 0; i < kPixels; ++i) {
    const auto k = static_cast<size_t>(i);
    const double nm = curve.X[k];
    if (nm < kFromNm || nm > kToNm) continue;
    const double planck = CIrradianceCalibration::PlanckRadiance(kLampK, nm) * norm;
    ASSERT_NEAR(curve.Y[k], planck, kTolerance * planck) << nm << " nm";
    peak = std::max(peak, curve.Y[k]);
  }
  // The lamp's Wien peak (1035 nm) lies beyond the band; the curve reaches 100 there.
  EXPECT_GT(peak, 90.0);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("irradiance_relative_blackbody.png")));

  // A later temperature in the control panel leaves the factors alone.
  ASSERT_NE(view->GetOwnCalibration(), nullptr);
  const std::vector<double> factors = view->GetOwnCalibration()->GetFactors();
  Settings().nBlackbodyTemp = 3200;
  ASSERT_TRUE(WaitForUpdates(*view, 3));
  EXPECT_EQ(view->m_calibration->GetColorTemperature(), 3200.0);
  EXPECT_EQ(view->GetOwnCalibration()->GetFactors(), factors);
}

TEST_F(IrradianceViewsTest, TheCalibrationFileIsLoadedOrItsFailureNotedOnce) {
  StoreBackgroundAndLamp();
  // A calibration written at the lamp's temperature, then loaded by a view of its own.
  const std::filesystem::path file = TestDataHome() / "lamp 2800 K.cal";
  ConfigureRelative("CreateMethod=0\nCalFile=" + file.string() + "\n");
  m_frame->SetExportCalFile(true);
  auto* creating = Open<CRelIrradianceView>(MeasureKind::RelIrradiance);
  ASSERT_NE(creating, nullptr);
  Settle(*creating);
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_NE(creating->GetOwnCalibration(), nullptr);
  const std::vector<double> written = creating->GetOwnCalibration()->GetFactors();

  ConfigureRelative("CreateMethod=1\nCalFile=" + file.string() + "\n");
  auto* loading = Open<CRelIrradianceView>(MeasureKind::RelIrradiance);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->m_strTitle, LoadResString(IDS_REL_IRRADIANCE) + L"(2)");
  EXPECT_TRUE(loading->m_settings.LoadsCalFile());
  Settle(*loading);
  EXPECT_EQ(loading->GetCalState(), CRelIrradianceCalibrator::State::Obtained);
  // The file keeps ten decimals.
  ASSERT_NE(loading->GetOwnCalibration(), nullptr);
  const std::vector<double>& read = loading->GetOwnCalibration()->GetFactors();
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); i += 50) EXPECT_NEAR(read[i], written[i], 0.6e-10) << i;

  // A missing file: one "Note" box, after the update that found it, and no second attempt.
  ConfigureRelative("CreateMethod=1\nCalFile=" + (TestDataHome() / "none.cal").string() + "\n");
  CRelIrradianceView* failing = nullptr;
  wxTEST_DIALOG(
      {
        failing = Open<CRelIrradianceView>(MeasureKind::RelIrradiance);
        ASSERT_NE(failing, nullptr);
        Settle(*failing);
      },
      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Load relative irradiance calibrate file error !"));
  EXPECT_EQ(failing->GetCalState(), CRelIrradianceCalibrator::State::Failed);
  // Without a calibration of its own the view draws no curve (another view's is not borrowed);
  // more updates show no further box.
  std::filesystem::copy_file(file, TestDataHome() / "none.cal");
  Settle(*failing);
  EXPECT_EQ(failing->GetCalState(), CRelIrradianceCalibrator::State::Failed);
  EXPECT_EQ(CurveOf(*failing).count, 0);

  // A calibration to be written where no file can be: noted once, the calibration in use all the
  // same.
  ConfigureRelative("CreateMethod=0\nCalFile=" + (TestDataHome() / "gone" / "lamp.cal").string() + "\n");
  CRelIrradianceView* unwritten = nullptr;
  wxTEST_DIALOG(
      {
        unwritten = Open<CRelIrradianceView>(MeasureKind::RelIrradiance);
        ASSERT_NE(unwritten, nullptr);
        Settle(*unwritten);
      },
      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Save relative irradiance calibrate file error !"));
  EXPECT_EQ(unwritten->GetCalState(), CRelIrradianceCalibrator::State::Obtained);
}

// Relative calibration files no calibration can come from: each view that loads one says why,
// once, and draws nothing; an absolute-irradiance view open beside it goes on as it was.
TEST_F(IrradianceViewsTest, ARefusedCalibrationFileIsNamedWithItsReasonAndChangesNoOtherView) {
  CalibrateOnTheLamp();
  auto* absolute = Open<CAbsIrradianceView>(MeasureKind::AbsIrradiance);
  ASSERT_NE(absolute, nullptr);
  Look("emitter");
  PauseOn(*absolute);
  const std::vector<double> before(CurveOf(*absolute).Y.begin(), CurveOf(*absolute).Y.begin() + kPixels);

  const std::string header = "[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=%s\r\nDate=2026-12-17\r\n[DATA]\r\n";
  const auto file = [&](const char* temperature, const std::string& rows) {
    return platform::FormatW(platform::FromUtf8(header), platform::FromUtf8(temperature)) + platform::FromUtf8(rows);
  };
  struct Case {
    const char* name;
    std::wstring bytes;
    const wchar_t* reason;
  };
  const Case cases[] = {
      {"negative factors", file("2800.0", "400.0 1.0\r\n500.0 -0.5\r\n600.0 1.0\r\n"), L"gives the factor -0.5"},
      {"factors of 1e308", file("2800.0", "400.0 1e308\r\n500.0 1e308\r\n"), L"a factor is a number from 0"},
      {"rows that are not numbers", file("2800.0", "400.0 1.0\r\nfour hundred\r\n600.0 1.0\r\n"),
       L"are not two numbers"},
      {"a colour temperature of -5 K", file("-5", "400.0 1.0\r\n600.0 1.0\r\n"), L"lies outside 1 - 10000 K"},
      {"beside the device", file("2800.0", "1200.0 1.0\r\n1300.0 1.0\r\n"), L"none of the device's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = TestDataHome() / (std::string(c.name) + ".cal");
    std::ofstream(path, std::ios::binary) << platform::ToUtf8(c.bytes);
    ConfigureRelative("CreateMethod=1\nCalFile=" + path.string() + "\n");
    std::wstring note;
    CRelIrradianceView* view = nullptr;
    wxTEST_DIALOG(
        {
          view = Open<CRelIrradianceView>(MeasureKind::RelIrradiance);
          ASSERT_NE(view, nullptr);
          ASSERT_TRUE(WaitForUpdates(*view, 2));
        },
        ExpectNoteText(&note));
    EXPECT_EQ(note.rfind(LoadResString(IDS_REL_CAL_FILE_LOAD_FAILED) + L"\n\n", 0), 0u) << platform::ToUtf8(note);
    EXPECT_NE(note.find(c.reason), std::wstring::npos) << platform::ToUtf8(note);
    EXPECT_EQ(view->GetCalState(), CRelIrradianceCalibrator::State::Failed);
    EXPECT_EQ(view->GetOwnCalibration(), nullptr);
    EXPECT_EQ(CurveOf(*view).count, 0) << "a curve without a calibration";
    ASSERT_TRUE(WaitForUpdates(*view, 2)) << "no second note";
  }
  ClickViewTab(*absolute);
  ASSERT_TRUE(WaitForUpdates(*absolute, 2));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), CurveOf(*absolute).Y.begin()));
}

// Irradiance Calibrate through the chooser, one after another: each absolute-irradiance view an
// irradiance calibration opens draws beside the irradiance the standard-lamp table its own
// calibration was made on, and no other; a calibration the result page refuses (a lamp table
// with a spike of 1e19 at 685 nm: the lamp page takes it, its factor there is impossible)
// changes no view's drawing.
TEST_F(IrradianceViewsTest, EachViewDrawsTheLampTableOfItsOwnCalibration) {
  // Copies of the shipped lamp file: with every value doubled, and with the 685 nm row at 1e19.
  const auto rewritten = [](const char* name, auto value) {
    std::ifstream in(std::filesystem::path(ShippedLampFile()), std::ios::binary);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos || line[0] == '[')
        out << line << '\n';
      else
        out << line.substr(0, tab) << '\t' << value(std::atof(line.c_str()), std::atof(line.c_str() + tab)) << "\r\n";
    }
    const std::filesystem::path file = TestDataHome() / name;
    std::ofstream(file, std::ios::binary) << out.str();
    return file;
  };
  const std::filesystem::path doubled =
      rewritten("doubled.lmp", [](double, double v) { return platform::ToUtf8(platform::FormatW(L"%.3f", 2.0 * v)); });
  const std::filesystem::path spiked = rewritten("spiked.lmp", [](double nm, double v) {
    return nm == 685.0 ? "1" + std::string(19, '0') + ".000" : platform::ToUtf8(platform::FormatW(L"%.3f", v));
  });

  // The pages of an irradiance calibration on `lamp`, its result written to `result`; a refused
  // calibration is told and the user cancels.
  const auto calibrate = [&](const std::filesystem::path& lamp, const char* result, bool refused) {
    ChooseMeasurement(1015, [&](CPropSheet& sheet) {
      const auto next = [&](int id) {
        ASSERT_TRUE(ClickWhenEnabled(&sheet, id)) << id;
        HandlePostedEvents();
      };
      Look("lamp");
      ASSERT_TRUE(ClickButton(sheet.m_pageReference.GetWindow(), CSaveRefPage::kSaveId));
      next(CPropSheet::kNextId);
      Look("dark");
      ASSERT_TRUE(ClickButton(sheet.m_pageBackground.GetWindow(), CSaveBkPage::kSaveId));
      next(CPropSheet::kNextId);
      wxTEST_DIALOG(ASSERT_TRUE(ClickButton(sheet.m_pageStandardLamp.GetWindow(), CSaveBkPage::kBrowseId)),
                    ExpectFileDialog(wxString(lamp.string())));
      next(CPropSheet::kNextId);
      const wxString resultPath((TestDataHome() / result).string());
      if (refused) {
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(sheet.m_pageCalResult.GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(resultPath),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the refused calibration"));
        ASSERT_TRUE(ClickButton(&sheet, wxID_CANCEL));
        return;
      }
      wxTEST_DIALOG(ASSERT_TRUE(ClickButton(sheet.m_pageCalResult.GetWindow(), CSaveBkPage::kBrowseId)),
                    ExpectFileDialog(resultPath));
      next(CPropSheet::kFinishId);
    });
  };
  // The curves a view draws, by name, once it has shown what the store holds now.
  const auto drawn = [&](CAbsIrradianceView& view) {
    ClickViewTab(view);
    EXPECT_TRUE(WaitForUpdates(view, 2));
    std::vector<std::wstring> names;
    for (const ChartSerieBuffer& serie : view.GetChart()->GetSerieBuffers()) {
      names.push_back(serie.name);
      for (int i = 0; i < serie.count; ++i)
        EXPECT_LT(serie.Y[static_cast<size_t>(i)], 1e6) << platform::ToUtf8(serie.name) << " at " << serie.X[i];
    }
    return names;
  };
  const std::wstring own = L"Absolute Irradiance View";

  calibrate(ShippedLampFile(), "shipped.cal", false);
  auto* first = Newest<CAbsIrradianceView>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(drawn(*first), (std::vector<std::wstring>{own, ShippedLampFile()}));

  calibrate(spiked, "spiked.cal", true);
  EXPECT_EQ(Newest<CAbsIrradianceView>(), first) << "the refused calibration opened a view";
  EXPECT_FALSE(std::filesystem::exists(TestDataHome() / "spiked.cal"));
  EXPECT_EQ(drawn(*first), (std::vector<std::wstring>{own, ShippedLampFile()}));

  calibrate(doubled, "doubled.cal", false);
  auto* second = Newest<CAbsIrradianceView>();
  ASSERT_NE(second, first);
  EXPECT_EQ(drawn(*second), (std::vector<std::wstring>{own, doubled.wstring()}));
  EXPECT_EQ(drawn(*first), (std::vector<std::wstring>{own, ShippedLampFile()}));
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("irradiance_calibrations_own_lamps.png")));
}
