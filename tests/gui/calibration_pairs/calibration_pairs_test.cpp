// One measurement after another in one session, as a user runs them through New Measurement:
// for every ordered pair (A, B) of the measurements that calibrate, A is set up and its views'
// numbers read, B is set up (or refused by the chooser) and every tab it opened is shown, then A's
// tabs are shown again. Every member sets up under lights of its own: its reference at an
// intensity of its own, its background under a stray light of its own (the lamp, faintly), and,
// where it uses one, a white-board table of its own; so a view that reads another member's
// background, reference, calibration or white board shows it. Some rows also run Save Background
// Light in the dark and Save Reference Light, before B with A's last tab in front or after B with
// B's last tab in front.
//
// The rule: what a view shows depends on the current spectrum and on its own background,
// calibration, reference and white board only; Save Background Light renews the background of the
// view in front alone, and Save Reference Light its reference, as the new reference less that
// view's own background. So A's numbers are, within 1 %, the stand-in's own truth for the scene in
// front of the device through A's own set-up, and exactly what they were before B unless the user
// renewed one of their inputs with A's view in front.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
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
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "tests/gui/measure_views/measure_view_test.h"
#include "tests/gui/support/expect_note.h"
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
constexpr int kMemberCount = 8;

// The white-board table a member loads.
enum class Board { None, Shipped, Tilted };

struct MemberSpec {
  const char* name;
  int buttonId;  // its button in the chooser
  // Its reference: the scene at this intensity (none: it saves no reference).
  const char* referenceScene;
  double referenceIntensity;
  double backgroundLight;  // the lamp's intensity on its background (a stray light of its own)
  Board board;
  const char* scene;  // what it measures, at the intensity 1
};

const MemberSpec& Spec(Member member) {
  static const MemberSpec specs[] = {
      // Irradiance Calibrate opens an absolute-irradiance view without a number of its own.
      {"AbsCal", 1015, "lamp", 1.2, 0.03, Board::None, "emitter"},
      {"RelCreate", 1017, "lamp", 0.8, 0.02, Board::None, "emitter"},
      {"RelLoad", 1017, nullptr, 0.0, 0.04, Board::None, "emitter"},
      {"Power", 1022, nullptr, 0.0, 0.025, Board::None, "emitter"},
      {"ColorRefl", 1018, "whiteboard", 0.9, 0.035, Board::Tilted, "reflector"},
      {"ColorRel", 1020, "lamp", 1.1, 0.015, Board::None, "emitter"},
      {"ColorAbs", 1019, nullptr, 0.0, 0.045, Board::None, "emitter"},
      {"Reflectivity", 1012, "whiteboard", 1.15, 0.05, Board::Shipped, "reflector"},
  };
  static_assert(std::size(specs) == kMemberCount);
  return specs[static_cast<int>(member)];
}

// The pairs the chooser refuses by design, because a view of B's kind is open after A: one colour
// view at a time, and one relative-irradiance and one reflectivity view, which the colour
// measurements open as their source views.
constexpr std::pair<Member, Member> kRefusedPairs[] = {
    {Member::RelCreate, Member::RelLoad},      {Member::RelLoad, Member::RelCreate},
    {Member::ColorRefl, Member::RelCreate},    {Member::ColorRefl, Member::RelLoad},
    {Member::ColorRefl, Member::ColorRel},     {Member::ColorRefl, Member::ColorAbs},
    {Member::ColorRefl, Member::Reflectivity}, {Member::ColorRel, Member::RelCreate},
    {Member::ColorRel, Member::RelLoad},       {Member::ColorRel, Member::ColorRefl},
    {Member::ColorRel, Member::ColorAbs},      {Member::ColorAbs, Member::ColorRefl},
    {Member::ColorAbs, Member::ColorRel},
};

bool IsRefused(Member a, Member b) {
  return std::ranges::find(kRefusedPairs, std::pair{a, b}) != std::end(kRefusedPairs);
}

// What a row runs between A and B besides the two set-ups.
struct Commands {
  // Save Background Light in the dark: before B with A's last tab in front, or after B with B's
  // last tab in front (A's, when the chooser refused B).
  bool saveBackground = false;
  bool backgroundAfterB = false;
  // Save Reference Light under A's reference scene, before or after B as above (after the
  // background when both run).
  bool saveReference = false;
  bool referenceAfterB = false;
};

struct Row {
  Member a;
  Member b;
  Commands commands;
};

