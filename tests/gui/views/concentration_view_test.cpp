// The concentration view inside the main frame under a real display, with one virtual device
// attached through the stand-in library: the concentration sampled from the live absorbance of the
// stand-in's absorber scene against the scene's own concentration, the export file, the timers,
// the run state, the automatic save with its failure, loaded lists and the cursor read-out, and a
// screenshot.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/filedlg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>

#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_serie.h"
#include "chart/chart_title.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/utf16le.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/support/gui_test.h"
#include "tests/support/temp_dir.h"
#include "views/concentration_view.h"
#include "views/model/concentration_number.h"

using namespace std::chrono_literals;

namespace {

constexpr double kBandNm = 630.0;  // the absorber's strongest band

class FakeTickClock final : public ITickClock {
 public:
  std::uint32_t NowMs() const override { return now; }
  std::uint32_t now = 5000;
};

class ConcentrationViewTest : public LiveViewTest {
 protected:
  void TearDown() override {
    if (m_conc) m_conc->SetTickClock(nullptr);
    LiveViewTest::TearDown();
  }

  CSpectrumStore& Store() const { return m_frame->m_store; }

  CConcentrationView* OpenView() {
    // A Beer-Lambert wavelength within the device's range, unless the test set one.
    ConcentrationSettings& conc = Store().m_conc;
    if (conc.m_dWave == 0.0) {
      const DeviceInfo& info = m_frame->Connection().GetInfo();
      conc.m_dWave = (info.m_dWaveStart + info.m_dWaveEnd) / 2.0;
    }
    m_conc =
        dynamic_cast<CConcentrationView*>(m_frame->OpenView(ViewTemplate::Concentration, MeasureKind::Concentration));
    return m_conc;
  }
  void CloseView() {
    ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(m_conc->GetDocument(), true));
    m_conc = nullptr;
    RunEventLoopFor(50ms);
  }
  // Ends the acquisition thread, and the run state is Run again for the view: from then on
  // spectra come only from the test.
  void EndAcquisition() {
    m_frame->m_hAcqThread->Stop();
    m_frame->m_nRunState.Set(RunState::Run);
  }
  bool WaitForSpectra(int n) {
    const std::uint64_t target = Store().GetSpectrumCount() + static_cast<std::uint64_t>(n);
    return RunEventLoopUntil([&] { return Store().GetSpectrumCount() >= target; }, 5s);
  }
  bool WaitForSamples(int n) {
    return RunEventLoopUntil([&] { return m_conc->GetRun().Count() >= n; }, 10s);
  }
  // A spectrum the view has not sampled yet (the values stay those of the last scan).
  void NewSpectrum() { ASSERT_TRUE(Store().SetSpectrum(nullptr, nullptr, Store().GetCurrentCount())); }
  CChartSerie* SampleSerie() const { return m_conc->GetChart()->FindSerie(L"Concentration View"); }
  void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
  }
  wxButton* Button(int id) const { return dynamic_cast<wxButton*>(m_conc->GetViewWindow()->FindWindow(id)); }

  // The scene's absorbance at a wavelength, from the irradiance the stand-in serves with and
  // without the sample.
  static double SceneAbsorbance(double nm) {
    double through = 0.0;
    double lamp = 0.0;
    EXPECT_EQ(SPSimSceneIrradiance("absorber", nm, &through), 1);
    EXPECT_EQ(SPSimSceneIrradiance("lamp", nm, &lamp), 1);
    return -std::log10(through / lamp);
  }

  CConcentrationView* m_conc = nullptr;
};

