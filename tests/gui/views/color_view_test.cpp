// The colour view under a real display, inside the main frame, with one virtual device attached
// through the stand-in library: the `emitter` scene measured through an absolute calibration on
// the standard lamp, listed as the colour engine computes the same spectrum, its point inside the
// locus of the diagram; the reflectivity source on the `reflector` scene giving a green point;
// each missing input named in a line of the view (and once in the run log) with the options still
// listed and nothing to export; with the stand-in's noise on, the closed shutter giving the line
// that the signal is too weak and no number on either source, and the lamp at 1 % of full scale
// its own chromaticity; a loaded test file measured in place of the spectrum; a point far outside
// the diagram leaving only the locus drawn; the value columns wide enough for their values; the
// report file; and screenshots.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/cie_tables.h"
#include "core/color_engine.h"
#include "core/export_path.h"
#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/path_text.h"
#include "platform/base/utf16le.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "shell/command_ids.h"
#include "shell/control_panel.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "tests/support/temp_dir.h"
#include "views/color_view.h"
#include "views/model/color_source.h"
#include "views/model/measure_kind.h"
#include "views/my_list.h"

using namespace std::chrono_literals;

namespace {

// The line of a colour view whose light is too weak to give a colour.
constexpr wchar_t kTooWeakLine[] = L"No color can be measured: the signal is too weak to give a colour.";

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
    CColorView* view = NewestView<CColorView>(*m_frame->GetDocumentManager());
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    EXPECT_EQ(view->GetRefreshPeriodMs(), 1000);
    const int target = view->GetRefreshCheckCount() + updates;
    EXPECT_TRUE(RunEventLoopUntil([&] { return view->GetRefreshCheckCount() >= target; }, 5s));
    view->GetViewWindow()->Update();  // the paint that marks the point, now
    return view;
  }
  // The absolute calibration on the standard lamp, as the calibration page makes it, handed to
  // the frame for the views of the next set-up.
  CalibrationFactors CalibrateOnTheLamp() {
    StoreBackgroundAndReference("lamp");
    LoadStandIn("lamp", SpectrumDataType::StandardLamp);
    CNullLogSink log;
    CIrradianceCalibration calibration(m_frame->m_store, log);
    const CalibrationResult made = calibration.CalibrateAbsolute(Settings().nIntegrationTime);
    EXPECT_TRUE(made.IsCalibrated());
    m_frame->SetSetupCalibration(made.m_factors);
    return made.m_factors;
  }
  // The `reflector` scene measured against the white board as its reference.
  CColorView* MeasureReflector() {
    StoreBackgroundAndReference("whiteboard");
    LoadStandIn("whiteboard", SpectrumDataType::WhiteBoard);
    ShowScene("reflector");
    return MeasureColour(ColorSource::Reflectivity);
  }
  // The times the run log holds `text` (the colour view's lines go to the file at once).
  static std::size_t RunLogCount(const std::wstring& text) {
    const std::wstring log = platform::DecodeUtf16Le(ReadBytes(wxGetApp().RunLog().GetPath()));
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + text.size())) ++count;
    return count;
  }
  // The line the view shows: its shown static text (wrapped to the view's width, its breaks read
  // as the blanks they replaced), empty when none is shown.
  static std::wstring ShownLine(const CColorView& view) {
    for (wxWindow* child : view.GetViewWindow()->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->IsShown()) {
        std::wstring label = FromWx(text->GetLabel());
        std::replace(label.begin(), label.end(), L'\n', L' ');
        return label;
      }
    return {};
  }
  // The view's window as the screen shows it.
  static wxImage Picture(const CColorView& view, const char* name) {
    const std::filesystem::path file = ArtifactPath(name);
    EXPECT_TRUE(SaveWindowScreenshot(view.GetViewWindow(), file));
    return wxImage(wxString(file.string()), wxBITMAP_TYPE_PNG);
  }
  // The pixels of `area` in the picture that differ from the view's background (taken at the
  // window's left edge, beside the diagram, where nothing is drawn).
  static int DrawnPixels(const wxImage& image, const wxRect& area) {
    const int y0 = std::clamp(area.y, 0, image.GetHeight() - 1);
    const wxColour back(image.GetRed(1, y0), image.GetGreen(1, y0), image.GetBlue(1, y0));
    int drawn = 0;
    for (int y = std::max(0, area.y); y < std::min(image.GetHeight(), area.GetBottom() + 1); ++y)
      for (int x = std::max(0, area.x); x < std::min(image.GetWidth(), area.GetRight() + 1); ++x)
        if (image.GetRed(x, y) != back.Red() || image.GetGreen(x, y) != back.Green() ||
            image.GetBlue(x, y) != back.Blue())
          ++drawn;
    return drawn;
  }
  // The band of the diagram's title and the rows of its X axis with the tick labels.
  static wxRect TitleBand(const ViewRect& r) { return wxRect(r.x, r.y - 45, r.width, 40); }
  static wxRect XAxisBand(const ViewRect& r) { return wxRect(r.x - 1, r.y + r.height + 1, r.width, 20); }
  // A spectrum from 380 to 780 nm on a 1 nm grid loaded as the test file the view measures.
  void LoadTestFile(const std::function<double(int)>& value) {
    std::vector<double> wave;
    std::vector<double> values;
    for (int nm = 380; nm <= 780; ++nm) {
      wave.push_back(nm);
      values.push_back(value(nm));
    }
    ASSERT_TRUE(m_frame->m_store.AddLoadedSpectrum(SpectrumDataType::RelIrradiance, L"/data/Twtest_case.txt",
                                                   wave.data(), values.data(), static_cast<int>(wave.size())));
  }
  // The view's window as the screen shows it now, after the paints that are due.
  static std::vector<unsigned char> OnScreen(const CColorView& view) {
    view.GetViewWindow()->Update();
    const wxImage image = WindowPixelsOnScreen(view.GetViewWindow());
    if (!image.IsOk()) return {};
    return {image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight()};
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
  const CalibrationFactors lamp = CalibrateOnTheLamp();
  ASSERT_FALSE(lamp.IsEmpty());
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
  CNullLogSink log;
  CIrradianceCalibration calibration(m_frame->m_store, log);
  ASSERT_TRUE(calibration.ComputeAbsoluteIrradiance(lamp, m_frame->m_store.CurrentBackground(),
                                                    Settings().nIntegrationTime, wave.data(), value.data(), n));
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

TEST_F(ColorViewTest, AfterANewColourTheScreenShowsWhatARepaintOfTheWholeViewShows) {
  // The view repaints only the list cells whose text changed, and the diagram only when what it
  // marks moved: the screen must then show what a repaint of the whole view shows.
  const CalibrationFactors lamp = CalibrateOnTheLamp();
  ASSERT_FALSE(lamp.IsEmpty());
  ShowScene("emitter");
  CColorView* view = MeasureColour(ColorSource::AbsIrradiance);
  ASSERT_NE(view, nullptr);
  const std::wstring emitterX = ListValue(*view, L"x");
  const std::wstring emitterRa = ListValue(*view, L"CRI Ra");
  const std::vector<unsigned char> emitter = OnScreen(*view);
  ASSERT_FALSE(emitter.empty());

  ShowScene("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return ListValue(*view, L"x") != emitterX; }, 5s));
  EXPECT_NE(ListValue(*view, L"CRI Ra"), emitterRa);
  const std::vector<unsigned char> updated = OnScreen(*view);
  // (Compared as one value each: the pixels are too many to print.)
  EXPECT_FALSE(updated == emitter) << "the screen still shows the first colour";
  view->GetViewWindow()->Refresh();
  view->GetDataList()->ForceRefresh();
  EXPECT_TRUE(OnScreen(*view) == updated) << "a repaint of the whole view shows something else";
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

TEST_F(ColorViewTest, WithoutAReferenceTheLineNamesWhatIsMissingAndADarkSceneGivesNoColour) {
  CColorView* view = MeasureColour(ColorSource::RelIrradiance);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsRelCalibrated());
  EXPECT_FALSE(view->GetResult().m_bValid);
  EXPECT_FALSE(view->GetMarkedPoint());
  EXPECT_EQ(view->GetDataList()->GetItemText(0, 0), L"Obersver");
  EXPECT_EQ(view->GetDataList()->GetItemText(2, 0), L" ");
  EXPECT_EQ(view->GetErrorText(), L"No color can be measured, missing: background, reference.");

  // The reference comes later: the view calibrates then and the line goes. A dark scene has no
  // colour: the line says so in the view (no box opens from the refresh) until light comes again.
  StoreBackgroundAndReference("lamp");
  const int target = view->GetRefreshCheckCount() + 2;
  ASSERT_TRUE(RunEventLoopUntil([&] { return view->GetRefreshCheckCount() >= target; }, 5s));
  EXPECT_TRUE(view->IsRelCalibrated());
  EXPECT_TRUE(view->GetResult().m_bValid);
  EXPECT_TRUE(view->GetErrorText().empty());
  EXPECT_TRUE(ShownLine(*view).empty());
  EXPECT_EQ(view->GetDataList()->OnGetCellBkColor(5, 1), kColorListValueBackground);
  ShowScene("dark");
  ASSERT_TRUE(RunEventLoopUntil([&] { return !view->GetErrorText().empty(); }, 5s));
  EXPECT_EQ(view->GetErrorText(), kTooWeakLine);
  EXPECT_EQ(ShownLine(*view), kTooWeakLine);
  EXPECT_FALSE(view->GetResult().m_bValid);
  // The rows the colour filled are blank and white again; the options stay.
  EXPECT_EQ(view->GetDataList()->GetItemText(5, 0), L" ");
  EXPECT_EQ(view->GetDataList()->OnGetCellBkColor(5, 1), ChartRgb(255, 255, 255));
  EXPECT_EQ(view->GetDataList()->GetItemText(1, 0), L"Illuminant");
  ShowScene("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return view->GetErrorText().empty(); }, 5s));
  EXPECT_TRUE(view->GetResult().m_bValid);
}

namespace {

// One input the colour view lacks, and the line that names it.
struct MissingInputCase {
  const char* name;
  ColorSource source;
  const char* referenceScene;  // none: no reference
  bool chosenFileMissing;      // the set-up chose a calibration file that does not exist
  const wchar_t* line;
};

class ColorViewMissingInputTest : public ColorViewTest, public testing::WithParamInterface<MissingInputCase> {};

}  // namespace

TEST_P(ColorViewMissingInputTest, TheOptionsStayListedTheLineNamesTheInputOnceAndNothingIsExported) {
  const MissingInputCase& c = GetParam();
  ShowScene("dark");
  ASSERT_TRUE(m_frame->m_store.SaveBackground());
  if (c.referenceScene) {
    ShowScene(c.referenceScene);
    ASSERT_TRUE(m_frame->m_store.SaveReference());
  }
  if (c.chosenFileMissing) m_frame->SetColorCalFile((TestDataHome() / "no_such_file.cal").wstring());
  ShowScene("reflector");
  const std::size_t logged = RunLogCount(c.line);

  std::vector<std::wstring> notes;
  CColorView* view = nullptr;
  {
    const RecordMessageBoxes boxes;
    view = MeasureColour(c.source);
    notes = boxes.texts;
  }
  ASSERT_NE(view, nullptr);
  // A chosen file that is gone is named once, with why it cannot be read.
  if (c.chosenFileMissing)
    EXPECT_EQ(notes, std::vector<std::wstring>{L"File could not be opened!! \n'" +
                                               (TestDataHome() / "no_such_file.cal").wstring() + L"'"});
  else
    EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(view->GetResult().m_bValid);
  const CMyLIST& list = *view->GetDataList();
  EXPECT_EQ(list.GetItemText(0, 0), L"Obersver");
  EXPECT_EQ(list.GetItemText(0, 1), L"2-degree");
  EXPECT_EQ(list.GetItemText(1, 0), L"Illuminant");
  EXPECT_EQ(list.GetItemText(1, 1), L"A");
  EXPECT_EQ(list.GetItemText(2, 0), L" ");
  EXPECT_EQ(list.GetItemText(0, 2), L"");
  EXPECT_EQ(view->GetErrorText(), c.line);
  EXPECT_EQ(ShownLine(*view), c.line);
  // New spectra keep coming; the line is written once.
  const int updates = view->GetUpdateCount() + 2;
  ASSERT_TRUE(RunEventLoopUntil([&] { return view->GetUpdateCount() >= updates; }, 5s));
  EXPECT_EQ(RunLogCount(c.line), logged + 1);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath(std::string("views_color_missing_") + c.name + ".png")));

  // Export: the user is told there is nothing to export, and no file is written.
  ASSERT_EQ(m_frame->GetActiveView(), view);
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_EXPORT_DATA), ExpectNote(L"The view holds no data to export."));
  EXPECT_EQ(m_frame->GetDesktopAlert(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, ColorViewMissingInputTest,
    testing::Values(MissingInputCase{"NoReference", ColorSource::RelIrradiance, nullptr, false,
                                     L"No color can be measured, missing: reference."},
                    MissingInputCase{"NoWhiteBoard", ColorSource::Reflectivity, "whiteboard", false,
                                     L"No color can be measured, missing: white board."},
                    MissingInputCase{"NoCalibrationFile", ColorSource::RelIrradiance, "lamp", true,
                                     L"No color can be measured, missing: calibration file."},
                    MissingInputCase{"NoAbsoluteCalibration", ColorSource::AbsIrradiance, nullptr, false,
                                     L"No color can be measured, missing: calibration file."}),
    [](const testing::TestParamInfo<MissingInputCase>& info) { return std::string(info.param.name); });

TEST_F(ColorViewTest, ALoadedTestFileIsMeasuredInPlaceOfTheSpectrum) {
  // The test hook: the first loaded file with "Twtest" in its name (past its first character).
  // A flat spectrum from 380 to 780 nm is the equal-energy white, x = y = 1/3.
  LoadTestFile([](int) { return 50.0; });
  CColorView* view = MeasureColour(ColorSource::RelIrradiance);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetResult().m_bValid);
  EXPECT_NEAR(view->GetResult().m_dx, 1.0 / 3.0, 0.002);
  EXPECT_NEAR(view->GetResult().m_dy, 1.0 / 3.0, 0.002);
  EXPECT_TRUE(view->GetErrorText().empty()) << "the hook measures whatever inputs are missing";
  // The diagram with its title and axes, the point marked.
  EXPECT_TRUE(view->GetMarkedPoint());
  const wxImage picture = Picture(*view, "views_color_white_point.png");
  ASSERT_TRUE(picture.IsOk());
  EXPECT_GT(DrawnPixels(picture, TitleBand(view->GetDiagramRect())), 20);
  EXPECT_GT(DrawnPixels(picture, XAxisBand(view->GetDiagramRect())), 20);
}

