/*
 * Checks pixel by pixel what the wx canvas draws into a white memory bitmap: thin lines and grid
 * dashes cover exactly their pixels, a clipped polyline leaves no empty column, nested clips
 * intersect and pop back, rotated and boxed text stay within their bounds, and font size and
 * fallback change the measured text extent. Each test draws through the fixture's Canvas(), which
 * builds one canvas on first use, and then calls Read(). Read() destroys that canvas and takes the
 * bitmap out of the DC, so a test must finish all drawing before it reads. Pixels are compared on
 * exact RGB values, with no tolerance.
 */
#include "chart/wx/chart_wx_canvas.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "chart/chart_grid.h"

namespace {

// Pure red, so a pixel matches it only where the pen or fill drew it unblended onto the white
// background.
constexpr ChartColor kRed = ChartRgb(255, 0, 0);

// A white 200 x 150 bitmap with a screen canvas over it; Read() gives what was drawn.
class ChartWxCanvasTest : public testing::Test {
protected:
    // m_bitmap is declared before m_dc, so it is built first and can be selected into the DC.
    // Clearing to white gives every untouched pixel a known value.
    ChartWxCanvasTest() : m_bitmap(200, 150), m_dc(m_bitmap)
    {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }

    // Built on the first call, so a test can still set `mode` beforehand. Later calls return the
    // same canvas, so pen, font and clip settings carry over from one call to the next.
    CChartWxCanvas& Canvas()
    {
        if (!m_canvas) {
            m_canvas = std::make_unique<CChartWxCanvas>(m_dc, mode);
        }
        return *m_canvas;
    }

    // The canvas is destroyed first so it is finished with the DC before the bitmap is deselected.
    // The bitmap is converted only once it is no longer selected into the memory DC.
    wxImage Read()
    {
        m_canvas.reset();
        m_dc.SelectObject(wxNullBitmap);
        return m_bitmap.ConvertToImage();
    }

    // Exact match on all three channels, so an antialiased or blended edge pixel counts as neither
    // red nor white.
    static bool IsColor(const wxImage& image, int x, int y, ChartColor color)
    {
        return image.GetRed(x, y) == ChartRed(color) && image.GetGreen(x, y) == ChartGreen(color) &&
               image.GetBlue(x, y) == ChartBlue(color);
    }

    static bool IsWhite(const wxImage& image, int x, int y) { return IsColor(image, x, y, kChartWhite); }