TEST_F(ConcentrationViewTest, FollowsTheAbsorbersRisingConcentrationAndSavesTheSamples) {
  StartWithDevice("dark");
  // The set-up as the Beer-Lambert pages leave it: background in the dark, reference on the lamp.
  ASSERT_TRUE(WaitForSpectra(3));
  ASSERT_TRUE(Store().SaveBackground());
  ASSERT_EQ(SPSimSetScene("lamp"), 1);
  ASSERT_TRUE(WaitForSpectra(3));
  ASSERT_TRUE(Store().SaveReference());

  // The pixel nearest the band, and its absorbance per unit concentration at concentration 1.
  int pixel = 1;
  for (int p = 1; p <= kPixels; ++p)
    if (std::fabs(Wavelength(p) - kBandNm) < std::fabs(Wavelength(pixel) - kBandNm)) pixel = p;
  const double band = Wavelength(pixel);
  ASSERT_EQ(SPSimSetSetting("AbsorberConcentration", "1"), 1);
  const double perUnit = SceneAbsorbance(band);
  ASSERT_GT(perUnit, 0.5);
  const auto sceneConcentration = [&] { return SceneAbsorbance(band) / perUnit; };

  ConcentrationSettings& conc = Store().m_conc;
  conc.m_bDirect = true;
  conc.m_dMolarExtinction = perUnit;
  conc.m_dPathLength = 1.0;
  conc.m_dWave = band;
  conc.m_nSamplingInterval = 250;
  conc.m_strUnit = L"mmol/L";
  conc.m_strCompound = L"Dye";

  ASSERT_EQ(SPSimSetSetting("AbsorberRamp", "0.25"), 1);
  ASSERT_EQ(SPSimSetScene("absorber"), 1);
  ASSERT_TRUE(WaitForSpectra(3));
  ASSERT_NE(OpenView(), nullptr);
  EXPECT_EQ(m_conc->GetSamplingPeriodMs(), 250);

  // Every sample against the scene's concentration while it was taken, however loaded the
  // machine. A sample takes a spectrum the view has not sampled yet, so its spectrum comes at least
  // two after the one of the sample seen two before; the acquisition read it only once the one
  // between had come in, after that earlier sample was taken, which was after the scene was read
  // before waiting for it. And the spectrum had come in before the sample was seen. So a sample
  // lies between the scene's value before the wait two samples back and its value once the sample
  // is seen.
  struct Seen {
    int index;  // in the run
    double sample;
    double sceneBefore;  // the scene's concentration before waiting for the sample
    double sceneAfter;   // and once it was seen
  };
  constexpr double kRampPerS = 0.25;
  std::vector<Seen> seen;
  const auto firstWait = std::chrono::steady_clock::now();
  while (seen.size() < 16) {
    const int before = m_conc->GetRun().Count();
    const double sceneBefore = sceneConcentration();
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_conc->GetRun().Count() > before; }, 10s));
    seen.push_back(
        {m_conc->GetRun().Count() - 1, m_conc->GetRun().Samples().back().value, sceneBefore, sceneConcentration()});
  }
  const double waitedS = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstWait).count();
  for (size_t k = 0; k < seen.size(); ++k) {
    const Seen& s = seen[k];
    SCOPED_TRACE(testing::Message() << "sample " << s.index << ", scene " << s.sceneBefore << " to " << s.sceneAfter);
    if (k >= 2) {
      EXPECT_GE(s.sample, 0.98 * seen[k - 2].sceneBefore);
    }
    EXPECT_LE(s.sample, 1.02 * s.sceneAfter);
    if (k >= 1) {
      EXPECT_GE(s.sample, seen[k - 1].sample) << "each sample takes a later spectrum";
    }
  }
  const CConcentrationRun& run = m_conc->GetRun();
  const auto timeOf = [&](const Seen& s) { return run.Samples()[static_cast<size_t>(s.index)].time; };
  // The rise follows the ramp over the samples' own times: by the bounds above, at least over the
  // time from the first sample seen to the one two before the last.
  EXPECT_GT(seen.back().sample - seen.front().sample,
            0.8 * kRampPerS * (timeOf(seen[seen.size() - 3]) - timeOf(seen.front())));
  // Their times: seconds since the run's first sample, a sampling period or more apart, and no more
  // apart than the time the test waited for them.
  for (size_t k = 1; k < seen.size(); ++k) EXPECT_GE(timeOf(seen[k]) - timeOf(seen[k - 1]), 0.249) << k;
  EXPECT_LE(timeOf(seen.back()) - timeOf(seen.front()), waitedS + 0.002);
  // The chart holds the samples against their times.
  const auto* serie = dynamic_cast<const CChartSerieBase<SChartXYPoint>*>(SampleSerie());
  ASSERT_NE(serie, nullptr);
  ASSERT_EQ(serie->GetPointsCount(), static_cast<unsigned>(run.Count()));
  EXPECT_EQ(serie->GetPoint(0).X, 0.0);
  EXPECT_EQ(serie->GetPoint(serie->GetPointsCount() - 1).X, run.Samples().back().time);
  EXPECT_EQ(serie->GetPoint(serie->GetPointsCount() - 1).Y, run.Samples().back().value);

  // The read-out in the repaint after the last sample.
  ASSERT_TRUE(RunEventLoopUntil(
      [&] { return m_conc->GetReadout().value == FormatConcentration(run.Samples().back().value); }, 10s));
  EXPECT_EQ(m_conc->GetReadout().unit, L"mmol/L");
  EXPECT_EQ(m_conc->GetReadout().statistics.rfind(L"Max: " + FormatConcentration(run.Maximum()) + L" mmol/L    Min: " +
                                                      FormatConcentration(run.Minimum()) + L" mmol/L    Avg: ",
                                                  0),
            0u);
  EXPECT_EQ(run.Minimum(), run.Samples().front().value);

  // The screenshot with the concentration axis zoomed onto the curve, as the user would.
  m_conc->GetChart()->m_pLeftAxis->SetMinMax(0.0, 4.0);
  m_conc->GetChart()->RefreshCtrl();
  RunEventLoopFor(400ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("concentration_view_absorber_ramp.png")));

  // Export: one line per sample, time and concentration.
  TempDir dir;
  m_frame->Settings().m_strTargetDir = platform::WideFromPath(dir.Path());
  m_frame->Settings().m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  m_frame->Settings().m_nFileFormat = static_cast<int>(FileFormat::PlainData);
  ASSERT_TRUE(m_conc->ExportData());
  std::ifstream file(dir / "Concentration_001.txt", std::ios::binary);
  ASSERT_TRUE(file.good());
  std::string line;
  size_t i = 0;
  while (std::getline(file, line)) {
    ASSERT_LT(i, run.Samples().size());
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\r") << "text-mode CR LF";
    std::istringstream fields(line);
    double time = 0.0;
    double value = 0.0;
    fields >> time >> value;
    EXPECT_NEAR(time, run.Samples()[i].time, 5e-5);
    EXPECT_NEAR(value, run.Samples()[i].value, 5e-5);
    ++i;
  }
  EXPECT_EQ(i, run.Samples().size());
}

