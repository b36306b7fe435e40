// The colour view under a real display, inside the main frame, with one virtual device attached
// through the stand-in library: the `emitter` scene measured through an absolute calibration on
// the standard lamp, listed as the colour engine computes the same spectrum, its point inside the
// locus of the diagram; the reflectivity source on the `reflector` scene giving a green point;
// nothing shown (and nothing broken) without a reference; the colour error shown once, in the
// view; a loaded test file measured in place of the spectrum; the report file; and screenshots.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <wx/filedlg.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/docview.h>

#include "core/color_engine.h"
#include "core/export_path.h"
#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/path_text.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/support/temp_dir.h"
#include "views/color_view.h"
#include "views/model/color_source.h"
#include "views/model/measure_kind.h"
#include "views/my_list.h"

using namespace std::chrono_literals;

namespace {

class ColorViewTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice("dark");
    ASSERT_TRUE(RunEventLoopUntil([&] { return Curve().count == kPixels; }, 5s)) << "no scan reached the chart";
  }

  // New Measurement of colour from `source`; the colour view it opened, after `updates` of its
  // refreshes (one a second).
  CColorView* MeasureColour(ColorSource source, int updates = 2) {
    m_frame->OpenMeasurementViews(ToInt(MeasureKind::Color), static_cast<int>(source));
    RunEventLoopFor(200ms);
    CColorView* view = nullptr;
    for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
      if (auto* colour = dynamic_cast<CColorView*>(doc->GetFirstView())) view = colour;
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    EXPECT_EQ(view->GetRefreshPeriodMs(), 1000);
    const int target = view->GetRefreshCheckCount() + updates;
    EXPECT_TRUE(RunEventLoopUntil([&] { return view->GetRefreshCheckCount() >= target; }, 5s));
    RunEventLoopFor(100ms);  // the paint that marks the point
    return view;
  }
  // The `reflector` scene measured against the white board as its reference.
  CColorView* MeasureReflector() {
    StoreBackgroundAndReference("whiteboard");
    LoadStandIn("whiteboard", SpectrumDataType::WhiteBoard);
    ShowScene("reflector");
    return MeasureColour(ColorSource::Reflectivity);
  }
  static std::wstring ListValue(const CColorView& view, const std::wstring& name) {
    for (int row = 0; row < view.GetDataList()->GetItemCount(); ++row)
      if (view.GetDataList()->GetItemText(row, 0) == name) return view.GetDataList()->GetItemText(row, 1);
    for (int row = 0; row < view.GetDataList()->GetItemCount(); ++row)
      if (view.GetDataList()->GetItemText(row, 2) == name) return view.GetDataList()->GetItemText(row, 3);
    return L"(none)";
  }
};

}  // namespace

TEST_F(ColorViewTest, TheEmittersColourThroughTheAbsoluteCalibrationIsTheEnginesOwn) {
  // The absolute calibration on the standard lamp, as the calibration page makes it.
  StoreBackgroundAndReference("lamp");
  LoadStandIn("lamp", SpectrumDataType::StandardLamp);
  CNullLogSink log;
  CIrradianceCalibration calibration(m_frame->m_store, log);
  ASSERT_TRUE(calibration.CalibrateAbsolute(Settings().nIntegrationTime));
  ShowScene("emitter");
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  RunEventLoopFor(200ms);

  CColorView* view = MeasureColour(ColorSource::AbsIrradiance);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_strTitle, L"Color");
  ASSERT_TRUE(view->GetResult().m_bValid);

  // The same spectrum through the engine: the absolute irradiance of the current spectrum.
  std::vector<double> wave(MAX_SPECTRUM_POINTS);
  std::vector<double> value(MAX_SPECTRUM_POINTS);
  int n = 0;
  ASSERT_TRUE(calibration.ComputeAbsoluteIrradiance(Settings().nIntegrationTime, wave.data(), value.data(), n));
  CColorEngine engine;
  ASSERT_TRUE(engine.Calculator().SetObserver(view->GetOptions().m_nObserver));
  ASSERT_TRUE(engine.Calculator().SetIlluminant(view->GetOptions().m_nIlluminant));
  engine.SetSdcmReferenceCct(Settings().nBlackbodyTemp);
  const ColorResult own = engine.Compute(std::span<const double>(value.data(), static_cast<size_t>(n)),
                                         std::span<const double>(wave.data(), static_cast<size_t>(n)));
  ASSERT_TRUE(own.m_bValid);
  EXPECT_EQ(ListValue(*view, L"x"), platform::FormatW(L"%.4f", own.m_dx));
  EXPECT_EQ(ListValue(*view, L"y"), platform::FormatW(L"%.4f", own.m_dy));
  EXPECT_EQ(ListValue(*view, L"CCT"), platform::FormatW(L"%.1fK", own.m_dCct));
  EXPECT_EQ(ListValue(*view, L"CRI Ra"), platform::FormatW(L"%.4f", own.m_dRa));
  // A white LED: a cool white with a fair rendering index.
  EXPECT_GT(own.m_dCct, 4000.0);
  EXPECT_GT(own.m_dRa, 50.0);

  // The point lies inside the locus, and the report lists what the list shows.
  ASSERT_TRUE(view->GetMarkedPoint());
  EXPECT_TRUE(view->GetLocusRegion().Contains(*view->GetMarkedPoint()));
  EXPECT_NE(view->GetReportText().find(L"x=" + platform::FormatW(L"%.4f", own.m_dx) + L"\n"), std::wstring::npos);
  EXPECT_TRUE(view->GetErrorText().empty());
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("views_color_emitter.png")));
}