TEST_F(ColorViewTest, APointFarOutsideTheDiagramLeavesOnlyTheLocusDrawn) {
  // Light at 500 nm less some at 600 nm: X comes out negative, so x lies left of the diagram.
  LoadTestFile([](int nm) { return std::abs(nm - 500) <= 5 ? 100.0 : (std::abs(nm - 600) <= 5 ? -10.0 : 0.0); });
  CColorView* view = MeasureColour(ColorSource::RelIrradiance);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetResult().m_bValid) << platform::ToUtf8(view->GetErrorText());
  EXPECT_LT(view->GetResult().m_dx, 0.0);
  EXPECT_FALSE(view->GetMarkedPoint());
  const wxImage picture = Picture(*view, "views_color_outside_diagram.png");
  ASSERT_TRUE(picture.IsOk());
  const ViewRect& r = view->GetDiagramRect();
  EXPECT_EQ(DrawnPixels(picture, TitleBand(r)), 0) << "no title";
  EXPECT_EQ(DrawnPixels(picture, XAxisBand(r)), 0) << "no X axis";
  EXPECT_EQ(DrawnPixels(picture, wxRect(r.x - 40, r.y, 39, r.height)), 0) << "no Y axis";
  EXPECT_GT(DrawnPixels(picture, wxRect(r.x, r.y, r.width, r.height)), r.width * r.height / 10) << "the locus";
}