// Answers the concentration set-up pages as a user who set up nitrate in mg/L at 600 nm sampled
// every second and left the pages.
class SetUpEndingWith : public wxExpectModalBase<wxDialog> {
 public:
  explicit SetUpEndingWith(CSpectrumStore& store) : m_store(store) {}

 protected:
  int OnInvoked(wxDialog*) const override {
    m_store.m_conc.m_strCompound = L"Nitrate";
    m_store.m_conc.m_strUnit = L"mg/L";
    m_store.m_conc.m_nSamplingInterval = 1000;
    m_store.m_conc.m_dWave = 600.0;
    return wxID_OK;
  }

 private:
  CSpectrumStore& m_store;
};

TEST_F(ConcentrationViewTest, TimersRunStateButtonsAndReset) {
  StartWithDevice();
  for (const auto& [interval, period] : std::vector<std::pair<int, int>>{{0, 200}, {150, 200}, {1000, 1000}}) {
    Store().m_conc.m_nSamplingInterval = interval;
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(m_conc->GetSamplingPeriodMs(), period) << interval;
    CloseView();
  }
  Store().m_conc.m_nSamplingInterval = 200;
  ASSERT_NE(OpenView(), nullptr);
  EXPECT_EQ(m_conc->m_strTitle, L"Concentration");
  // The frame has the concentration set-up pages: Setting is enabled; Reset works.
  ASSERT_NE(Button(CConcentrationView::kSettingButtonId), nullptr);
  EXPECT_TRUE(Button(CConcentrationView::kSettingButtonId)->IsEnabled());
  EXPECT_EQ(FromWx(Button(CConcentrationView::kResetButtonId)->GetLabel()), L"Reset");
  // Whatever the pages ended with, Setting shows the set-up's names and samples at its interval,
  // and keeps the samples. The pages are answered by a set-up that ends with these values.
  ASSERT_TRUE(WaitForSamples(2));
  const int before = m_conc->GetRun().Count();
  SetUpEndingWith setUp(Store());
  wxTEST_DIALOG(Click(Button(CConcentrationView::kSettingButtonId)), setUp);
  EXPECT_EQ(m_conc->GetChart()->GetTitle()->GetLines(), std::vector<std::wstring>{L"Nitrate Concentration"});
  EXPECT_EQ(m_conc->GetChart()->m_pLeftAxis->GetLabel()->GetText(), L"Concentration (mg/L)");
  EXPECT_EQ(m_conc->GetSamplingPeriodMs(), 1000);
  EXPECT_GE(m_conc->GetRun().Count(), before);

  // A hidden tab samples too.
  ASSERT_TRUE(m_frame->IsViewTabActive(L"Concentration"));
  m_frame->GetNotebook()->SetSelection(0);
  ASSERT_FALSE(m_frame->IsViewTabActive(L"Concentration"));
  ASSERT_TRUE(WaitForSamples(3));

  // Paused: no samples, and the read-out and statistics stay.
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  RunEventLoopFor(300ms);
  const int paused = m_conc->GetRun().Count();
  const CConcentrationView::Readout readout = m_conc->GetReadout();
  const double sum = m_conc->GetRun().Sum();
  NewSpectrum();
  m_conc->SampleTick();
  RunEventLoopFor(500ms);
  EXPECT_EQ(m_conc->GetRun().Count(), paused);
  EXPECT_EQ(m_conc->GetReadout(), readout);
  EXPECT_EQ(m_conc->GetRun().Sum(), sum);

  // Run again, but no new spectrum: no sample either. (The acquisition thread is ended first, so
  // spectra arrive only from the test.)
  EndAcquisition();
  FakeTickClock clock;
  m_conc->SetTickClock(&clock);
  m_conc->SampleTick();
  const int running = m_conc->GetRun().Count();
  m_conc->SampleTick();
  EXPECT_EQ(m_conc->GetRun().Count(), running);

  Click(Button(CConcentrationView::kResetButtonId));
  EXPECT_TRUE(m_conc->GetRun().IsEmpty());
  EXPECT_EQ(SampleSerie()->GetPointsCount(), 0u);
  EXPECT_EQ(m_conc->GetChart()->m_pBottomAxis->GetMaxValue(), 100.0);
  // The next sample starts the new run's time base; one at 91 s widens the time axis to 600 s.
  NewSpectrum();
  m_conc->SampleTick();
  ASSERT_EQ(m_conc->GetRun().Count(), 1);
  EXPECT_EQ(m_conc->GetRun().Samples()[0].time, 0.0);
  clock.now += 91000;
  NewSpectrum();
  m_conc->SampleTick();
  EXPECT_EQ(m_conc->GetChart()->m_pBottomAxis->GetMaxValue(), 600.0);
  EXPECT_EQ(m_conc->GetChart()->m_pBottomAxis->GetMinValue(), 0.0);

  // The data list command changes nothing visible.
  const wxRect chart = m_conc->GetChart()->GetRect();
  EXPECT_TRUE(m_conc->ToggleDataList());
  EXPECT_EQ(m_conc->GetChart()->GetRect(), chart);
}