TEST_F(ColorViewTest, TheReflectorMeasuredAgainstTheWhiteBoardIsGreen) {
  CColorView* view = MeasureReflector();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsRelCalibrated());
  const ColorResult& result = view->GetResult();
  ASSERT_TRUE(result.m_bValid);
  // Green: above the white point towards the green corner, its dominant wavelength green.
  EXPECT_GT(result.m_dy, 0.45) << result.m_dx;
  EXPECT_GT(result.m_dDominantWavelength, 495.0);
  EXPECT_LT(result.m_dDominantWavelength, 575.0);
  ASSERT_TRUE(view->GetMarkedPoint());
  const DiagramColor fill = ApproximateSrgb(result.m_dx, result.m_dy);
  EXPECT_GT(fill.g, fill.r);
  EXPECT_GT(fill.g, fill.b);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("views_color_reflector.png")));
}

TEST_F(ColorViewTest, TheExportWritesTheReportOfTheList) {
  CColorView* view = MeasureReflector();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetResult().m_bValid);
  m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
  RunEventLoopFor(1500ms);  // the last update of the running spectrum
  const std::wstring report = view->GetReportText();
  ASSERT_NE(report.find(L"CCT="), std::wstring::npos);
  std::string expected;
  for (char c : platform::ToUtf8(report)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);

  TempDir dir;
  FrameSettings& settings = m_frame->Settings();
  // The frame keeps its settings for the tests that follow.
  const FrameSettings before = settings;
  settings.m_strTargetDir = platform::WideFromPath(dir.Path());
  settings.m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  settings.m_nFileFormat = static_cast<int>(FileFormat::PlainData);
  ASSERT_TRUE(view->ExportData());
  EXPECT_EQ(m_frame->m_store.m_saveBuffer.m_nCount, 0);
  const std::wstring stem = ExportNameStem(m_frame->m_store.m_astrTypeName[ToIndex(SpectrumDataType::Color)]);
  EXPECT_EQ(ReadBytes(dir.Path() / platform::PathFromWide(stem + L"_001.txt")), expected);

  // Asked for the name: a cancel writes nothing; a chosen name gets ".txt", with the header the
  // report ends in "[END]".
  settings.m_nFileSuffix = static_cast<int>(FileSuffixMode::Customised);
  settings.m_nFileFormat = static_cast<int>(FileFormat::WithHeader);
  const std::wstring title = ReportExportTitle(m_frame->m_store.m_astrTypeName[ToIndex(SpectrumDataType::Color)]);
  bool written = true;
  wxTEST_DIALOG(written = view->ExportData(), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL).Describe(title));
  EXPECT_FALSE(written);
  const std::filesystem::path chosen = dir.Path() / "colour.csv";
  wxTEST_DIALOG(written = view->ExportData(), wxExpectModal<wxFileDialog>(wxString(chosen.string())).Describe(title));
  ASSERT_TRUE(written);
  const std::string headed = ReadBytes(dir.Path() / "colour.csv.txt");
  EXPECT_EQ(headed.rfind("[HEADER]", 0), 0u) << headed.substr(0, 40);
  EXPECT_NE(headed.find("[DATA]\r\n" + expected + "[END]"), std::string::npos);
  settings = before;
}

TEST_F(ColorViewTest, WithoutAReferenceNothingIsShownAndTheErrorStandsOnceInTheView) {
  CColorView* view = MeasureColour(ColorSource::RelIrradiance);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsRelCalibrated());
  EXPECT_FALSE(view->GetResult().m_bValid);
  EXPECT_FALSE(view->GetMarkedPoint());
  EXPECT_EQ(view->GetDataList()->GetItemText(0, 0), L" ");
  EXPECT_TRUE(view->GetErrorText().empty());

  // The reference comes later: the view calibrates then. A dark scene has no colour: the error
  // stands in the view (no box opens from the refresh) until a colour can be computed again.
  StoreBackgroundAndReference("lamp");
  const int target = view->GetRefreshCheckCount() + 2;
  ASSERT_TRUE(RunEventLoopUntil([&] { return view->GetRefreshCheckCount() >= target; }, 5s));
  EXPECT_TRUE(view->IsRelCalibrated());
  EXPECT_TRUE(view->GetResult().m_bValid);
  ShowScene("dark");
  ASSERT_TRUE(RunEventLoopUntil([&] { return !view->GetErrorText().empty(); }, 5s));
  EXPECT_EQ(view->GetErrorText(), CColorView::kTristimulusErrorText);
  EXPECT_FALSE(view->GetResult().m_bValid);
  ShowScene("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return view->GetErrorText().empty(); }, 5s));
  EXPECT_TRUE(view->GetResult().m_bValid);
}

TEST_F(ColorViewTest, ALoadedTestFileIsMeasuredInPlaceOfTheSpectrum) {
  // The test hook: the first loaded file with "Twtest" in its name (past its first character).
  // A flat spectrum from 380 to 780 nm is the equal-energy white, x = y = 1/3.
  std::vector<double> wave;
  std::vector<double> flat;
  for (int nm = 380; nm <= 780; ++nm) {
    wave.push_back(nm);
    flat.push_back(50.0);
  }
  ASSERT_TRUE(m_frame->m_store.AddLoadedSpectrum(SpectrumDataType::RelIrradiance, L"/data/Twtest_white.txt",
                                                 wave.data(), flat.data(), static_cast<int>(wave.size())));
  CColorView* view = MeasureColour(ColorSource::RelIrradiance);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetResult().m_bValid);
  EXPECT_NEAR(view->GetResult().m_dx, 1.0 / 3.0, 0.002);
  EXPECT_NEAR(view->GetResult().m_dy, 1.0 / 3.0, 0.002);
}
