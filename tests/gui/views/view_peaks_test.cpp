// The peak display, the loaded-record curves and the data list of the spectrum view under a real
// display, inside the main frame, with one virtual device attached through the stand-in library:
// the `lines` scene's lines found at their wavelengths with the simulated width in nm and in µm,
// the peak table drawn, zooming limits the peaks, the data list shows the spectrum's values and a
// loaded record's columns in its colour, and a record deleted while the view is hidden leaves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/image.h>

#include "chart/chart_axis.h"
#include "chart/chart_peak_annotations.h"
#include "chart/chart_serie.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/command_ids.h"
#include "shell/control_panel.h"
#include "shell/main_frame.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/lumvia_view.h"
#include "views/model/x_axis_unit.h"
#include "views/my_list.h"

using namespace std::chrono_literals;

namespace {

// The lines of the stand-in's `lines` scene (nm), each as wide as the device's resolution.
constexpr std::array<double, 8> kLines = {404.66, 435.83, 546.07, 576.96, 579.07, 696.54, 763.51, 811.53};
// The doublet at 577 and 579 nm lies closer than two widths: its lines overlap above half height,
// so their widths are not those of single lines (the weaker one has none).
constexpr bool IsInDoublet(double line) { return line > 576.0 && line < 580.0; }
constexpr double kLineFwhmNm = 1.5;
// The measured width of a line sampled every 0.44 nm lies this close to the simulated one.
constexpr double kFwhmToleranceNm = 0.25;

class ViewPeaksTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice("lines");
    ASSERT_TRUE(RunEventLoopUntil([&] { return Curve().count == kPixels && MaxValue() > 5000.0; }, 5s))
        << "no scan reached the chart";
  }

  // The grid's spacing near a wavelength: one pixel.
  double PixelWidthAt(double nm) const {
    const int p = SPWaveLengthToPixel(m_handle, nm);
    return Wavelength(p + 1) - Wavelength(p);
  }
  void Pause() { LiveViewTest::Pause(3); }
  // The peaks the chart lists (up to the first entry with pixel 0).
  std::vector<ChartPeakInfo> ListedPeaks() const {
    const std::vector<ChartPeakInfo>& peaks = Chart().GetPeaks();
    return {peaks.begin(), peaks.begin() + static_cast<std::ptrdiff_t>(CountListedPeaks(peaks))};
  }
  // The listed peak nearest to a wavelength (in the unit's scale), or none.
  const ChartPeakInfo* PeakNear(const std::vector<ChartPeakInfo>& peaks, double x) const {
    const ChartPeakInfo* best = nullptr;
    for (const ChartPeakInfo& p : peaks)
      if (!best || std::abs(p.m_dPeakWave - x) < std::abs(best->m_dPeakWave - x)) best = &p;
    return best;
  }
  // Every line found within one pixel, with about the simulated width; `scale` is nm per unit.
  void ExpectTheLines(double scale) {
    const std::vector<ChartPeakInfo> peaks = ListedPeaks();
    for (const double line : kLines) {
      SCOPED_TRACE(line);
      const ChartPeakInfo* peak = PeakNear(peaks, line / scale);
      ASSERT_NE(peak, nullptr);
      EXPECT_NEAR(peak->m_dPeakWave * scale, line, PixelWidthAt(line));
      if (IsInDoublet(line)) continue;
      EXPECT_NEAR(peak->m_dFwhm * scale, kLineFwhmNm, kFwhmToleranceNm);
      EXPECT_NEAR((peak->m_dLeftWave + peak->m_dRightWave) / 2 * scale, line, PixelWidthAt(line));
    }
  }
  // Whether a row of the table shows the text in the column.
  static bool HasRowWith(const PeakTableText& table, size_t column, const std::wstring& text) {
    return std::any_of(table.rows.begin(), table.rows.end(), [&](const std::vector<std::wstring>& row) {
      return column < row.size() && row[column] == text;
    });
  }
  // The plot's top right corner, where the table stands (right of the markers of the lines).
  ChartRect TableCorner() const {
    constexpr int kCornerWidthPx = 300;
    const ChartRect plot = Chart().GetPlottingRect();
    return {plot.right - kCornerWidthPx, plot.top + kPeakTableTopOffsetPx, plot.right, plot.bottom};
  }
  // How many pixels of the peak annotations' green the chart shows inside a rectangle.
  int GreenPixelsIn(const ChartRect& rect, const std::string& shot) {
    const std::filesystem::path file = ArtifactPath(shot);
    if (!SaveWindowScreenshot(&Chart(), file)) return -1;
    wxImage image;
    if (!image.LoadFile(file.string(), wxBITMAP_TYPE_PNG)) return -1;
    int count = 0;
    for (int y = std::max(0, rect.top); y < std::min(image.GetHeight(), rect.bottom); ++y)
      for (int x = std::max(0, rect.left); x < std::min(image.GetWidth(), rect.right); ++x)
        if (image.GetRed(x, y) == ChartRed(kPeakAnnotationColor) && image.GetGreen(x, y) == ChartGreen(kPeakAnnotationColor) &&
            image.GetBlue(x, y) == ChartBlue(kPeakAnnotationColor))
          ++count;
    return count;
  }

};

}  // namespace