// The first lines of a data file without header, and how many there are.
std::vector<std::string> DataLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How often the run log holds a text.
size_t RunLogCount(const std::wstring& text) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(wxGetApp().RunLog().GetPath());
  const std::wstring log = platform::DecodeUtf16Le(bytes.value_or(std::string()));
  size_t count = 0;
  for (size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// A folder the program cannot write into, made writable again. The superuser writes into a
// read-only folder, so for it the folder steps aside and a plain file stands in its place.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(std::filesystem::path path) : m_path(std::move(path)) {
    std::filesystem::create_directories(m_path);
    Block();
  }
  ~UnwritableFolder() { Free(); }
  // The system's reason a write into the blocked folder fails.
  static const wchar_t* Reason() { return ::geteuid() == 0 ? L"Not a directory" : L"Permission denied"; }
  void Block() {
    if (m_blocked) return;
    m_blocked = true;
    if (::geteuid() == 0) {
      std::filesystem::rename(m_path, Aside());
      std::ofstream(m_path) << "not a folder";
    } else {
      std::filesystem::permissions(m_path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
  }
  void Free() {
    if (!m_blocked) return;
    m_blocked = false;
    if (::geteuid() == 0) {
      std::filesystem::remove(m_path);
      std::filesystem::rename(Aside(), m_path);
    } else {
      std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
    }
  }

 private:
  std::filesystem::path Aside() const { return m_path.string() + ".aside"; }
  std::filesystem::path m_path;
  bool m_blocked = false;
};

TEST_F(ConcentrationViewTest, AFailedAutomaticSaveLetsTheRunGoOnAndSavesEverySampleAtTheNextLimit) {
  StartWithDevice();
  ASSERT_NE(OpenView(), nullptr);
  FakeTickClock clock;
  m_conc->SetTickClock(&clock);
  m_conc->SetAutoSaveLimit(5);
  TempDir dir;
  const std::filesystem::path folder = dir / "samples";
  UnwritableFolder unwritable(folder);
  m_frame->Settings().m_strTargetDir = platform::WideFromPath(folder);
  m_frame->Settings().m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  m_frame->Settings().m_nFileFormat = static_cast<int>(FileFormat::PlainData);
  // Spectra only from the test from now on.
  EndAcquisition();
  Click(Button(CConcentrationView::kResetButtonId));
  const auto sampleOnce = [&] {
    clock.now += 200;
    NewSpectrum();
    m_conc->SampleTick();
  };

  // The limit with the folder unwritable: no box (the guard fails the test on any), one run-log
  // line, the standing line, every sample kept, sampling goes on.
  const std::wstring first = platform::WideFromPath(folder / "Concentration_001.txt");
  const std::wstring logged = L"Save file '" + first + L" ' error !";
  const size_t loggedBefore = RunLogCount(logged);
  for (int i = 0; i < 5; ++i) sampleOnce();
  EXPECT_EQ(m_conc->GetRun().Count(), 5);
  EXPECT_TRUE(m_conc->HasAutoSaveFailed());
  ASSERT_EQ(m_conc->GetNoteLines().size(), 1u);
  EXPECT_EQ(m_conc->GetNoteLines()[0], platform::FormatW(LoadResString(IDS_CONC_AUTOSAVE_FAILED), first, 5, 10));
  EXPECT_EQ(RunLogCount(logged), loggedBefore + 1);
  for (int i = 0; i < 3; ++i) sampleOnce();
  EXPECT_EQ(m_conc->GetRun().Count(), 8);
  EXPECT_EQ(RunLogCount(logged), loggedBefore + 1) << "no try between two limits";
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("concentration_view_autosave_failed.png")));

  // Writable again: the next limit writes every sample since the start of the run, once.
  unwritable.Free();
  const std::vector<double> values = [&] {
    std::vector<double> v;
    for (const ConcentrationSample& sample : m_conc->GetRun().Samples()) v.push_back(sample.value);
    return v;
  }();
  sampleOnce();
  sampleOnce();
  EXPECT_TRUE(m_conc->GetRun().IsEmpty());
  EXPECT_FALSE(m_conc->HasAutoSaveFailed());
  EXPECT_TRUE(m_conc->GetNoteLines().empty());
  std::vector<std::string> lines = DataLines(folder / "Concentration_001.txt");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].rfind("0.0000\t", 0), 0u) << "from the first sample of the run";
  EXPECT_EQ(lines[9].rfind("1.8000\t", 0), 0u);

  // A failure, then a save by hand: the next limit writes only what the file by hand lacks.
  unwritable.Block();
  for (int i = 0; i < 5; ++i) sampleOnce();
  ASSERT_TRUE(m_conc->HasAutoSaveFailed());
  unwritable.Free();
  sampleOnce();
  ASSERT_TRUE(m_conc->ExportData());
  EXPECT_FALSE(m_conc->HasAutoSaveFailed()) << "a save that succeeds clears the line";
  EXPECT_EQ(DataLines(folder / "Concentration_002.txt").size(), 6u);
  for (int i = 0; i < 4; ++i) sampleOnce();
  EXPECT_TRUE(m_conc->GetRun().IsEmpty());
  lines = DataLines(folder / "Concentration_003.txt");
  ASSERT_EQ(lines.size(), 4u) << "samples 7 to 10, none twice";
  EXPECT_EQ(lines[0].rfind("1.2000\t", 0), 0u);

  // Reset and Setting clear the line; Setting keeps the samples, and the next limit tries again.
  unwritable.Block();
  for (int i = 0; i < 5; ++i) sampleOnce();
  ASSERT_TRUE(m_conc->HasAutoSaveFailed());
  Click(Button(CConcentrationView::kResetButtonId));
  EXPECT_FALSE(m_conc->HasAutoSaveFailed());
  EXPECT_TRUE(m_conc->GetNoteLines().empty());
  for (int i = 0; i < 5; ++i) sampleOnce();
  ASSERT_TRUE(m_conc->HasAutoSaveFailed());
  SetUpEndingWith setUp(Store());
  wxTEST_DIALOG(Click(Button(CConcentrationView::kSettingButtonId)), setUp);
  EXPECT_FALSE(m_conc->HasAutoSaveFailed());
  EXPECT_EQ(m_conc->GetRun().Count(), 5);
  unwritable.Free();
  for (int i = 0; i < 5; ++i) sampleOnce();
  EXPECT_EQ(DataLines(folder / "Concentration_004.txt").size(), 10u);
}

