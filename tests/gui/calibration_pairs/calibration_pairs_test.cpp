// One measurement after another in one session, as a user runs them through New Measurement:
// for every ordered pair (A, B) of the measurements that calibrate, A is set up and its views'
// numbers read, B is set up (or refused by the chooser) and every tab it opened is shown, then A's
// tabs are shown again. The rule: what a view shows depends on the current spectrum and on its own
// calibration only. So A's numbers are the same as before, and within 1 % of the stand-in's own
// truth for the scene in front of the device.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/app_paths.h"
#include "platform/base/log_sink.h"
#include "platform/base/utf8.h"
#include "tests/gui/measure_views/measure_view_test.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/abs_irradiance_view.h"
#include "views/color_view.h"
#include "views/power_view.h"
#include "views/reflectivity_view.h"
#include "views/rel_irradiance_view.h"
#include "wizards/prop_sheet.h"
#include "wizards/save_bk_page.h"
#include "wizards/save_ref_page.h"
#include "wizards/wizard_power_page.h"
#include "wizards/wizard_rel_irra_page1.h"
#include "wizards/wizard_rel_irra_page2.h"

using namespace std::chrono_literals;

namespace {

enum class Member { AbsCal, RelCreate, RelLoad, Power, ColorRefl, ColorRel, ColorAbs, Reflectivity };

struct MemberSpec {
  const char* name;
  int buttonId;            // its button in the chooser
  MeasureKind choiceKind;  // the kind the chooser refuses while a view of it is open
  // The kinds whose open views it adds to the chooser's count.
  std::vector<MeasureKind> counted;
  const char* referenceScene;  // under which its reference is saved (none: it saves none)
  const char* scene;           // what it measures
};

const MemberSpec& Spec(Member member) {
  using K = MeasureKind;
  static const MemberSpec specs[] = {
      // Irradiance Calibrate opens an absolute-irradiance view without a number of its own.
      {"AbsCal", 1015, K::IrradianceCalibration, {}, "lamp", "emitter"},
      {"RelCreate", 1017, K::RelIrradiance, {K::RelIrradiance}, "lamp", "emitter"},
      {"RelLoad", 1017, K::RelIrradiance, {K::RelIrradiance}, nullptr, "emitter"},
      {"Power", 1022, K::Power, {K::AbsIrradiance, K::Power}, nullptr, "emitter"},
      {"ColorRefl", 1018, K::Color, {K::RelIrradiance, K::Reflectivity, K::Color}, "whiteboard", "reflector"},
      {"ColorRel", 1020, K::Color, {K::RelIrradiance, K::Color}, "lamp", "emitter"},
      {"ColorAbs", 1019, K::Color, {K::AbsIrradiance, K::Color}, nullptr, "emitter"},
      {"Reflectivity", 1012, K::Reflectivity, {K::Reflectivity}, "whiteboard", "reflector"},
  };
  return specs[static_cast<int>(member)];
}

// The power wizard's band and rule.
constexpr double kPowerFromNm = 420.0;
constexpr double kPowerToNm = 680.0;
constexpr int kPowerMethod = 2;
// The curves are compared where the truth is at least this share of its largest value in the band.
constexpr double kComparedShare = 0.05;
// A view's numbers before and after B: the same to this relative difference.
constexpr double kSameNumbers = 1e-9;

// What one view showed: its numbers and what the stand-in says they are.
struct Reading {
  std::vector<double> values;
  std::vector<double> truth;  // same length; NaN where the value is not compared with the truth
  // Besides the 1 %, what one count of the spectrum is worth in a curve's value (a count the
  // device rounds to matters where the scene gives few counts).
  std::vector<double> oneCount;
};

class CalibrationPairsTest : public MeasureViewTest, public testing::WithParamInterface<std::pair<Member, Member>> {
 protected:
  void SetUp() override {
    Start("dark");
    ASSERT_TRUE(RunEventLoopUntil([&] { return Store().GetSpectrumCount() > 3; }, 5s));
    const auto [a, b] = GetParam();
    for (Member m : {a, b}) {
      if ((m == Member::Power || m == Member::ColorAbs) && m_absoluteFile.empty()) WriteAbsoluteFile();
      if (m == Member::RelLoad && m_relativeFile.empty()) WriteRelativeFile();
    }
  }

