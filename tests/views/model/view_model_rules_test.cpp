// The smaller rules of the views: the Y range from the converter's bits, titles and formats,
// pixel clamping and the layout of a chart view.

#include <gtest/gtest.h>

#include <optional>

#include "views/model/full_scale.h"
#include "views/model/pixel_index.h"
#include "views/model/view_layout.h"
#include "views/model/view_text.h"

// Each full scale is 2^bits rounded up to the next thousand: 16 bits give 65536, shown as 66000,
// and 12 bits give 4096, shown as 5000. Only bit counts from 1 to 24 give a value; 0, 25, negative
// counts and 64 give none.
TEST(FullScale, RoundsTheConvertersRangeUpToTheNextThousand) {
  struct Case {
    int bits;
    std::optional<double> full;
  };
  const Case cases[] = {{16, 66000.0}, {12, 5000.0}, {8, 1000.0}, {1, 1000.0}, {18, 263000.0},
                        {24, 16778000.0}, {0, std::nullopt}, {25, std::nullopt}, {-3, std::nullopt},
                        {64, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(DeviceFullScale(c.bits), c.full);
  }
}

// A new top comes back only when the current top is more than one count from the full scale.
// 66001.0 is exactly one count away and stays, while 66001.5 is moved back to 66000.
TEST(FullScale, TheAxisChangesOnlyWhenTheFullScaleMovesByMoreThanOneCount) {
  EXPECT_EQ(FullScaleYMax(16, 5000.0), 66000.0);
  EXPECT_EQ(FullScaleYMax(12, 5000.0), std::nullopt);    // 4096 counts give the chart's default
  EXPECT_EQ(FullScaleYMax(16, 65999.5), std::nullopt);   // a user zoom of the top stays
  EXPECT_EQ(FullScaleYMax(16, 66001.0), std::nullopt);
  EXPECT_EQ(FullScaleYMax(16, 66001.5), 66000.0);
  EXPECT_EQ(FullScaleYMax(40, 5000.0), std::nullopt);   // an impossible bit count
}

// The view index counts from zero, so index 1 gets the title suffix (2) and the first view carries
// no number.
TEST(ViewText, TitlesCountFromTheSecondViewAndFormatsFollowTheDecimals) {
  EXPECT_EQ(ViewTitle(L"Spectrum", 0), L"Spectrum");
  EXPECT_EQ(ViewTitle(L"Spectrum", 1), L"Spectrum(2)");
  EXPECT_EQ(ViewTitle(L"Spectrum", 3), L"Spectrum(4)");
  EXPECT_EQ(ValueFormat(1), L"%.1f");
  EXPECT_EQ(ValueFormat(3), L"%.3f");
  EXPECT_EQ(ReadoutFormat(1), L"%-10.1f");
  EXPECT_EQ(ReadoutFormat(3), L"%-10.3f");
}

// Indices are clamped into 0 to count minus one, and a count of 0 gives 0 rather than minus one.
TEST(PixelIndex, LibraryPixelsAreClampedToTheCurve) {
  EXPECT_EQ(ClampPixelIndex(5, 2048), 5);
  EXPECT_EQ(ClampPixelIndex(-1, 2048), 0);
  EXPECT_EQ(ClampPixelIndex(2048, 2048), 2047);
  EXPECT_EQ(ClampPixelIndex(3800, 100), 99);
  EXPECT_EQ(ClampPixelIndex(7, 0), 0);
}

// Each listed column takes 60 pixels, and the column count is held between 3 and 9. So 0 columns
// still give 180 and 23 columns give 540.
TEST(ViewLayout, DataListWidthGrowsWithTheListedRecords) {
  EXPECT_EQ(DataListWidth(3), 180);
  EXPECT_EQ(DataListWidth(5), 300);
  EXPECT_EQ(DataListWidth(7), 420);
  EXPECT_EQ(DataListWidth(9), 540);
  EXPECT_EQ(DataListWidth(23), 540);
  EXPECT_EQ(DataListWidth(0), 180);
}

TEST(ViewLayout, SpectrumFormPlacesTheControlsUnderTheChartAndTheListAtTheRight) {
  ViewLayoutInput input;
  input.clientWidth = 1000;
  input.clientHeight = 600;
  input.controlHeight = ControlHeightForText(17);  // 23
  input.unitLabelWidth = 60;
  input.form = kSpectrumStripForm;
  ViewLayout layout = ComputeViewLayout(input);
  EXPECT_EQ(input.controlHeight, 23);
  // The chart's height leaves room for the 23-pixel control row and a 5-pixel gap: 600 - 23 - 5 =
  // 572.
  EXPECT_EQ(layout.chart, (ViewRect{0, 0, 1000, 600 - 23 - 5}));
  EXPECT_EQ(layout.edit, (ViewRect{68, 574, 80, 23}));
  EXPECT_EQ(layout.spin, (ViewRect{149, 574, 16, 23}));
  EXPECT_EQ(layout.list, ViewRect{});
  EXPECT_EQ(UnitLabelRect(layout.edit, 60), (ViewRect{4, 576, 62, 21}));

  input.showList = true;
  input.listColumns = 5;
  layout = ComputeViewLayout(input);
  // With five columns the list takes DataListWidth(5) = 300 from the right edge. It starts at 1000
  // - 300 = 700 and has the chart's height of 572.
  EXPECT_EQ(layout.list, (ViewRect{700, 0, 300, 572}));
  EXPECT_EQ(layout.chart.width, 700);

  input.clientWidth = 100;  // narrower than the list
  input.clientHeight = 10;
  layout = ComputeViewLayout(input);
  // A client narrower than the list gives the list the whole width and leaves the chart at zero
  // size rather than a negative one.
  EXPECT_EQ(layout.chart.width, 0);
  EXPECT_EQ(layout.chart.height, 0);
  EXPECT_EQ(layout.list.width, 100);
}