TEST_F(ConcentrationViewTest, AtTheFullLimitTheSamplesGoToAFileWithTheHeader) {
  StartWithDevice();
  ASSERT_NE(OpenView(), nullptr);
  FakeTickClock clock;
  m_conc->SetTickClock(&clock);
  TempDir dir;
  m_frame->Settings().m_strTargetDir = platform::WideFromPath(dir.Path());
  m_frame->Settings().m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  m_frame->Settings().m_nFileFormat = static_cast<int>(FileFormat::WithHeader);
  Click(Button(CConcentrationView::kResetButtonId));
  const auto sampleOnce = [&] {
    clock.now += 200;
    NewSpectrum();
    m_conc->SampleTick();
  };
  for (int i = 0; i < kConcentrationAutoSaveSamples - 1; ++i) sampleOnce();
  ASSERT_EQ(m_conc->GetRun().Count(), kConcentrationAutoSaveSamples - 1);
  sampleOnce();
  EXPECT_TRUE(m_conc->GetRun().IsEmpty());
  EXPECT_EQ(SampleSerie()->GetPointsCount(), 0u);
  EXPECT_EQ(m_conc->GetChart()->m_pBottomAxis->GetMaxValue(), 100.0);
  sampleOnce();
  EXPECT_EQ(m_conc->GetRun().Samples()[0].time, 0.0);

  // The header, every sample, the end marker.
  std::ifstream file(dir / "Concentration_001.txt", std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("[HEADER]", 0), 0u);
  const size_t data = text.find("[DATA]");
  ASSERT_NE(data, std::string::npos);
  const size_t firstLine = text.find_first_not_of("\r\n", data + 6);
  int dataLines = 0;
  for (size_t at = text.find("\t", firstLine); at != std::string::npos; at = text.find("\t", at + 1)) ++dataLines;
  EXPECT_EQ(dataLines, kConcentrationAutoSaveSamples);
  EXPECT_EQ(text.substr(text.size() - 5), "[END]");
  EXPECT_EQ(text.compare(firstLine, 7, "0.0000\t"), 0) << "the first sample of the run at time 0";
}