// The light of the rows' Save Reference Light.
constexpr double kSavedReferenceIntensity = 0.75;
// The power wizard's band and rule.
constexpr double kPowerFromNm = 420.0;
constexpr double kPowerToNm = 680.0;
constexpr int kPowerMethod = 2;
// The curves are compared where the truth is at least this share of its largest value in the band.
constexpr double kComparedShare = 0.05;
// A view's numbers before and after B: the same to this relative difference.
constexpr double kSameNumbers = 1e-9;

double BoardTable(Board board, double nm) {
  switch (board) {
    case Board::Shipped:
      return ShippedBoard(nm);
    case Board::Tilted:
      return TiltedBoard(nm);
    case Board::None:
      break;
  }
  return 1.0;
}

// A reference as the stand-in makes it, in the scene's units: the scene at an intensity, less the
// background held when it was taken (under the lamp at `backgroundLight`).
struct Reference {
  const char* scene = nullptr;
  double intensity = 0.0;
  double backgroundLight = 0.0;
  double NetAt(double nm) const { return intensity * Scene(scene, nm) - backgroundLight * Scene("lamp", nm); }
};

// A function integrated over a band, finely.
double BandIntegral(const std::function<double(double nm)>& f, double from, double to) {
  constexpr int kSteps = 26000;
  const double h = (to - from) / kSteps;
  double sum = 0.5 * (f(from) + f(to));
  for (int i = 1; i < kSteps; ++i) sum += f(from + i * h);
  return sum * h;
}

// What one view showed: its numbers and what the stand-in says they are.
struct Reading {
  std::vector<double> values;
  std::vector<double> truth;  // same length; NaN where the value is not compared with the truth
  // Besides the 1 %, what one count of the spectrum is worth in a curve's value (a count the
  // device rounds to matters where the scene gives few counts).
  std::vector<double> oneCount;
};