TEST_F(ViewPeaksTest, FindsTheLinesWithTheirWidthsInNmAndUmAndDrawsThePeakTable) {
  // No flag: no peaks and no table.
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_TRUE(ListedPeaks().empty());

  Settings().bShowFwhm = 1;
  Pause();
  ExpectTheLines(1.0);
  EXPECT_TRUE(IsPeakTableShown(Chart().GetPeaks(), Chart().GetPeakDisplay()));
  const std::optional<PeakTableText> table = BuildPeakTableText(Chart().GetPeaks(), Chart().GetPeakDisplay());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->headings.back(), L"FWHM");
  const std::vector<ChartPeakInfo> listed = ListedPeaks();
  const ChartPeakInfo* strongest = PeakNear(listed, 546.07);
  ASSERT_NE(strongest, nullptr);
  EXPECT_TRUE(HasRowWith(*table, 1, platform::FormatW(L"%.2f", strongest->m_dPeakWave)));
  // The table is drawn in the annotations' green at the plot's top right.
  EXPECT_GT(GreenPixelsIn(TableCorner(), "view_peaks_nm.png"), 200);

  // In µm the peaks and their widths are in µm.
  m_view->SetXUnit(ToInt(XAxisUnit::Um));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_NEAR(Chart().m_pBottomAxis->GetMaxValue(), Wavelength(kPixels) / 1000.0, 1e-9);
  ExpectTheLines(1000.0);
  EXPECT_GT(GreenPixelsIn(TableCorner(), "view_peaks_um.png"), 200);
  // The table names the unit and keeps the widths readable (1.5 nm is 0.0015 um, not 0.00).
  const std::optional<PeakTableText> tableUm = BuildPeakTableText(Chart().GetPeaks(), Chart().GetPeakDisplay());
  ASSERT_TRUE(tableUm);
  EXPECT_EQ(tableUm->unitLine, L"Unit: um");
  const std::vector<ChartPeakInfo> listedUm = ListedPeaks();
  const ChartPeakInfo* strongestUm = PeakNear(listedUm, 0.54607);
  ASSERT_NE(strongestUm, nullptr);
  EXPECT_TRUE(HasRowWith(*tableUm, 2, platform::FormatW(L"%.4f", strongestUm->m_dFwhm)));
  EXPECT_NE(platform::FormatW(L"%.4f", strongestUm->m_dFwhm), L"0.0000");

  // Both flags: the table gets the centre column; all off again: the list is empty.
  Settings().bShowCwl = 1;
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_EQ(ListedPeaks().size(), 1u);  // CWL searches the single highest peak
  EXPECT_NEAR(ListedPeaks()[0].m_dCenterWave * 1000.0, 546.07, PixelWidthAt(546.07));
  Settings().bShowFwhm = 0;
  Settings().bShowCwl = 0;
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_TRUE(Chart().GetPeaks().empty());
  EXPECT_FALSE(IsPeakTableShown(Chart().GetPeaks(), Chart().GetPeakDisplay()));
}

TEST_F(ViewPeaksTest, ZoomingLimitsThePeaksToTheVisibleRangeInEveryUnit) {
  Settings().bShowFwhm = 1;
  Pause();
  struct Case {
    XAxisUnit unit;
    double lo, hi;  // the visible range in the unit
  };
  const double incident = m_frame->m_store.m_dIncidentWavelength;
  const Case cases[] = {
      {XAxisUnit::Nm, 540, 590},
      {XAxisUnit::Um, 0.54, 0.59},
      {XAxisUnit::RamanShift, 1e7 / incident - 1e7 / 540, 1e7 / incident - 1e7 / 590},
      {XAxisUnit::Wavenumber, 1e7 / 590, 1e7 / 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.unit));
    m_view->SetXUnit(ToInt(c.unit));
    ASSERT_TRUE(WaitForUpdates(*m_view, 2));
    Chart().m_pBottomAxis->SetMinMax(std::min(c.lo, c.hi), std::max(c.lo, c.hi));
    ASSERT_TRUE(WaitForUpdates(*m_view, 2));
    // The three lines between 540 and 590 nm, no other.
    const std::vector<ChartPeakInfo> peaks = ListedPeaks();
    EXPECT_EQ(peaks.size(), 3u);
    for (const ChartPeakInfo& peak : peaks) {
      EXPECT_GE(peak.m_dPeakWave, std::min(c.lo, c.hi));
      EXPECT_LE(peak.m_dPeakWave, std::max(c.lo, c.hi));
    }
  }
}