TEST_F(ConcentrationViewTest, ABeerLambertWavelengthOutsideTheDeviceIsShownNotRecorded) {
  StartWithDevice();
  const DeviceInfo& info = m_frame->Connection().GetInfo();
  ASSERT_LT(info.m_dWaveStart, info.m_dWaveEnd);
  ConcentrationSettings& conc = Store().m_conc;
  conc.m_bDirect = true;
  conc.m_dMolarExtinction = 1.0;
  conc.m_dPathLength = 1.0;
  conc.m_dWave = 5000.0;
  ASSERT_NE(OpenView(), nullptr);
  EndAcquisition();
  Click(Button(CConcentrationView::kResetButtonId));
  const auto range = [&](const wchar_t* nm) {
    return platform::FormatW(LoadResString(IDS_CONC_VIEW_WAVE_OUT_OF_RANGE), nm,
                             platform::FormatW(L"%.2f", info.m_dWaveStart),
                             platform::FormatW(L"%.2f", info.m_dWaveEnd));
  };
  for (const auto& [wave, shown] :
       std::vector<std::pair<double, const wchar_t*>>{{5000.0, L"5000"}, {1e300, L"1e+300"}, {-3.0, L"-3"}}) {
    conc.m_dWave = wave;
    NewSpectrum();
    m_conc->SampleTick();
    EXPECT_TRUE(m_conc->GetRun().IsEmpty()) << "no 0.0 recorded for " << wave;
    ASSERT_EQ(m_conc->GetNoteLines().size(), 1u);
    EXPECT_EQ(m_conc->GetNoteLines()[0], range(shown));
  }
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("concentration_view_wave_out_of_range.png")));
  // Within the range again: the line goes and sampling resumes.
  conc.m_dWave = (info.m_dWaveStart + info.m_dWaveEnd) / 2.0;
  NewSpectrum();
  m_conc->SampleTick();
  EXPECT_TRUE(m_conc->GetNoteLines().empty());
  EXPECT_EQ(m_conc->GetRun().Count(), 1);
}

TEST_F(ConcentrationViewTest, InANarrowTabGroupTheReadoutStaysLeftOfTheButtons) {
  StartWithDevice();
  Store().m_conc.m_strUnit = L"mmol/L";
  ASSERT_NE(OpenView(), nullptr);
  ASSERT_TRUE(WaitForSamples(2));
  wxWindow* window = m_conc->GetViewWindow();
  const auto clearOfTheButtons = [&] {
    const wxRect text = m_conc->GetReadoutTextBounds();
    const wxRect setting = Button(CConcentrationView::kSettingButtonId)->GetRect();
    const wxRect reset = Button(CConcentrationView::kResetButtonId)->GetRect();
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_FALSE(text.Intersects(setting)) << "text " << text.x << "+" << text.width << ", Setting at " << setting.x;
    EXPECT_FALSE(text.Intersects(reset));
    EXPECT_LT(text.GetRight(), setting.GetLeft());
  };
  ASSERT_TRUE(RunEventLoopUntil([&] { return !m_conc->GetReadoutTextBounds().IsEmpty(); }, 3s));
  clearOfTheButtons();
  const int wideHeight = m_conc->GetReadoutTextBounds().height;

  // The view in a tab group of its own beside the spectrum view's, 500 px wide.
  wxAuiNotebook* notebook = m_frame->GetNotebook();
  notebook->Split(static_cast<size_t>(notebook->GetPageIndex(m_conc->GetFrame())), wxRIGHT);
  RunEventLoopFor(100ms);
  auto& groups = const_cast<wxAuiManager&>(notebook->GetAuiManager());
  const auto groupOfView = [&]() -> wxAuiPaneInfo* {
    wxAuiTabCtrl* tabs = nullptr;
    int tab = -1;
    if (!notebook->FindTab(m_conc->GetFrame(), &tabs, &tab) || !tabs) return nullptr;
    wxAuiPaneInfoArray& panes = groups.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
      if (panes.Item(i).IsShown() && panes.Item(i).rect.Contains(tabs->GetPosition())) return &panes.Item(i);
    return nullptr;
  };
  for (int attempt = 0; attempt < 3 && window->GetClientSize().x != 500; ++attempt) {
    wxAuiPaneInfo* group = groupOfView();
    ASSERT_NE(group, nullptr);
    groups.SetDockSizeConstraint(0.9, 0.9);
    group->BestSize(group->rect.width + 500 - window->GetClientSize().x, group->rect.height).Hide();
    groups.Update();
    group->Show();
    groups.Update();
    m_frame->Layout();
    (void)RunEventLoopUntil([&] { return window->GetClientSize().x == 500; }, 2s);
  }
  ASSERT_EQ(window->GetClientSize().x, 500);
  ASSERT_TRUE(WaitForSamples(m_conc->GetRun().Count() + 2));
  // The repaint after them lays the read-out out anew.
  (void)RunEventLoopUntil(
      [&] {
        const wxRect text = m_conc->GetReadoutTextBounds();
        return !text.IsEmpty() && text.GetRight() < Button(CConcentrationView::kSettingButtonId)->GetRect().GetLeft() &&
               text.height <= wideHeight;
      },
      10s);
  clearOfTheButtons();
  EXPECT_LE(m_conc->GetReadoutTextBounds().height, wideHeight) << "the statistics take two lines, the fonts shrink";
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("concentration_view_500px.png")));
}