  // The device's current scan of `scene` (the dark background first), into a store of the test's
  // own, so that the program's store holds only what the wizards put there.
  void ScanInto(CSpectrumStore& own, const char* scene) {
    ShowScene(scene);
    std::vector<double> wave(MAX_SPECTRUM_POINTS);
    std::vector<double> value(MAX_SPECTRUM_POINTS);
    int n = 0;
    ASSERT_TRUE(Store().SnapshotCurrent(wave.data(), value.data(), n));
    ASSERT_TRUE(own.SetSpectrum(wave.data(), value.data(), n));
  }
  void BackgroundAndLampInto(CSpectrumStore& own) {
    ScanInto(own, "dark");
    ASSERT_TRUE(own.SaveBackground());
    ScanInto(own, "lamp");
    ASSERT_TRUE(own.SaveReference());
  }
  // An absolute calibration on the standard lamp, written as the calibration-result page writes it.
  void WriteAbsoluteFile() {
    CNullLogSink log;
    CSpectrumStore own(log);
    own.m_nHeaderMode = 1;
    BackgroundAndLampInto(own);
    ASSERT_TRUE(own.LoadSpectrumFile(ShippedLampFile(), SpectrumDataType::StandardLamp).IsOk());
    CIrradianceCalibration calibration(own, log);
    const CalibrationResult made = calibration.CalibrateAbsolute(Settings().nIntegrationTime);
    ASSERT_TRUE(made.IsCalibrated());
    const CalibrationFactors& f = made.m_factors;
    ASSERT_TRUE(own.SetSaveData(f.GetWave().data(), f.GetFactors().data(), f.Count()));
    m_absoluteFile = TestDataHome() / "lamp absolute.cal";
    ASSERT_TRUE(own.SaveSpectrumFile(m_absoluteFile.wstring(),
                                     m_frame->BuildFileHeader(SpectrumDataType::CalibrationResult),
                                     SpectrumDataType::CalibrationResult)
                    .IsOk());
  }
  // A relative calibration on the lamp at its temperature, as a relative-irradiance view exports it.
  void WriteRelativeFile() {
    CNullLogSink log;
    CSpectrumStore own(log);
    BackgroundAndLampInto(own);
    CIrradianceCalibration calibration(own, log);
    calibration.SetColorTemperature(Settings().nBlackbodyTemp);
    m_relativeFile = TestDataHome() / "lamp relative.cal";
    ASSERT_EQ(calibration.CalibrateRelative(false, m_relativeFile.wstring()).m_status, CalibrationStatus::Done);
  }