TEST_F(ColorViewTest, TheValueColumnsHoldTheirWholeValuesAtTheDefaultSize) {
  CColorView* view = MeasureReflector();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetResult().m_bValid);
  RunEventLoopFor(300ms);
  CMyLIST& list = *view->GetDataList();
  // The view sits in its own narrow tab group at the right.
  EXPECT_LT(view->GetViewWindow()->GetClientSize().GetWidth(), 400);
  wxClientDC dc(list.GetGridWindow());
  dc.SetFont(list.GetDefaultCellFont());
  int checked = 0;
  for (int row = 0; row < list.GetItemCount(); ++row)
    for (int column : {1, 3}) {
      const std::wstring& value = list.GetItemText(row, column);
      if (value.empty()) continue;
      ++checked;
      EXPECT_GE(list.GetColSize(column), dc.GetTextExtent(ToWx(value)).GetWidth() + 4)
          << platform::ToUtf8(value) << " in column " << column;
    }
  EXPECT_GT(checked, 30);
  EXPECT_TRUE(SaveWindowScreenshot(view->GetViewWindow(), ArtifactPath("views_color_list_default_size.png")));
}

namespace {

// The colour view with the stand-in's noise on (shot noise and 6 counts of read noise), on the
// reflectivity and the absolute-irradiance sources, each set up as its wizard leaves it and then
// given a fresh background on the closed shutter.
class ColorViewNoiseTest : public ColorViewTest, public testing::WithParamInterface<ColorSource> {
 protected:
  void SetUp() override {
    ColorViewTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(SPSimSetNoise(1), 1);
  }
  // The scans to average, typed into the control panel's box.
  void AverageScans(const char* scans) {
    auto* box =
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("AverageBox", &m_frame->SettingView().GetControlPanel()));
    ASSERT_NE(box, nullptr);
    box->SetValue(scans);
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->Connection().GetAverage() == std::stoi(scans); }, 2s));
  }
  // What the source's set-up leaves, then a fresh background.
  void SetUpSource(ColorSource source) {
    if (source == ColorSource::AbsIrradiance) {
      ASSERT_FALSE(CalibrateOnTheLamp().IsEmpty());
    } else {
      StoreBackgroundAndReference("whiteboard");
      LoadStandIn("whiteboard", SpectrumDataType::WhiteBoard);
    }
    ShowScene("dark");
    ASSERT_TRUE(m_frame->m_store.SaveBackground());
  }
  // Waits for the view's next update of a new spectrum.
  static bool NextUpdate(CColorView& view) {
    const int target = view.GetUpdateCount() + 1;
    return RunEventLoopUntil([&] { return view.GetUpdateCount() >= target; }, 5s);
  }
  static std::string Name(ColorSource source) {
    return source == ColorSource::AbsIrradiance ? "absolute_irradiance" : "reflectivity";
  }
};

}  // namespace

