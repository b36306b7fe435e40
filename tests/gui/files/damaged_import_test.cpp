// Import Data with damaged spectrum files, as a user meets them, under a real display with one
// virtual device attached through the stand-in library: a file read only in part says how much
// of it was read, a file of a single wavelength is refused with the reason, a file of values near
// the ends of the doubles is drawn once Best Y-Axis fits the axis to it, and a spectrum imported
// before stays through all of them.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <wx/filedlg.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_color.h"
#include "chart/chart_serie.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The import's file dialog answered with a path, once the dialog holds it.
class ChosenFile : public wxExpectModalBase<wxFileDialog, ChosenFile> {
 public:
  explicit ChosenFile(std::wstring path) : m_path(std::move(path)) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    dialog->SetPath(ToWx(m_path));
    EXPECT_TRUE(RunEventLoopUntil([&] { return dialog->GetPath() == ToWx(m_path); }, 3s));
    return wxID_OK;
  }

 private:
  std::wstring m_path;
};

// Point lines "<nm>\t<value>" from 400 nm on, one per nm, their values from `value(i)`.
template <typename Value>
std::string PointLines(int count, Value value) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(400 + i) + "\t" + value(i) + "\n";
  return text;
}

class DamagedImportTest : public LiveViewTest {
 protected:
  fs::path Write(const char* name, const std::string& bytes) const {
    const fs::path folder = TestDataHome() / "damaged";
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  }
  // Import through the menu command; `note` the box it shows (none when empty).
  void Import(const fs::path& file, const std::wstring& note) {
    const std::wstring path = platform::WideFromPath(file);
    if (note.empty()) {
      wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_IMPORT_DATA), ChosenFile(path));
    } else {
      wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_IMPORT_DATA), ChosenFile(path), ExpectNote(note));
    }
  }
  std::vector<std::wstring> LoadedNames() const {
    std::vector<std::wstring> names;
    for (const SpectrumSlot& slot : m_frame->m_store.m_vecLoaded) names.push_back(slot.m_strName);
    return names;
  }
  // The chart's pixels on the screen in a serie's colour within the plot.
  int PixelsOfSerie(const std::wstring& name) {
    CTWChartCtrl& chart = Chart();
    const CChartSerie* serie = chart.FindSerie(name);
    if (!serie) return 0;
    const ChartColor color = serie->GetColor();
    const wxImage shown = WindowPixelsOnScreen(&chart);
    const ChartRect plot = chart.GetPlottingRect();
    int count = 0;
    for (int y = plot.top + 1; y < plot.bottom; ++y)
      for (int x = plot.left + 1; x < plot.right; ++x)
        if (shown.GetRed(x, y) == ChartRed(color) && shown.GetGreen(x, y) == ChartGreen(color) &&
            shown.GetBlue(x, y) == ChartBlue(color))
          ++count;
    return count;
  }
};

TEST_F(DamagedImportTest, EachDamagedFileIsToldOrRefusedAndNothingImportedBeforeIsLost) {
  StartWithDevice();
  ASSERT_TRUE(RunEventLoopUntil([&] { return MaxValue() > 500.0; }, 5s)) << "no scan reached the view";
  Pause();
  m_frame->Settings().m_nFileFormat = static_cast<int>(FileFormat::PlainData);
  const fs::path earlier = Write("earlier.txt", PointLines(200, [](int i) { return std::to_string(1000 + 10 * i); }));
  Import(earlier, L"");
  ASSERT_EQ(LoadedNames(), std::vector<std::wstring>{platform::WideFromPath(earlier)});

  // 160 of 200 data lines hold values other programs write for what they could not compute.
  const char* const unreadable[] = {"nan", "inf", "-inf", "NaN", "INF", "-nan", "Infinity", "+inf"};
  const fs::path partly = Write("partly.txt", PointLines(200, [&](int i) {
                                  return i % 5 == 0 ? std::to_string(2000 + i) : std::string(unreadable[i % 8]);
                                }));
  const fs::path extreme =
      Write("extreme.txt", PointLines(200, [](int i) { return std::string(i % 2 ? "1e308" : "-1e308"); }));
  const fs::path high = Write("high.txt", PointLines(200, [](int) { return std::string("1e308"); }));
  const fs::path flat = Write("flat.txt", "500\t1\n500\t2\n500.000\t3\n");
  struct Case {
    fs::path file;
    std::wstring note;  // the box the import shows; none when empty
    bool loaded;
  };
  const Case cases[] = {
      {partly, platform::FormatW(LoadResString(IDS_FILE_LINES_PARTLY_READ), 40, 200, 160, platform::WideFromPath(partly)),
       true},
      {extreme, L"", true},
      {high, L"", true},
      {flat, platform::FormatW(LoadResString(IDS_FILE_WAVELENGTHS_EQUAL), platform::WideFromPath(flat)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::vector<std::wstring> expected = LoadedNames();
    if (c.loaded) expected.push_back(platform::WideFromPath(c.file));
    Import(c.file, c.note);
    EXPECT_EQ(LoadedNames(), expected) << "what was imported before stays";
  }
  EXPECT_EQ(m_frame->m_store.m_vecLoaded.back().m_nCount, 200) << "the curve of values near the ends of the doubles";
  ASSERT_TRUE(RunEventLoopUntil([&] { return Chart().GetSerieBuffers().size() == 5; }, 5s)) << "the live curve and four";
  ASSERT_EQ(m_frame->m_store.m_vecLoaded.size(), 4u);
  EXPECT_EQ(m_frame->m_store.m_vecLoaded.front().m_nCount, 200);
  EXPECT_EQ(std::next(m_frame->m_store.m_vecLoaded.begin())->m_nCount, 40);

  // Best Y-Axis fits the axis to every curve: the extreme ones are drawn inside the plot, and the
  // axis' labels leave the plot its width.
  const int plotWidth = Chart().GetPlottingRect().right - Chart().GetPlottingRect().left;
  SendFrameCommand(*m_frame, cmd::ID_BEST_Y_AXIS);
  const CChartAxis& values = *Chart().m_pLeftAxis;
  EXPECT_LE(values.GetMinValue(), -1e308);
  EXPECT_GE(values.GetMaxValue(), 1e308);
  Chart().RefreshCtrl();
  RunEventLoopFor(300ms);
  const ChartRect plot = Chart().GetPlottingRect();
  EXPECT_GT(plot.right - plot.left, plotWidth * 9 / 10);
  for (const double value : {1e308, -1e308}) {
    const int px = values.ValueToScreen(value);
    EXPECT_GT(px, plot.top) << value;
    EXPECT_LT(px, plot.bottom) << value;
  }
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("import_damaged_files.png")));
  for (const fs::path& file : {extreme, high}) EXPECT_GT(PixelsOfSerie(platform::WideFromPath(file)), 100) << file;
}

}  // namespace