  // Save on a page, then Next or Finish once the save has enabled it.
  static void Save(CWizardPage& page, int saveId) {
    ASSERT_TRUE(ClickButton(page.GetWindow(), saveId));
    RunEventLoopFor(50ms);
  }
  static void Check(wxCheckBox* box, bool on) {
    ASSERT_NE(box, nullptr);
    if (box->GetValue() == on) return;
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(click);
    RunEventLoopFor(50ms);
  }
  // Goes through the member's wizard as a user does, page by page, up to Finish.
  void RunWizard(Member member, CPropSheet& sheet) {
    const MemberSpec& spec = Spec(member);
    for (int step = 0; step < 10 && sheet.IsModal(); ++step) {
      CWizardPage* page = sheet.GetActivePage();
      ASSERT_NE(page, nullptr);
      if (page == &sheet.m_pageReference || page == &sheet.m_pageReferenceTemp) {
        ASSERT_NE(spec.referenceScene, nullptr) << "a reference page in " << spec.name;
        ShowScene(spec.referenceScene);
        Save(*page, CSaveRefPage::kSaveId);
      } else if (page == &sheet.m_pageBackground) {
        ShowScene("dark");
        Save(*page, CSaveBkPage::kSaveId);
      } else if (page == &sheet.m_pageStandardLamp) {
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(ShippedLampFile())));
      } else if (page == &sheet.m_pageWhiteBoard) {
        Check(dynamic_cast<wxCheckBox*>(page->GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId)), false);
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString((platform::ExeFolder() / "sim" / "sim_whiteboard.wb").string())));
      } else if (page == &sheet.m_pageCalResult) {
        const std::filesystem::path result = TestDataHome() / (std::string(spec.name) + " result.cal");
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(result.string())));
      } else if (page == &sheet.m_pageCalFile) {
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(m_absoluteFile.string())));
      } else if (auto* method = dynamic_cast<CWizardRelIrraPage1*>(page)) {
        ChooseRadioButton(member == Member::RelLoad ? method->LoadFileRadio() : method->CreateNewRadio());
        RunEventLoopFor(50ms);
      } else if (auto* file = dynamic_cast<CWizardRelIrraPage2*>(page)) {
        if (file->m_bExportMode) {
          Check(file->NoBox(), true);
        } else {
          wxTEST_DIALOG(ASSERT_TRUE(ClickButton(file->GetWindow(), CWizardRelIrraPage2::kBrowseId)),
                        ExpectFileDialog(wxString(m_relativeFile.string())));
        }
      } else if (auto* power = dynamic_cast<CWizardPowerPage*>(page)) {
        power->FromEdit()->ChangeValue(std::to_string(static_cast<int>(kPowerFromNm)));
        power->ToEdit()->ChangeValue(std::to_string(static_cast<int>(kPowerToNm)));
        power->MethodList()->SetSelection(kPowerMethod);
      }
      // The colour options stay as they are. The sheet enables its buttons after the event.
      ASSERT_TRUE(
          RunEventLoopUntil([&] { return sheet.GetWizardButtons().next || sheet.GetWizardButtons().finish; }, 10s))
          << spec.name << ", page " << step << " is not done";
      const int button = sheet.GetWizardButtons().finish ? CPropSheet::kFinishId : CPropSheet::kNextId;
      ASSERT_TRUE(ClickWhenEnabled(&sheet, button)) << spec.name << ", page " << step;
      RunEventLoopFor(100ms);
    }
    EXPECT_FALSE(sheet.IsModal()) << spec.name << ": the wizard did not finish";
  }

  std::vector<CBaseView*> OpenViews() const {
    std::vector<CBaseView*> views;
    for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
      if (auto* view = dynamic_cast<CBaseView*>(doc->GetFirstView())) views.push_back(view);
    return views;
  }
  // New Measurement of `member`; the views it opened (none when the chooser refused it).
  std::vector<CBaseView*> Choose(Member member, bool refused) {
    const std::vector<CBaseView*> before = OpenViews();
    if (refused) {
      ChooseMeasurement(Spec(member).buttonId, nullptr);
    } else {
      ChooseMeasurement(Spec(member).buttonId, [&](CPropSheet& sheet) { RunWizard(member, sheet); });
    }
    RunEventLoopFor(200ms);
    std::vector<CBaseView*> opened;
    for (CBaseView* view : OpenViews())
      if (std::find(before.begin(), before.end(), view) == before.end()) opened.push_back(view);
    return opened;
  }

  // A click on the view's tab, and the view's refreshes that follow.
  void ShowTab(CBaseView& view) {
    ClickViewTab(view);
    Refreshed(view, 2);
  }
  static void Refreshed(CBaseView& view, int n) {
    const int target = view.GetRefreshCheckCount() + n;
    ASSERT_TRUE(RunEventLoopUntil([&] { return view.GetRefreshCheckCount() >= target; }, 10s))
        << platform::ToUtf8(view.m_strTitle);
    RunEventLoopFor(50ms);
  }

  // The numbers a view of `member` shows of its scene, with the stand-in's truth for them.
  Reading Read(const CBaseView& view, Member member) const {
    const MemberSpec& spec = Spec(member);
    Reading reading;
    if (const auto* colour = dynamic_cast<const CColorView*>(&view)) {
      // Every source measures the scene's own spectrum up to a factor: the relative calibrations
      // are made on the lamp (or, for reflectivity, on the white board lit by it) at the lamp's
      // temperature.
      const cie::Chromaticity truth = SceneChromaticity(spec.scene);
      reading.values = {colour->GetResult().m_dx, colour->GetResult().m_dy};
      reading.truth = {truth.x, truth.y};
      reading.oneCount = {0.0, 0.0};
      EXPECT_TRUE(colour->GetResult().m_bValid) << platform::ToUtf8(colour->GetErrorText());
      return reading;
    }
    if (const auto* power = dynamic_cast<const CPowerView*>(&view)) {
      reading.values = {power->m_values.m_dRadiantPower * 1000.0};  // mW to uW
      reading.truth = {SceneBandIntegral(spec.scene, kPowerFromNm, kPowerToNm)};
      reading.oneCount = {0.0};
      return reading;
    }
    const ChartSerieBuffer& curve = CurveOf(view);
    const auto* reflectivity = dynamic_cast<const CReflectivityView*>(&view);
    const auto* irradiance = dynamic_cast<const CIrradianceViewBase*>(&view);
    const CalibrationFactors* own = irradiance ? irradiance->GetOwnCalibration() : nullptr;
    EXPECT_TRUE(reflectivity || own) << platform::ToUtf8(view.m_strTitle) << " has no calibration of its own";
    const std::span<const double> bandwidth =
        irradiance ? irradiance->m_calibration->GetBandwidth() : std::span<const double>();
    const double seconds = Settings().nIntegrationTime / 1e6;
    std::vector<double> truth;
    for (int i = 0; i < curve.count; ++i) {
      const auto k = static_cast<size_t>(i);
      const double nm = curve.X[k];
      if (nm < kFromNm || nm > kToNm) continue;
      double t = Scene(spec.scene, nm);
      double count = 0.0;
      if (reflectivity) {
        // The board table's reflectivity times the scene over the white board: the sample's own.
        t = 100.0 * t / Scene("lamp", nm);
        const SpectrumSlot& net = reflectivity->GetReference().m_net;
        count = k < net.m_pY.size() && net.m_pY[k] > 0.0 ? 100.0 / net.m_pY[k] : 0.0;
      } else if (own && k < own->GetFactors().size()) {
        count = own->GetFactors()[k];
        if (dynamic_cast<const CAbsIrradianceView*>(&view)) {
          count = k < bandwidth.size() ? count / (seconds * bandwidth[k]) : 0.0;
        } else if (spec.referenceScene) {
          // The blackbody over the reference, 100 at the lamp's Wien peak (where the lamp gives
          // 100 uW/(cm^2 nm)).
          t = t * Scene("lamp", nm) / Scene(spec.referenceScene, nm);
        }
      }
      reading.values.push_back(curve.Y[k]);
      truth.push_back(t);
      reading.oneCount.push_back(count);
    }
    EXPECT_FALSE(reading.values.empty()) << platform::ToUtf8(view.m_strTitle) << " shows no curve";
    const double largest = truth.empty() ? 0.0 : *std::max_element(truth.begin(), truth.end());
    for (double& t : truth)
      if (t < kComparedShare * largest) t = std::nan("");
    reading.truth = std::move(truth);
    return reading;
  }
  static void ExpectTruth(const Reading& reading, const std::string& what) {
    int compared = 0;
    for (size_t i = 0; i < reading.values.size(); ++i) {
      const double t = reading.truth[i];
      if (std::isnan(t)) continue;
      ++compared;
      ASSERT_NEAR(reading.values[i], t, kTolerance * std::fabs(t) + reading.oneCount[i]) << what << ", number " << i;
    }
    EXPECT_GT(compared, 0) << what;
  }
  static void ExpectSame(const Reading& after, const Reading& before, const std::string& what) {
    ASSERT_EQ(after.values.size(), before.values.size()) << what;
    for (size_t i = 0; i < after.values.size(); ++i) {
      const double a = after.values[i];
      const double b = before.values[i];
      ASSERT_LE(std::fabs(a - b), kSameNumbers * std::max(std::fabs(a), std::fabs(b)) + 1e-300)
          << what << ", number " << i << ": " << b << " before, " << a << " after";
    }
  }

  std::filesystem::path m_absoluteFile;
  std::filesystem::path m_relativeFile;
};