TEST_P(ColorViewNoiseTest, WithTheShutterClosedTheLineSaysTheSignalIsTooWeakAndNoNumberIsShown) {
  SetUpSource(GetParam());
  if (HasFatalFailure()) return;
  const std::size_t logged = RunLogCount(kTooWeakLine);
  CColorView* view = MeasureColour(GetParam());
  ASSERT_NE(view, nullptr);
  // Every update of the dark noise: no colour, only the observer and the illuminant listed.
  for (int update = 0; update < 5; ++update) {
    ASSERT_TRUE(NextUpdate(*view));
    EXPECT_FALSE(view->GetResult().m_bValid) << "x " << view->GetResult().m_dx << ", y " << view->GetResult().m_dy;
    EXPECT_EQ(view->GetErrorText(), kTooWeakLine);
    const CMyLIST& list = *view->GetDataList();
    EXPECT_EQ(list.GetItemText(1, 1), L"A");
    for (int row = 2; row < list.GetItemCount(); ++row) {
      EXPECT_EQ(list.GetItemText(row, 0), L" ") << row;
      EXPECT_EQ(list.GetItemText(row, 1), L"") << row;
    }
    for (int row = 0; row < list.GetItemCount(); ++row) EXPECT_EQ(list.GetItemText(row, 3), L"") << row;
  }
  RunEventLoopFor(100ms);
  EXPECT_EQ(ShownLine(*view), kTooWeakLine);
  EXPECT_FALSE(view->GetMarkedPoint());
  EXPECT_EQ(RunLogCount(kTooWeakLine), logged + 1);
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("views_color_dark_" + Name(GetParam()) + ".png")));

  ASSERT_EQ(m_frame->GetActiveView(), view);
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_EXPORT_DATA), ExpectNote(L"The view holds no data to export."));
  EXPECT_EQ(m_frame->GetDesktopAlert(), nullptr);

  // Light again: the colour comes back and the line goes.
  ShowScene("lamp");
  ASSERT_TRUE(RunEventLoopUntil([&] { return view->GetResult().m_bValid; }, 5s));
  EXPECT_TRUE(view->GetErrorText().empty());
}