    // The bounding box of the pixels that are not white.
    static ChartRect Inked(const wxImage& image)
    {
        // Starts inverted at {width, height, 0, 0}, so the first non-white pixel sets all four
        // edges. With no ink the box stays {200, 150, 0, 0}. Right and bottom are exclusive, hence
        // x + 1 and y + 1.
        ChartRect box{image.GetWidth(), image.GetHeight(), 0, 0};
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (!IsWhite(image, x, y)) {
                    box = ChartRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                    std::max(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    // Read only when Canvas() first builds the canvas, so changing it afterwards has no effect.
    ChartWxCanvasMode mode = ChartWxCanvasMode::Screen;

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    std::unique_ptr<CChartWxCanvas> m_canvas;
};

} // namespace

// With the thinnest pen each line must be exactly one pixel wide: its own pixels red and both
// neighbours white.
TEST_F(ChartWxCanvasTest, DrawsThinLinesCrispOnTheirPixels)
{
    Canvas().SetPen(ChartPen{kRed, kThinnestPenWidth, ChartPenStyle::Solid});
    const std::array<ChartLineSegment, 2> grid{ChartLineSegment{{10, 20}, {60, 20}},
                                               ChartLineSegment{{30, 100}, {30, 40}}};
    Canvas().DrawLineSegments(grid);
    Canvas().DrawLine(ChartPoint{100, 10}, ChartPoint{100, 90});
    const wxImage image = Read();
    for (int x = 10; x < 60; ++x) {
        EXPECT_TRUE(IsColor(image, x, 20, kRed)) << x;
        EXPECT_TRUE(IsWhite(image, x, 19) && IsWhite(image, x, 21)) << x;
    }
    // The vertical segment is given bottom to top, and rows 40 through 99 are checked, the same
    // half-open range as the horizontal one.
    for (int y = 40; y < 100; ++y) {
        EXPECT_TRUE(IsColor(image, 30, y, kRed)) << y;
        EXPECT_TRUE(IsWhite(image, 29, y) && IsWhite(image, 31, y)) << y;
    }
    // For DrawLine only rows 11 to 88 are checked, leaving both end pixels free.
    for (int y = 11; y < 89; ++y) {
        EXPECT_TRUE(IsColor(image, 100, y, kRed)) << y;
        EXPECT_TRUE(IsWhite(image, 99, y) && IsWhite(image, 101, y)) << y;
    }
}

TEST_F(ChartWxCanvasTest, GridDashesLandOnTheirPixelsAndStopAtTheClip)
{
    // The grid's dashed lines (drawn as repeating masks) ink exactly the pixels of their dashes.
    CChartGrid vertical;
    vertical.SetHorizontal(true);
    vertical.AddTick(30);
    vertical.AddTick(75);
    CChartGrid horizontal;
    horizontal.SetHorizontal(false);
    horizontal.AddTick(50);
    const ChartRect plot{10, 10, 150, 130};
    // The clip starts two rows below the plot top, so the dashes in rows 10 and 11 must be cut
    // off.
    const ChartRect clip{10, 12, 150, 130};
    Canvas().SetPen(ChartPen{kRed, kThinnestPenWidth, ChartPenStyle::Solid});
    Canvas().PushClip(clip);
    for (const CChartGrid* grid : {&vertical, &horizontal}) {
        const std::vector<ChartLineSegment> dashes = grid->GetDashes(plot);
        Canvas().DrawLineSegments(dashes);
    }
    Canvas().PopClip();
    const wxImage image = Read();

    // Mask of the pixels that should be red: each dash is widened to a one-pixel column or row,
    // with its larger end exclusive, and then intersected with the clip.
    std::vector<bool> expected(200 * 150, false);
    for (const CChartGrid* grid : {&vertical, &horizontal}) {
        for (const ChartLineSegment& s : grid->GetDashes(plot)) {
            const ChartRect box = s.from.x == s.to.x
                                      ? ChartRect{s.from.x, std::min(s.from.y, s.to.y), s.from.x + 1, std::max(s.from.y, s.to.y)}
                                      : ChartRect{std::min(s.from.x, s.to.x), s.from.y, std::max(s.from.x, s.to.x), s.from.y + 1};
            for (int y = std::max(box.top, clip.top); y < std::min(box.bottom, clip.bottom); ++y)
                for (int x = std::max(box.left, clip.left); x < std::min(box.right, clip.right); ++x)
                    expected[static_cast<size_t>(y * 200 + x)] = true;
        }
    }
    // Every pixel of the bitmap must be red exactly where the mask says and white everywhere else,
    // so a stray, missing or blended pixel fails. ASSERT stops at the first mismatch.
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool inked = expected[static_cast<size_t>(y * 200 + x)];
            ASSERT_EQ(IsColor(image, x, y, kRed), inked) << x << "," << y;
            ASSERT_EQ(IsWhite(image, x, y), !inked) << x << "," << y;
        }
    }
}

TEST_F(ChartWxCanvasTest, FillsACurveWithoutGapsThroughEveryPoint)
{
    // A steep zig-zag whose x only grows: every column from the first to the last point is
    // inked, every point itself is, and nothing leaves the clip.
    const std::vector<ChartPoint> curve{{20, 120}, {21, 30}, {22, 110}, {40, 100}, {41, 20}, {90, 60}, {150, 140}};
    // Width 1 here rather than kThinnestPenWidth. The clip cuts the last segment, (90, 60) to
    // (150, 140), at x = 120.
    Canvas().SetPen(ChartPen{kRed, 1, ChartPenStyle::Solid});
    Canvas().PushClip(ChartRect{0, 0, 120, 150});
    Canvas().DrawPolyline(curve);
    Canvas().PopClip();
    const wxImage image = Read();
    for (const ChartPoint& point : curve) {
        // The point (150, 140) lies outside the clip and is skipped.
        if (point.x < 120) {
            EXPECT_TRUE(IsColor(image, point.x, point.y, kRed)) << point.x << "," << point.y;
        }
    }
    // Each column from 20 through 119 needs at least one red pixel somewhere in its height.
    for (int x = 20; x < 120; ++x) {
        bool isInked = false;
        for (int y = 0; y < 150; ++y) {
            isInked = isInked || IsColor(image, x, y, kRed);
        }
        EXPECT_TRUE(isInked) << x;
    }
    // Ink reaches the clip edge and goes no further: the exclusive right edge is exactly 120.
    EXPECT_EQ(Inked(image).right, 120);
    // The steep rise from (20, 120) to (21, 30) is one unbroken run in each of its columns.
    for (int y = 30; y <= 120; ++y) {
        EXPECT_TRUE(IsColor(image, 20, y, kRed) || IsColor(image, 21, y, kRed)) << y;
    }
}

TEST_F(ChartWxCanvasTest, NestedClipsIntersectAndPopBack)
{
    // The two clips overlap only in {50, 50, 100, 100}. The fill covers the whole bitmap, so the
    // inked box is that intersection.
    Canvas().PushClip(ChartRect{10, 10, 100, 100});
    Canvas().PushClip(ChartRect{50, 50, 150, 150});
    Canvas().FillRect(ChartRect{0, 0, 200, 150}, kRed);
    EXPECT_EQ(Inked(Read()), (ChartRect{50, 50, 100, 100}));
}

TEST_F(ChartWxCanvasTest, PopsToTheOuterClip)
{
    Canvas().PushClip(ChartRect{10, 10, 100, 100});
    Canvas().PushClip(ChartRect{50, 50, 150, 150});
    // After the inner clip is popped, the outer {10, 10, 100, 100} limits the fill again. The
    // second PopClip comes after the fill and does not affect it.
    Canvas().PopClip();
    Canvas().FillRect(ChartRect{0, 0, 200, 150}, kRed);
    Canvas().PopClip();
    EXPECT_EQ(Inked(Read()), (ChartRect{10, 10, 100, 100}));
}

TEST_F(ChartWxCanvasTest, RotatedTextReadsUpwardsFromItsOrigin)
{
    Canvas().SetFont(ChartFont{L"Microsoft Sans Serif", 100});
    // The extent is measured unrotated: cx is along the text and cy across it.
    const ChartSize extent = Canvas().GetTextExtent(L"Intensity");
    const ChartPoint origin{40, 130};
    Canvas().DrawRotatedText(L"Intensity", origin);
    const ChartRect inked = Inked(Read());
    // The glyph tops face left: the text lies right of the origin and ends above it.
    EXPECT_GT(inked.Height(), inked.Width());
    EXPECT_GE(inked.left, origin.x - 1);
    EXPECT_LE(inked.right, origin.x + extent.cy + 1);
    EXPECT_LE(inked.bottom, origin.y + 1);
    EXPECT_GE(inked.top, origin.y - extent.cx - 1);
    // More than three quarters of cx tall, so the whole string was drawn and not only a part of
    // it.
    EXPECT_GT(inked.Height(), extent.cx * 3 / 4);
}

TEST_F(ChartWxCanvasTest, WritesATextBoxLineByLineInsideItsRectangle)
{
    Canvas().SetTextColor(kRed);
    const ChartRect box{20, 20, 120, 60};
    // Five lines separated by CRLF go into a 100 x 40 box, and all ink must stay inside the box.
    Canvas().DrawTextBox(L"first line\r\nsecond\r\nthird\r\nfourth\r\nfifth", box, false);
    const ChartRect inked = Inked(Read());
    EXPECT_GE(inked.left, box.left);
    EXPECT_GE(inked.top, box.top);
    EXPECT_LE(inked.right, box.right);
    EXPECT_LE(inked.bottom, box.bottom);
    // more than one line was written
    EXPECT_GT(inked.Height(), 20);
}

TEST_F(ChartWxCanvasTest, AsksForFontsByFaceAndSizeWithAFallback)
{
    // The lambda only groups the first SetFont call with its measurement.
    const ChartSize small = [&] {
        Canvas().SetFont(ChartFont{L"Microsoft Sans Serif", 100});
        return Canvas().GetTextExtent(L"Wavelength");
    }();
    Canvas().SetFont(ChartFont{L"Microsoft Sans Serif", 200});
    const ChartSize large = Canvas().GetTextExtent(L"Wavelength");
    Canvas().SetFont(ChartFont{L"No Such Face At All", 100});
    const ChartSize unknown = Canvas().GetTextExtent(L"Wavelength");
    Canvas().SetFont(ChartFont{});
    const ChartSize standard = Canvas().GetTextExtent(L"Wavelength");
    EXPECT_GT(small.cx, 0);
    EXPECT_GT(small.cy, 8);
    // Doubling the size must grow both dimensions by more than half.
    EXPECT_GT(large.cy, small.cy * 3 / 2);
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    // An unknown face and a default ChartFont must still produce text taller than 8 pixels, so
    // some font is used in their place.
    EXPECT_GT(unknown.cy, 8);
    EXPECT_GT(standard.cy, 8);
}