TEST_F(ConcentrationViewTest, LoadedListsAndTheCursorReadout) {
  StartWithDevice();
  ASSERT_NE(OpenView(), nullptr);
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  SpectrumListRecord record;
  record.m_strName = L"/data/earlier.txt";
  record.m_lstX = {0.0, 50.0, 100.0};
  record.m_lstY = {1.0, 0.00004, -2.5};
  record.m_nCount = 3;
  record.m_bValid = true;
  Store().m_vecSpectrumLists.push_back(record);
  SpectrumListRecord& listed = Store().m_vecSpectrumLists.back();
  Store().NoteChanged(StoreSlot::Loaded);
  m_conc->RepaintTick();
  const CChartSerie* curve = m_conc->GetChart()->FindSerie(listed.m_strName);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetPointsCount(), 3u);
  EXPECT_EQ(listed.m_crColor, curve->GetColor());
  EXPECT_EQ(listed.m_nSerieId, static_cast<int>(curve->GetSerieId()));

  // The cursor stands at 100 s: the list's value there, after the samples' curve.
  const std::wstring text = m_conc->GetCursorReadoutText();
  EXPECT_EQ(text.rfind(L"  Time:100.00s    Concentration:", 0), 0u) << text;
  EXPECT_NE(text.find(L"-2.5  "), std::wstring::npos) << text;
  m_conc->GetChart()->m_pCursor->SetPosition(50.0);
  m_conc->RepaintTick();
  EXPECT_NE(m_conc->GetCursorReadoutText().find(L"4.0e-5  "), std::wstring::npos) << m_conc->GetCursorReadoutText();

  // Hidden in the record manager: the curve goes.
  listed.m_bValid = false;
  Store().NoteChanged(StoreSlot::Loaded);
  m_conc->RepaintTick();
  EXPECT_EQ(m_conc->GetChart()->FindSerie(listed.m_strName), nullptr);
}

}  // namespace

namespace {

TEST_F(ConcentrationViewTest, ACustomisedExportAsksForTheFile) {
  StartWithDevice();
  ASSERT_NE(OpenView(), nullptr);
  ASSERT_TRUE(WaitForSamples(2));
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  RunEventLoopFor(300ms);
  TempDir dir;
  m_frame->Settings().m_nFileSuffix = static_cast<int>(FileSuffixMode::Customised);
  m_frame->Settings().m_nFileFormat = static_cast<int>(FileFormat::PlainData);
  bool written = true;
  wxTEST_DIALOG(written = m_conc->ExportData(), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
  EXPECT_FALSE(written);

  const std::string chosen = (dir / "samples").string();
  wxTEST_DIALOG(written = m_conc->ExportData(), wxExpectModal<wxFileDialog>(chosen));
  EXPECT_TRUE(written);
  std::ifstream file(dir / "samples.txt", std::ios::binary);
  ASSERT_TRUE(file.good()) << "\".txt\" is added to the name chosen";
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), m_conc->GetRun().Count());
}

}  // namespace

namespace {

// The stand-in library's clock as the view's tick count: real time, as the samples of a run
// left to itself are timed.
class StandInClock final : public ITickClock {
 public:
  std::uint32_t NowMs() const override { return static_cast<std::uint32_t>(SPSimGetClockUs() / 1000); }
};

// A modal dialog of the export answered after `during` has run inside it, as a dialog the user
// leaves open while the program goes on: the note box (its text checked) or the file dialog
// (answered with a path).
class HeldNote : public wxExpectModalBase<wxMessageDialog, HeldNote> {
 public:
  HeldNote(std::wstring text, std::function<void()> during) : m_text(std::move(text)), m_during(std::move(during)) {}

 protected:
  int OnInvoked(wxMessageDialog* box) const override {
    EXPECT_EQ(FromWx(box->GetMessage()), m_text);
    m_during();
    return wxID_OK;
  }

 private:
  std::wstring m_text;
  std::function<void()> m_during;
};

class HeldFileDialog : public wxExpectModalBase<wxFileDialog, HeldFileDialog> {
 public:
  HeldFileDialog(std::wstring path, std::function<void()> during)
      : m_path(std::move(path)), m_during(std::move(during)) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    // GTK takes the path over only after a while.
    dialog->SetPath(ToWx(m_path));
    EXPECT_TRUE(RunEventLoopUntil([&] { return dialog->GetPath() == ToWx(m_path); }, 3s));
    m_during();
    return wxID_OK;
  }

