// New Measurement as the user runs it, through the chooser and the kind's wizard pages, up to the
// views they open: the Raman wizard's incident wavelength reaching the Raman view (the `raman`
// scene's bands at their shifts from a 532 nm laser), and the power wizard's band and rule
// reaching the power view beside the absolute-irradiance view (the emitter's band integral).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <unistd.h>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "chart/chart_axis.h"
#include "core/rel_irra_cal_file.h"
#include "platform/base/string_table.h"
#include "platform/base/utf16le.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

#include "shell/command_ids.h"
#include "tests/gui/measure_views/measure_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "tests/support/immutable_flag.h"
#include "views/abs_irradiance_view.h"
#include "views/power_view.h"
#include "views/raman_view.h"
#include "views/rel_irradiance_view.h"
#include "wizards/prop_sheet.h"
#include "wizards/save_bk_page.h"
#include "wizards/wizard_power_page.h"
#include "wizards/wizard_raman_page.h"
#include "wizards/wizard_rel_irra_page1.h"
#include "wizards/wizard_rel_irra_page2.h"

using namespace std::chrono_literals;

namespace {

class MeasurementWizardsTest : public MeasureViewTest {
 protected:
  static void Finish(CPropSheet& sheet) {
    ASSERT_TRUE(RunEventLoopUntil([&sheet] { return sheet.GetWizardButtons().finish; }, 10s));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  }
};

// A file that cannot be replaced while the guard lives: read-only, and for root (whom permissions
// do not stop) immutable as well.
class UnwritableFile {
 public:
  explicit UnwritableFile(std::filesystem::path file) : m_file(std::move(file)) {
    namespace fs = std::filesystem;
    fs::permissions(m_file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (geteuid() == 0) m_bImmutable = SetImmutableFlag(m_file, true);
  }
  ~UnwritableFile() {
    if (m_bImmutable) SetImmutableFlag(m_file, false);
    std::filesystem::permissions(m_file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;
  bool Holds() const { return geteuid() != 0 || m_bImmutable; }

 private:
  std::filesystem::path m_file;
  bool m_bImmutable = false;
};

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int kRelativeChoiceId = 1017;
constexpr int kRamanChoiceId = 1021;
constexpr int kPowerChoiceId = 1022;

}  // namespace

TEST_F(MeasurementWizardsTest, TheRamanWizardsWavelengthPutsTheCyclohexaneBandsAtTheirShifts) {
  Start("dark");
  ChooseMeasurement(kRamanChoiceId, [&](CPropSheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 2) << "background, then the incident wavelength";
    ASSERT_TRUE(ClickButton(sheet.m_pageBackground.GetWindow(), CSaveBkPage::kSaveId));
    RunEventLoopFor(30ms);
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    auto* page = dynamic_cast<CWizardRamanPage*>(sheet.GetActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->WavelengthEdit()->GetValue(), "785");
    page->WavelengthEdit()->ChangeValue("532");
    EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("raman_wizard_wavelength.png")));
    Finish(sheet);
  });
  EXPECT_EQ(Store().m_dIncidentWavelength, 532.0);
  auto* raman = Newest<CRamanView>();
  ASSERT_NE(raman, nullptr) << "the finished wizard opens the Raman view";
  Look("raman");
  Settle(*raman);
  PauseOn(*raman);
  const ChartSerieBuffer& curve = CurveOf(*raman);
  ASSERT_EQ(curve.count, kPixels);
  // The scene's laser at 532 nm and its cyclohexane bands (cm-1).
  for (const double band : {0.0, 801.3, 1028.3, 1444.4, 2852.9}) {
    size_t best = 0;
    for (size_t i = 0; i < static_cast<size_t>(curve.count); ++i)
      if (std::abs(curve.X[i] - band) <= 40.0 && curve.Y[i] > curve.Y[best]) best = i;
    const double pixel = std::abs(curve.X[std::min<size_t>(best + 1, curve.count - 1)] - curve.X[best]);
    EXPECT_NEAR(curve.X[best], band, pixel) << band << " cm-1";
  }
  raman->GetChart()->m_pBottomAxis->SetMinMax(-200.0, 3200.0);
  raman->GetChart()->m_pLeftAxis->SetMinMax(0.0, 16000.0);
  ASSERT_TRUE(WaitForUpdates(*raman, 2));
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("raman_wizard_view.png")));
}