TEST_P(ColorViewNoiseTest, TheLampAtOnePercentOfFullScaleGivesTheLampsChromaticity) {
  // Sixteen scans to each spectrum, as a user measures a dim light: the colour of one scan of the
  // dim lamp scatters by up to about 0.01.
  AverageScans("16");
  SetUpSource(GetParam());
  if (HasFatalFailure()) return;
  // The lamp peaks at 30000 counts above dark: at 0.02 of it, 600 counts of the 65535.
  ASSERT_EQ(SPSimSetSetting("Intensity", "0.02"), 1);
  ShowScene("lamp");
  CColorView* view = MeasureColour(GetParam());
  ASSERT_NE(view, nullptr);
  const cie::Chromaticity truth = SceneChromaticity("lamp");
  for (int update = 0; update < 3; ++update) {
    ASSERT_TRUE(NextUpdate(*view));
    ASSERT_TRUE(view->GetResult().m_bValid) << platform::ToUtf8(view->GetErrorText());
    EXPECT_NEAR(view->GetResult().m_dx, truth.x, 0.005);
    EXPECT_NEAR(view->GetResult().m_dy, truth.y, 0.005);
  }
  EXPECT_TRUE(view->GetErrorText().empty());
  RunEventLoopFor(100ms);
  EXPECT_TRUE(ShownLine(*view).empty());
  EXPECT_TRUE(view->GetMarkedPoint());
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("views_color_dim_lamp_" + Name(GetParam()) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(BothSources, ColorViewNoiseTest,
                         testing::Values(ColorSource::Reflectivity, ColorSource::AbsIrradiance),
                         [](const testing::TestParamInfo<ColorSource>& info) {
                           return info.param == ColorSource::AbsIrradiance ? std::string("AbsoluteIrradiance")
                                                                           : std::string("Reflectivity");
                         });