 private:
  std::wstring m_path;
  std::function<void()> m_during;
};

// The lines a file without header holds for these samples (text-mode CR CR LF ends, split at LF).
std::vector<std::string> SampleLines(std::span<const ConcentrationSample> samples) {
  std::vector<std::string> lines;
  for (const ConcentrationSample& sample : samples)
    lines.push_back(platform::ToUtf8(platform::FormatW(L"%.4f\t%.4f\r\r", sample.time, sample.value)));
  return lines;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(ConcentrationViewTest, SamplingGoesOnWhileAnExportWaitsForTheUserAndTheFilesHoldEverySampleOnce) {
  StartWithDevice();
  Store().m_conc.m_nSamplingInterval = 200;
  ASSERT_NE(OpenView(), nullptr);
  ASSERT_TRUE(m_frame->IsViewTabActive(L"Concentration")) << "Export acts on the view shown";
  StandInClock clock;
  m_conc->SetTickClock(&clock);
  // Ten samples, two seconds: the automatic save falls due while a dialog stays open for five.
  constexpr int kLimit = 10;
  m_conc->SetAutoSaveLimit(kLimit);
  TempDir dir;
  const std::filesystem::path automatic = dir / "automatic";
  const std::filesystem::path exports = dir / "exports";
  std::filesystem::create_directories(automatic);
  std::filesystem::create_directories(exports);
  UnwritableFolder locked(dir / "locked");
  m_frame->Settings().m_strTargetDir = platform::WideFromPath(automatic);
  m_frame->Settings().m_nFileSuffix = static_cast<int>(FileSuffixMode::Customised);
  m_frame->Settings().m_nFileFormat = static_cast<int>(FileFormat::PlainData);

  // Inside a dialog: five seconds of the stand-in's clock, then the run as it stands.
  struct Held {
    std::vector<ConcentrationSample> run;
  };
  const auto holdOpen = [&](Held& held) {
    const std::uint32_t from = clock.NowMs();
    EXPECT_TRUE(RunEventLoopUntil([&] { return clock.NowMs() - from >= 5000; }, 30s));
    held.run = m_conc->GetRun().Samples();
  };
  // Every sample after the first `asked` came while the dialog was open: at the interval, never
  // a gap, over the whole five seconds.
  const auto sampledAtTheInterval = [](const Held& held, size_t asked) {
    ASSERT_GE(held.run.size(), asked + kLimit) << "samples while the dialog was open";
    for (size_t i = asked; i < held.run.size(); ++i) {
      const double gap = held.run[i].time - held.run[i - 1].time;
      EXPECT_GE(gap, 0.18) << i;
      EXPECT_LE(gap, 1.0) << i;
    }
    EXPECT_GE(held.run.back().time - held.run[asked - 1].time, 4.0);
  };

  Click(Button(CConcentrationView::kResetButtonId));
  ASSERT_TRUE(WaitForSamples(2));
  std::filesystem::path firstSave;

  // An export whose write fails: its box stays five seconds. Nothing of the run is lost: the
  // automatic save that fell due meanwhile writes every sample, once, when the box is gone.
  {
    const size_t asked = static_cast<size_t>(m_conc->GetRun().Count());
    const std::wstring chosen = platform::WideFromPath(dir / "locked" / "samples");
    Held box;
    wxTEST_DIALOG(
        SendFrameCommand(*m_frame, cmd::ID_EXPORT_DATA), HeldFileDialog(chosen, [] {}),
        HeldNote(L"Save file '" + chosen + L".txt ' error !\n" + UnwritableFolder::Reason(), [&] { holdOpen(box); }));
    sampledAtTheInterval(box, asked);
    const std::vector<std::filesystem::path> saved = FilesIn(automatic);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(DataLines(saved[0]), SampleLines(box.run));
    firstSave = saved[0];
    EXPECT_TRUE(m_conc->GetRun().IsEmpty()) << "the save started a new run";
    EXPECT_FALSE(m_conc->HasAutoSaveFailed());
  }

  // An export whose file dialog stays five seconds: the file holds the samples there were when
  // the user asked, the automatic save the ones that came after; each sample is in one of them.
  ASSERT_TRUE(WaitForSamples(3));
  {
    const std::vector<ConcentrationSample> asked = m_conc->GetRun().Samples();
    Held dialog;
    wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_EXPORT_DATA),
                  HeldFileDialog(platform::WideFromPath(exports / "samples"), [&] { holdOpen(dialog); }));
    sampledAtTheInterval(dialog, asked.size());
    EXPECT_EQ(DataLines(exports / "samples.txt"), SampleLines(asked));
    std::vector<std::filesystem::path> saved = FilesIn(automatic);
    std::erase(saved, firstSave);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(DataLines(saved[0]), SampleLines(std::span(dialog.run).subspan(asked.size())));
    EXPECT_TRUE(m_conc->GetRun().IsEmpty());
  }
}

}  // namespace
