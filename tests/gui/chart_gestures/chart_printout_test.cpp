/*
 * Prints the test chart through CChartPrintout into an A4 PDF and checks both the PDF's extracted
 * text and a raster image of its page. The fixture shows and paints the chart, then gives it two
 * peaks built from the test spectrum and a peak display setting before refreshing it. One test
 * prints portrait with notes, the other landscape without notes. The landscape test also checks
 * that the on-screen chart gets its own colours back and is redrawn after printing.
 */
#include "chart/wx/chart_printout.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "chart_test_view.h"
#include "tests/gui/support/pdf_print.h"
#include "platform/wx/wx_text.h"

namespace {

using namespace std::chrono_literals;

// A4 in PDF points.
const wxSize kA4Portrait(595, 842);
// The same page as kA4Portrait with width and height swapped.
const wxSize kA4Landscape(842, 595);

// The tests look for two fragments from different parts of this text, so more than its opening
// words must reach the page.
const std::wstring kNotes =
    L"Mercury argon calibration lamp at the fibre input, integration time 100 ms, average of 10 scans, "
    L"boxcar 1, dark spectrum subtracted. The lines at 435.8 nm and 546.1 nm serve as the wavelength check "
    L"of this instrument before every measurement series.";

ChartPeakInfo PeakNear(const ChartTestView& view, double nm, double halfWidthNm)
{
    // Maps nm onto a sample index across 200..1100 nm. For 436 nm: 236 / 900 * 3699 = 969.96,
    // rounded to 970. nm must lie in that range, or index falls outside the vectors.
    const int index = static_cast<int>(std::lround((nm - 200.0) / 900.0 * (ChartTestView::kPoints - 1)));
    ChartPeakInfo peak;
    peak.m_nPixel = index;
    peak.m_dPeakWave = view.wavelengths[index];
    // The peak level is set halfway between the sample's count and the 2000-count baseline of the
    // test spectrum.
    peak.m_dLevel = (view.counts[index] + 2000.0) / 2.0;
    peak.m_dLeftWave = nm - halfWidthNm;
    peak.m_dRightWave = nm + halfWidthNm;
    peak.m_dFwhm = 2.0 * halfWidthNm;
    peak.m_dCenterWave = nm;
    return peak;
}

// Share of dark pixels in a band of rows, given as fractions of the page height.
double DarkShare(const wxImage& image, double fromRow, double toRow)
{
    // Fractions are truncated to whole rows. A pixel counts as dark only if all three channels are
    // below 100.
    const int top = static_cast<int>(image.GetHeight() * fromRow);
    const int bottom = static_cast<int>(image.GetHeight() * toRow);
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            dark += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100 ? 1 : 0;
        }
    }
    // max(1, ...) keeps an empty band from dividing by zero.
    return static_cast<double>(dark) / (image.GetWidth() * std::max(1, bottom - top));
}

class ChartPrintoutTest : public testing::Test, protected ChartTestView {
protected:
    void SetUp() override
    {
        ShowAndPaint();
        const ChartPeakInfo first = PeakNear(*this, 436.0, 4.0);
        const ChartPeakInfo second = PeakNear(*this, 546.0, 3.0);
        // The peaks are given with 546 nm first, so the printed table's text for both is checked
        // regardless of order.
        chart->SetPeaks({second, first});
        chart->SetPeakDisplay(ChartPeakDisplay{false, true, true});
        chart->RefreshCtrl();
    }
};

} // namespace

TEST_F(ChartPrintoutTest, PageHoldsTitleChartPeakTableAndNotes)
{
    chart->SetPrintSubTitle(kNotes);
    CChartPrintout printout(*chart, L"Mercury argon lamp");
    const std::filesystem::path pdf = ArtifactPath("chart_print_portrait.pdf");
    ASSERT_TRUE(PrintToPdf(printout, pdf, kA4Portrait));

    std::ifstream file(pdf, std::ios::binary);
    // A PDF file begins with the five bytes "%PDF-".
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");

    const std::wstring text = PdfText(pdf);
    for (const wchar_t* expected : {L"Mercury argon lamp", L"Wavelength(nm)", L"FWHM", L"CWL", L"546.", L"436.",
                                    L"integration time 100 ms", L"wavelength check"}) {
        EXPECT_NE(text.find(expected), std::wstring::npos) << "missing: " << wxString(expected).utf8_string();
    }
    EXPECT_EQ(chart->GetPrintTitle(), L"Mercury argon lamp");

    const wxImage page = PdfPageImage(pdf, ArtifactPath("chart_print_portrait"));
    ASSERT_TRUE(page.IsOk());
    EXPECT_EQ(page.GetWidth() < page.GetHeight(), true);
    // White paper (no background fill), ink in the title band, the chart and the notes.
    EXPECT_LT(DarkShare(page, 0.0, 1.0), 0.2);
    // The band from 1/40 to 1/15 of the page height must hold the title. The last tenth of the
    // page must hold the notes.
    EXPECT_GT(DarkShare(page, 1.0 / 40, 1.0 / 15), 0.0);
    EXPECT_GT(DarkShare(page, 0.2, 0.8), 0.0);
    EXPECT_GT(DarkShare(page, 0.9, 1.0), 0.0);
}

TEST_F(ChartPrintoutTest, LandscapeWithoutNotesAndScreenColoursComeBack)
{
    chart->SetPrintSubTitle(L"");
    // The count is taken before printing, so the later check shows the chart redrew after the
    // print.
    const int redraws = chart->GetRedrawCount();
    CChartPrintout printout(*chart, L"汞氩灯 spectrum");
    const std::filesystem::path pdf = ArtifactPath("chart_print_landscape.pdf");
    ASSERT_TRUE(PrintToPdf(printout, pdf, kA4Landscape));
    const std::wstring text = PdfText(pdf);
    // The title has non-ASCII characters and must come out unchanged in the PDF text.
    EXPECT_NE(text.find(L"汞氩灯 spectrum"), std::wstring::npos);
    const wxImage page = PdfPageImage(pdf, ArtifactPath("chart_print_landscape"));
    ASSERT_TRUE(page.IsOk());
    EXPECT_GT(page.GetWidth(), page.GetHeight());
    // Without notes the chart reaches into the last tenth of the page.
    EXPECT_GT(DarkShare(page, 0.9, 0.98), 0.0);

    // The screen chart shows its own colours again and was redrawn after the print.
    EXPECT_EQ(chart->m_pBottomAxis->GetTextColor(), ChartTestView::kTextColor);
    EXPECT_EQ(chart->m_pLeftAxis->GetAxisColor(), ChartTestView::kTextColor);
    EXPECT_EQ(chart->GetBorderColor(), ChartTestView::kTextColor);
    EXPECT_GT(chart->GetRedrawCount(), redraws);
    const wxImage screen = chart->GetChartImage();
    ASSERT_TRUE(screen.IsOk());
    const ChartRect plot = chart->GetPlottingRect();
    EXPECT_LE(plot.right, chart->GetClientSize().x);
    // Five pixels inside the plot's corner, the screen image must show no red, which matches the
    // black screen background.
    EXPECT_EQ(screen.GetRed(plot.left + 5, plot.top + 5), 0);
}