class CalibrationPairsTest : public MeasureViewTest, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    Start("dark");
    ASSERT_TRUE(RunEventLoopUntil([&] { return Store().GetSpectrumCount() > 3; }, 5s));
    const auto [a, b, commands] = GetParam();
    for (Member m : {a, b}) {
      if ((m == Member::Power || m == Member::ColorAbs) && m_absoluteFile.empty()) WriteAbsoluteFile();
      if (m == Member::RelLoad && m_relativeFile.empty()) WriteRelativeFile();
      if (Spec(m).board == Board::Tilted && m_tiltedBoardFile.empty()) m_tiltedBoardFile = WriteTiltedBoardFile(*m_frame);
    }
  }

  // The device's current scan of `scene` (the dark background first), into a store of the test's
  // own, so that the program's store holds only what the wizards put there.
  void ScanInto(CSpectrumStore& own, const char* scene) {
    ShowScene(scene, 1.0);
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
  // An absolute calibration on the standard lamp (the lamp at the intensity 1 over the dark),
  // written as the calibration-result page writes it.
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
  // A relative calibration on the lamp at its temperature (the lamp at the intensity 1 over the
  // dark), as a relative-irradiance view exports it.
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
    HandlePostedEvents();
  }
  static void Check(wxCheckBox* box, bool on) {
    ASSERT_NE(box, nullptr);
    if (box->GetValue() == on) return;
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(click);
    HandlePostedEvents();
  }
  // Goes through the member's wizard as a user does, page by page, up to Finish, under the
  // member's own lights.
  void RunWizard(Member member, CPropSheet& sheet) {
    const MemberSpec& spec = Spec(member);
    for (int step = 0; step < 10 && sheet.IsModal(); ++step) {
      CWizardPage* page = sheet.GetActivePage();
      ASSERT_NE(page, nullptr);
      if (page == &sheet.m_pageReference || page == &sheet.m_pageReferenceTemp) {
        ASSERT_NE(spec.referenceScene, nullptr) << "a reference page in " << spec.name;
        ShowScene(spec.referenceScene, spec.referenceIntensity);
        Save(*page, CSaveRefPage::kSaveId);
      } else if (page == &sheet.m_pageBackground) {
        ShowScene("lamp", spec.backgroundLight);
        Save(*page, CSaveBkPage::kSaveId);
      } else if (page == &sheet.m_pageStandardLamp) {
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(ShippedLampFile())));
      } else if (page == &sheet.m_pageWhiteBoard) {
        ASSERT_NE(spec.board, Board::None) << "a white-board page in " << spec.name;
        Check(dynamic_cast<wxCheckBox*>(page->GetWindow()->FindWindow(CSaveBkPage::kNoWhiteBoardId)), false);
        const std::filesystem::path board =
            spec.board == Board::Tilted ? m_tiltedBoardFile : platform::ExeFolder() / "sim" / "sim_whiteboard.wb";
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(board.string())));
      } else if (page == &sheet.m_pageCalResult) {
        const std::filesystem::path result = TestDataHome() / (std::string(spec.name) + " result.cal");
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(result.string())));
      } else if (page == &sheet.m_pageCalFile) {
        wxTEST_DIALOG(ASSERT_TRUE(ClickButton(page->GetWindow(), CSaveBkPage::kBrowseId)),
                      ExpectFileDialog(wxString(m_absoluteFile.string())));
      } else if (auto* method = dynamic_cast<CWizardRelIrraPage1*>(page)) {
        ChooseRadioButton(member == Member::RelLoad ? method->LoadFileRadio() : method->CreateNewRadio());
        HandlePostedEvents();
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
      HandlePostedEvents();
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
    HandlePostedEvents();
    std::vector<CBaseView*> opened;
    for (CBaseView* view : OpenViews())
      if (std::find(before.begin(), before.end(), view) == before.end()) opened.push_back(view);
    return opened;
  }

  // A click on the view's tab, and the view's refresh that follows: it then shows what the store
  // held before.
  void ShowTab(CBaseView& view) {
    ClickViewTab(view);
    const int target = view.GetRefreshCheckCount() + 1;
    ASSERT_TRUE(RunEventLoopUntil([&] { return view.GetRefreshCheckCount() >= target; }, 10s))
        << platform::ToUtf8(view.m_strTitle);
  }

  // The reference a view measures against (or was calibrated on): its member's, unless the user
  // renewed it with the view in front.
  Reference ReferenceOf(const CBaseView& view, Member member) const {
    if (const auto renewed = m_renewed.find(&view); renewed != m_renewed.end()) return renewed->second;
    const MemberSpec& spec = Spec(member);
    return {spec.referenceScene, spec.referenceIntensity, spec.backgroundLight};
  }
  // The lamp's intensity on the background a view subtracts: its member's, unless the user renewed
  // it with the view in front.
  double BackgroundLightOf(const CBaseView& view, Member member) const {
    if (const auto renewed = m_renewedDark.find(&view); renewed != m_renewedDark.end()) return renewed->second;
    return Spec(member).backgroundLight;
  }
  // What a view of `member` shows at a wavelength as the stand-in's truth, in the scene's units:
  // the scene less the view's own background, through the view's own set-up. A calibration file was
  // made on the lamp at the intensity 1 over the dark, so it turns the net signal into the scene's
  // irradiance; a calibration on a reference turns the reference's net signal into the lamp's
  // (the lamp's table, or the blackbody at the lamp's temperature, 100 at its Wien peak, which is
  // the lamp at the intensity 1); a reflectivity is the board table's times the signal over the
  // reference's. The absolute irradiance shows no value below 0.
  std::function<double(double)> TruthOf(const CBaseView& view, Member member) const {
    const MemberSpec& spec = Spec(member);
    const double backgroundLight = BackgroundLightOf(view, member);
    const auto net = [scene = spec.scene, backgroundLight](double nm) {
      return Scene(scene, nm) - backgroundLight * Scene("lamp", nm);
    };
    const Reference reference = ReferenceOf(view, member);
    const auto againstReference = [net, reference](double nm) {
      return net(nm) * Scene("lamp", nm) / reference.NetAt(nm);
    };
    const auto positive = [](const std::function<double(double)>& f) {
      return [f](double nm) { return std::max(0.0, f(nm)); };
    };
    const bool fromFile = spec.referenceScene == nullptr;
    if (dynamic_cast<const CReflectivityView*>(&view))
      return [net, reference, board = spec.board](double nm) {
        return 100.0 * BoardTable(board, nm) * net(nm) / reference.NetAt(nm);
      };
    if (dynamic_cast<const CAbsIrradianceView*>(&view) || dynamic_cast<const CPowerView*>(&view))
      return fromFile ? positive(net) : positive(againstReference);
    if (dynamic_cast<const CRelIrradianceView*>(&view))
      return fromFile ? std::function<double(double)>(net) : againstReference;
    // A colour: on reflectivity the blackbody lighting the sample (the lamp) times its
    // reflectivity, otherwise the source's irradiance.
    if (spec.board != Board::None)
      return [net, reference, board = spec.board](double nm) {
        return Scene("lamp", nm) * BoardTable(board, nm) * net(nm) / reference.NetAt(nm);
      };
    return fromFile ? positive(net) : std::function<double(double)>(againstReference);
  }

  // The numbers a view of `member` shows of its scene, with the stand-in's truth for them.
  Reading Read(const CBaseView& view, Member member) const {
    const std::function<double(double)> truthAt = TruthOf(view, member);
    Reading reading;
    if (const auto* colour = dynamic_cast<const CColorView*>(&view)) {
      const cie::Chromaticity truth = ChromaticityOf(truthAt);
      reading.values = {colour->GetResult().m_dx, colour->GetResult().m_dy};
      reading.truth = {truth.x, truth.y};
      reading.oneCount = {0.0, 0.0};
      EXPECT_TRUE(colour->GetResult().m_bValid) << platform::ToUtf8(colour->GetErrorText());
      return reading;
    }
    if (const auto* power = dynamic_cast<const CPowerView*>(&view)) {
      reading.values = {power->m_values.m_dRadiantPower * 1000.0};  // mW to uW
      reading.truth = {BandIntegral(truthAt, kPowerFromNm, kPowerToNm)};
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
      double count = 0.0;
      if (reflectivity) {
        const SpectrumSlot& net = reflectivity->GetReference().m_net;
        count = k < net.m_pY.size() && net.m_pY[k] > 0.0 ? 100.0 / net.m_pY[k] : 0.0;
      } else if (own && k < own->GetFactors().size()) {
        count = own->GetFactors()[k];
        if (dynamic_cast<const CAbsIrradianceView*>(&view))
          count = k < bandwidth.size() ? count / (seconds * bandwidth[k]) : 0.0;
      }
      reading.values.push_back(curve.Y[k]);
      truth.push_back(truthAt(nm));
      reading.oneCount.push_back(count);
    }
    EXPECT_FALSE(reading.values.empty()) << platform::ToUtf8(view.m_strTitle) << " shows no curve";
    const double largest = truth.empty() ? 0.0 : *std::max_element(truth.begin(), truth.end());
    for (double& t : truth)
      if (t < kComparedShare * largest) t = std::nan("");
    reading.truth = std::move(truth);
    return reading;
  }
  // Each of A's views shown under A's scene, its numbers checked against the truth.
  std::vector<Reading> ReadAll(const std::vector<CBaseView*>& views, Member member, const std::string& when) {
    ShowScene(Spec(member).scene, 1.0);
    std::vector<Reading> readings;
    for (CBaseView* view : views) {
      ShowTab(*view);
      readings.push_back(Read(*view, member));
      ExpectTruth(readings.back(), std::string(Spec(member).name) + " " + platform::ToUtf8(view->m_strTitle) + when);
    }
    return readings;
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

  // The commands as a user gives them from the menu; each renews what it saves of the view in
  // front, when that view keeps one of its own, and gives that view.
  const CBaseView* SaveBackground() {
    ShowScene("dark", 1.0);
    wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_SAVE_BACKGROUND),
                  ExpectNote(LoadResString(IDS_OVERWRITE_BACKGROUND), wxID_YES),
                  ExpectNote(LoadResString(IDS_SAVE_BACKGROUND_SUCCEEDED)));
    // Every view these measurements open keeps a background of its own.
    const auto* front = dynamic_cast<const CBaseView*>(m_frame->GetActiveView());
    if (front) m_renewedDark[front] = 0.0;
    return front;
  }
  const CBaseView* SaveReference(Member a) {
    const char* scene = Spec(a).referenceScene ? Spec(a).referenceScene : "lamp";
    ShowScene(scene, kSavedReferenceIntensity);
    // With no reference held yet the command asks nothing before it saves.
    if (Store().m_bReferenceSaved) {
      wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_SAVE_REFERENCE),
                    ExpectNote(LoadResString(IDS_OVERWRITE_REFERENCE), wxID_YES),
                    ExpectNote(LoadResString(IDS_SAVE_REFERENCE_SUCCEEDED)));
    } else {
      wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_SAVE_REFERENCE),
                    ExpectNote(LoadResString(IDS_SAVE_REFERENCE_SUCCEEDED)));
    }
    const auto* front = dynamic_cast<const CRatioView*>(m_frame->GetActiveView());
    if (front) m_renewed[front] = Reference{scene, kSavedReferenceIntensity, BackgroundLightOf(*front, a)};
    return front;
  }

  std::filesystem::path m_absoluteFile;
  std::filesystem::path m_relativeFile;
  std::filesystem::path m_tiltedBoardFile;
  std::map<const CBaseView*, Reference> m_renewed;   // references renewed with their view in front
  std::map<const CBaseView*, double> m_renewedDark;  // backgrounds renewed so (the lamp's intensity)
};