TEST_P(CalibrationPairsTest, AViewsNumbersDependOnlyOnTheSpectrumAndItsOwnCalibration) {
  const auto [a, b] = GetParam();
  const MemberSpec& first = Spec(a);
  const MemberSpec& second = Spec(b);

  const std::vector<CBaseView*> views = Choose(a, false);
  ASSERT_FALSE(views.empty()) << first.name << " opened no view";
  ShowScene(first.scene);
  std::vector<Reading> before;
  for (CBaseView* view : views) {
    ShowTab(*view);
    const std::string what = std::string(first.name) + " " + platform::ToUtf8(view->m_strTitle);
    before.push_back(Read(*view, a));
    ExpectTruth(before.back(), what + " before " + second.name);
  }
  if (HasFatalFailure()) return;

  // The chooser refuses a kind whose view is open.
  const bool refused = std::find(first.counted.begin(), first.counted.end(), second.choiceKind) != first.counted.end();
  const std::vector<CBaseView*> opened = Choose(b, refused);
  EXPECT_EQ(opened.empty(), refused) << second.name << " after " << first.name;
  ShowScene(second.scene);
  for (CBaseView* view : opened) ShowTab(*view);

  ShowScene(first.scene);
  for (size_t i = 0; i < views.size(); ++i) {
    ShowTab(*views[i]);
    const std::string what = std::string(first.name) + " " + platform::ToUtf8(views[i]->m_strTitle) + " after " +
                             second.name + (refused ? " (refused)" : "");
    const Reading after = Read(*views[i], a);
    ExpectSame(after, before[i], what);
    ExpectTruth(after, what);
  }
  EXPECT_TRUE(SaveWindowScreenshot(
      m_frame, ArtifactPath(std::string("calibration_pair_") + first.name + "_then_" + second.name + ".png")));
}

std::vector<std::pair<Member, Member>> EveryOrderedPair() {
  std::vector<std::pair<Member, Member>> pairs;
  for (int a = 0; a <= static_cast<int>(Member::Reflectivity); ++a)
    for (int b = 0; b <= static_cast<int>(Member::Reflectivity); ++b)
      if (a != b) pairs.emplace_back(static_cast<Member>(a), static_cast<Member>(b));
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(EveryPair, CalibrationPairsTest, testing::ValuesIn(EveryOrderedPair()),
                         [](const testing::TestParamInfo<std::pair<Member, Member>>& info) {
                           return std::string(Spec(info.param.first).name) + "_then_" + Spec(info.param.second).name;
                         });

}  // namespace