// An open absolute-irradiance view serves the power set-up, whether an absolute-irradiance
// measurement or an irradiance calibration (whose view holds no number of its own) opened it: the
// wizard asks only for the band, no second absolute-irradiance view opens, and the power view
// measures with that view's calibration and against that view's background.
TEST_F(MeasurementWizardsTest, ThePowerWizardsBandReachesThePowerViewBesideTheAbsoluteIrradianceView) {
  Start();
  const MeasureKind openedBy[] = {MeasureKind::AbsIrradiance, MeasureKind::IrradianceCalibration};
  for (const MeasureKind kind : openedBy) {
    SCOPED_TRACE(ToInt(kind));
    const bool photographed = kind == MeasureKind::AbsIrradiance;
    CalibrateOnTheLamp();
    Look("emitter");
    CAbsIrradianceView* beside = Open<CAbsIrradianceView>(kind);
    ASSERT_NE(beside, nullptr);
    // Since then another set-up stored a background of its own, under the lamp: the power view
    // measures against the background that goes with the calibration it takes, not that one.
    Look("lamp");
    ASSERT_TRUE(Store().SaveBackground());
    Look("emitter");
    ChooseMeasurement(kPowerChoiceId, [&](CPropSheet& sheet) {
      ASSERT_EQ(sheet.GetPageCount(), 1) << "with an absolute-irradiance view open only the band is asked";
      auto* page = dynamic_cast<CWizardPowerPage*>(sheet.GetActivePage());
      ASSERT_NE(page, nullptr);
      page->FromEdit()->ChangeValue("680");
      page->ToEdit()->ChangeValue("420");
      page->MethodList()->SetSelection(2);
      if (photographed) {
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("power_wizard_band.png")));
      }
      Finish(sheet);
    });
    EXPECT_EQ(Store().m_dIntegrateFrom, 420.0);
    EXPECT_EQ(Store().m_dIntegrateTo, 680.0);
    EXPECT_EQ(Store().m_nIntegrateMethod, 2);
    EXPECT_EQ(Newest<CAbsIrradianceView>(), beside) << "a second absolute-irradiance view opened";
    auto* power = Newest<CPowerView>();
    ASSERT_NE(power, nullptr) << "the finished wizard opens the power view";
    ASSERT_NE(power->GetOwnCalibration(), nullptr);
    EXPECT_EQ(power->GetOwnCalibration()->GetFactors(), beside->GetOwnCalibration()->GetFactors());
    ASSERT_TRUE(WaitForUpdates(*power, 3));
    // The emitter's irradiance over the band.
    const double known = SceneBandIntegral("emitter", 420.0, 680.0);
    EXPECT_NEAR(power->m_values.m_dRadiantPower * 1000.0, known, kTolerance * known);
    if (photographed) {
      EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("power_wizard_view.png")));
    }
    // The next measurement starts without them.
    for (CBaseView* view : std::initializer_list<CBaseView*>{power, beside})
      ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(view->GetDocument(), true));
    HandlePostedEvents();
  }
}

TEST_F(MeasurementWizardsTest, WithConfigIniReadOnlyTheRelativeWizardSaysSoAndItsViewUsesTheChoiceOfThisRun) {
  Start("dark");
  const std::filesystem::path config = TestDataHome() / "Lumvia" / "config.ini";
  // The set-up before made a new calibration.
  ConfigureRelative("CreateMethod=0\nCalFile=\nbExportCalFile=0\n");
  const std::string before = FileText(config);
  const std::filesystem::path chosen = TestDataHome() / "chosen.cal";
  std::vector<double> grid(MAX_SPECTRUM_POINTS);
  int pixels = 0;
  ASSERT_TRUE(Store().SnapshotCurrent(grid.data(), nullptr, pixels));
  grid.resize(static_cast<size_t>(pixels));
  std::ofstream(chosen, std::ios::binary)
      << RelIrraCalFileBytes(2856.0, L"2026-01-05 10:00:00", grid, std::vector<double>(grid.size(), 1.0));
  const UnwritableFile locked(config);
  if (!locked.Holds()) GTEST_SKIP() << "config.ini cannot be made unwritable here";
  const RecordMessageBoxes boxes;
  ChooseMeasurement(kRelativeChoiceId, [&](CPropSheet& sheet) {
    auto* first = dynamic_cast<CWizardRelIrraPage1*>(sheet.GetActivePage());
    ASSERT_NE(first, nullptr);
    // This run loads a calibration file.
    ChooseRadioButton(first->LoadFileRadio());
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    auto* file = dynamic_cast<CWizardRelIrraPage2*>(sheet.GetActivePage());
    ASSERT_NE(file, nullptr);
    wxTEST_DIALOG(ClickButton(file->GetWindow(), CWizardRelIrraPage2::kBrowseId), ExpectFileDialog(chosen.wstring()));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    auto* background = dynamic_cast<CSaveBkPage*>(sheet.GetActivePage());
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(ClickButton(background->GetWindow(), CSaveBkPage::kSaveId));
    RunEventLoopFor(50ms);
    Finish(sheet);
  });
  // The note names the system's reason on a line of its own.
  const std::wstring note =
      platform::FormatW(LoadResString(IDS_SETUP_SETTINGS_NOT_WRITTEN), m_frame->ConfigIni().wstring()) + L"\n";
  EXPECT_NE(std::find_if(boxes.texts.begin(), boxes.texts.end(),
                         [&](const std::wstring& text) { return text.starts_with(note) && text.size() > note.size(); }),
            boxes.texts.end())
      << "the failed write is said";
  EXPECT_NE(platform::DecodeUtf16Le(FileText(TestDataHome() / "Lumvia" / "runlog.log")).find(note), std::wstring::npos)
      << "and logged";
  EXPECT_EQ(FileText(config), before) << "config.ini could not be written";
  auto* view = Newest<CRelIrradianceView>();
  ASSERT_NE(view, nullptr) << "the measurement opens all the same";
  EXPECT_TRUE(view->m_settings.LoadsCalFile()) << "with the method chosen in this run";
  EXPECT_EQ(view->m_settings.m_strCalFile, chosen.wstring());
  RunEventLoopFor(300ms);
}