TEST_P(CalibrationPairsTest, AViewsNumbersDependOnlyOnTheSpectrumAndItsOwnSetUp) {
  const auto [a, b, commands] = GetParam();
  const MemberSpec& first = Spec(a);
  const MemberSpec& second = Spec(b);

  const std::vector<CBaseView*> views = Choose(a, false);
  ASSERT_FALSE(views.empty()) << first.name << " opened no view";
  std::vector<Reading> before = ReadAll(views, a, " before " + std::string(second.name));
  if (HasFatalFailure()) return;
  const bool backgroundBeforeB = commands.saveBackground && !commands.backgroundAfterB;
  const bool referenceBeforeB = commands.saveReference && !commands.referenceAfterB;
  if (backgroundBeforeB) SaveBackground();
  if (referenceBeforeB) SaveReference(a);
  if (backgroundBeforeB || referenceBeforeB) {
    before = ReadAll(views, a, " after the commands");
    if (HasFatalFailure()) return;
  }

  const bool refused = IsRefused(a, b);
  const std::vector<CBaseView*> opened = Choose(b, refused);
  EXPECT_EQ(opened.empty(), refused) << second.name << " after " << first.name;
  ShowScene(second.scene, 1.0);
  for (CBaseView* view : opened) ShowTab(*view);
  // The view in front whose inputs the commands after B renewed, if any.
  std::vector<const CBaseView*> renewedAfterB;
  if (commands.backgroundAfterB) renewedAfterB.push_back(SaveBackground());
  if (commands.referenceAfterB) renewedAfterB.push_back(SaveReference(a));

  const std::string after = " after " + std::string(second.name) + (refused ? " (refused)" : "");
  const std::vector<Reading> readings = ReadAll(views, a, after);
  // Unless the user renewed one of their inputs with the view in front, A's numbers are exactly
  // those from before, whatever B's set-up stored.
  for (size_t i = 0; i < views.size(); ++i)
    if (std::ranges::find(renewedAfterB, views[i]) == renewedAfterB.end())
      ExpectSame(readings[i], before[i],
                 std::string(first.name) + " " + platform::ToUtf8(views[i]->m_strTitle) + after);
  EXPECT_TRUE(SaveWindowScreenshot(
      m_frame, ArtifactPath(std::string("calibration_pair_") + first.name + "_then_" + second.name + ".png")));
}