TEST_F(ViewPeaksTest, TheDataListShowsTheSpectrumAndALoadedRecordInItsColour) {
  Pause();
  // A record of this view's type, loaded from a file: a second curve and two list columns.
  std::vector<double> x;
  std::vector<double> y;
  for (int i = 0; i < 100; ++i) {
    x.push_back(500.0 + i);
    y.push_back(1000.0 + 10 * i);
  }
  const std::wstring name = L"/tmp/records/loaded one.data";
  ASSERT_TRUE(m_frame->m_store.AddLoadedSpectrum(SpectrumDataType::Spectrum, name, x.data(), y.data(), 100));

  EXPECT_TRUE(m_view->ToggleDataList());
  CMyLIST* list = m_view->GetDataList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(RunEventLoopUntil([&] { return list->GetItemCount() == kPixels && list->GetColumnCount() == 5; }, 3s))
      << list->GetItemCount() << " rows, " << list->GetColumnCount() << " columns";
  EXPECT_TRUE(list->IsShown());
  EXPECT_EQ(list->GetSize().GetWidth(), 300);  // five columns
  ASSERT_TRUE(WaitForUpdates(*m_view, 4));

  // The spectrum: row number, wavelength and value of every point.
  for (int i = 0; i < kPixels; ++i) {
    const auto k = static_cast<size_t>(i);
    ASSERT_EQ(list->GetItemText(i, 0), std::to_wstring(i + 1)) << i;
    ASSERT_EQ(list->GetItemText(i, 1), platform::FormatFixed(Curve().X[k], 3)) << i;
    ASSERT_EQ(list->GetItemText(i, 2), platform::FormatFixed(Curve().Y[k], 1)) << i;
  }
  EXPECT_EQ(list->GetColumnHeader(1), L"λ ( nm )");
  EXPECT_EQ(list->GetColumnHeader(2), L"Intensity");

  // The record: its own wavelengths and values, in its curve's colour.
  const CChartSerie* serie = Chart().FindSerie(name);
  ASSERT_NE(serie, nullptr);
  const SpectrumSlot& record = m_frame->m_store.m_vecLoaded.front();
  EXPECT_EQ(record.m_crColor, serie->GetColor());
  EXPECT_EQ(record.m_nSerieId, static_cast<int>(serie->GetSerieId()));
  EXPECT_EQ(list->GetItemText(99, 3), L"599.000");
  EXPECT_EQ(list->GetItemText(99, 4), L"1990.0");
  EXPECT_EQ(list->GetItemText(100, 4), L"");
  EXPECT_EQ(list->OnGetCellTextColor(0, 4), serie->GetColor());
  EXPECT_EQ(list->OnGetCellTextColor(0, 2), 0u);
  EXPECT_EQ(list->OnGetCellBkColor(0, 4), 0xFFFFFFu);

  // A switch of the unit rewrites the X column and its header within one refresh.
  m_view->SetXUnit(ToInt(XAxisUnit::Um));
  ASSERT_TRUE(WaitForUpdates(*m_view, 4));
  EXPECT_EQ(list->GetColumnHeader(1), L"λ ( um )");
  EXPECT_EQ(list->GetItemText(0, 1), platform::FormatFixed(Wavelength(1) / 1000.0, 3));
  EXPECT_EQ(list->GetItemText(99, 3), L"599.000");  // the record keeps its wavelengths
  m_view->SetXUnit(ToInt(XAxisUnit::Nm));
  ASSERT_TRUE(WaitForUpdates(*m_view, 4));

  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("view_peaks_data_list.png")));
  EXPECT_FALSE(m_view->ToggleDataList());
  RunEventLoopFor(50ms);
  EXPECT_FALSE(list->IsShown());
}

TEST_F(ViewPeaksTest, ARecordDeletedWhileTheViewIsHiddenLeavesItAtItsNextRefresh) {
  const std::vector<double> x = {500, 501, 502};
  const std::vector<double> y = {10, 20, 30};
  const std::wstring name = L"/tmp/records/deleted.data";
  ASSERT_TRUE(m_frame->m_store.AddLoadedSpectrum(SpectrumDataType::Spectrum, name, x.data(), y.data(), 3));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  ASSERT_NE(Chart().FindSerie(name), nullptr);

  // A second spectrum view hides the first; the record is deleted and leaves the store.
  wxCommandEvent open(wxEVT_MENU, cmd::ID_OPEN_SPECTRUM_VIEW);
  m_frame->ProcessWindowEvent(open);
  auto* second = dynamic_cast<CLumviaView*>(m_frame->GetActiveView());
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(WaitForUpdates(*second, 2));
  ASSERT_NE(second->GetChart()->FindSerie(name), nullptr);
  m_frame->m_store.m_vecLoaded.front().m_nCount = 0;
  m_frame->m_store.m_vecLoaded.front().m_bValid = false;
  ASSERT_TRUE(WaitForUpdates(*second, 2));
  EXPECT_EQ(second->GetChart()->FindSerie(name), nullptr);
  m_frame->m_store.m_vecLoaded.clear();
  EXPECT_NE(Chart().FindSerie(name), nullptr);  // hidden: not refreshed yet

  wxAuiNotebook* tabs = m_frame->GetNotebook();
  tabs->SetSelection(static_cast<size_t>(tabs->GetPageIndex(m_view->GetFrame())));
  ASSERT_TRUE(WaitForUpdates(*m_view, 2));
  EXPECT_EQ(Chart().FindSerie(name), nullptr);
  EXPECT_EQ(Chart().GetSerieBuffers().size(), 1u);
}