// Every ordered pair; of every four rows one runs no command, one Save Background, one Save
// Reference and one both; every other four rows run them after B.
std::vector<Row> EveryOrderedPair() {
  std::vector<Row> rows;
  for (int a = 0; a < kMemberCount; ++a)
    for (int b = 0; b < kMemberCount; ++b) {
      if (a == b) continue;
      const auto turn = rows.size() % 8;
      const bool background = turn % 2 == 1;
      const bool reference = turn % 4 >= 2;
      const bool afterB = turn >= 4;
      rows.push_back({static_cast<Member>(a), static_cast<Member>(b),
                      Commands{background, background && afterB, reference, reference && afterB}});
    }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryPair, CalibrationPairsTest, testing::ValuesIn(EveryOrderedPair()),
                         [](const testing::TestParamInfo<Row>& info) {
                           const Row& row = info.param;
                           std::string name = std::string(Spec(row.a).name) + "_then_" + Spec(row.b).name;
                           if (IsRefused(row.a, row.b)) name += "_Refused";
                           if (row.commands.saveBackground)
                             name += row.commands.backgroundAfterB ? "_SaveBackgroundAfter" : "_SaveBackground";
                           if (row.commands.saveReference)
                             name += row.commands.referenceAfterB ? "_SaveReferenceAfter" : "_SaveReference";
                           return name;
                         });

}  // namespace
