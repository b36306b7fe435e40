/*
 * Tests CTWChartSeries, which manages named series on the chart model provided by ChartModelSetup.
 * The tests cover adding and removing series by name, showing the legend only when there is not
 * exactly one serie, putting the peak markers on the first serie, handing over point arrays of at
 * most 3700 points, and keeping one buffer per serie. Results are read both from the series object
 * and from the model it wraps.
 */
#include "chart/tw_chart_series.h"

#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_legend.h"
#include "chart/chart_line_serie.h"
#include "chart_test_surface.h"
#include "chart_test_values.h"

namespace {

class TWChartSeriesTest : public testing::Test, protected ChartModelSetup {
protected:
    // The series object is built on the fixture's model, so changes made through it show in
    // model.GetLegend() and GetSeries().
    CTWChartSeries series{model};
};

} // namespace

TEST_F(TWChartSeriesTest, LegendShowsExceptWithExactlyOneSerie)
{
    ASSERT_TRUE(series.AddSerie(L"Spectrum"));
    EXPECT_FALSE(model.GetLegend()->IsVisible());
    // A name containing path separators and a drive colon is accepted like any other name.
    ASSERT_TRUE(series.AddSerie(L"C:\\data\\lamp.data"));
    EXPECT_TRUE(model.GetLegend()->IsVisible());
    ASSERT_TRUE(series.RemoveSerie(L"Spectrum"));
    EXPECT_FALSE(model.GetLegend()->IsVisible());
    // After the removal only the path-named serie remains, in both the model and the buffers.
    EXPECT_EQ(model.GetSerieCount(), 1u);
    EXPECT_EQ(series.GetSerieBuffers().size(), 1u);
}

TEST_F(TWChartSeriesTest, FirstSerieCarriesThePeakMarkers)
{
    ASSERT_TRUE(series.AddSerie(L"first"));
    ASSERT_TRUE(series.AddSerie(L"second"));
    EXPECT_TRUE(series.FindSerie(L"first")->HasPeakMarker());
    EXPECT_FALSE(series.FindSerie(L"second")->HasPeakMarker());
    EXPECT_EQ(series.FindSerie(L"first")->GetName(), L"first");
    EXPECT_EQ(series.FindSerie(L"third"), nullptr);
}

TEST_F(TWChartSeriesTest, HandOverReachesTheSerieAndRefusesOverLongSpectra)
{
    ASSERT_TRUE(series.AddSerie(L"Spectrum"));
    ASSERT_TRUE(series.SetSeriePoints(L"Spectrum", Ramp(3700, 200, 0.25), Ramp(3700, 0, 1)));
    const auto* serie = dynamic_cast<const CChartLineSerie*>(series.FindSerie(L"Spectrum"));
    ASSERT_NE(serie, nullptr);
    EXPECT_EQ(serie->GetPointsCount(), 3700u);
    // The serie and its buffer agree on 3700 points.
    EXPECT_EQ(series.GetSerieBuffers().front().count, 3700);

    const std::vector<double> tooMany = Ramp(3701, 200, 0.25);
    // 3701 points are refused, and the serie keeps its earlier 3700 points, which the last point's
    // Y value confirms below.
    EXPECT_FALSE(series.SetSeriePoints(L"Spectrum", tooMany, tooMany));
    EXPECT_EQ(serie->GetPointsCount(), 3700u);
    EXPECT_EQ(serie->GetPoint(3699).Y, 3699.0);
}

TEST_F(TWChartSeriesTest, NamesStillReachTheirSerieAfterManySeriesInTheProgram)
{
    // Starting the ids at 100 makes sure a name lookup does not depend on small serie ids.
    CChartSerie::ResetSerieIdCounter(100);
    ASSERT_TRUE(series.AddSerie(L"late"));
    ASSERT_TRUE(series.SetSeriePoints(L"late", Ramp(5, 400, 1), Ramp(5, 7, 0)));
    const CChartSerie* serie = series.FindSerie(L"late");
    ASSERT_NE(serie, nullptr);
    EXPECT_GE(serie->GetSerieId(), 100u);
    EXPECT_EQ(serie->GetPointsCount(), 5u);
}

TEST_F(TWChartSeriesTest, DuplicateNamesAndUnknownNames)
{
    ASSERT_TRUE(series.AddSerie(L"dup"));
    ASSERT_TRUE(series.AddSerie(L"dup"));
    const CChartSerie* first = series.FindSerie(L"dup");
    ASSERT_NE(first, nullptr);
    // With a duplicated name, FindSerie returns the serie added first, which is the model's front.
    EXPECT_EQ(first, model.GetSeries().front());
    EXPECT_FALSE(series.RemoveSerie(L"unknown"));
    ASSERT_TRUE(series.RemoveSerie(L"dup"));
    // The first serie of the name goes, with every buffer of the name.
    EXPECT_EQ(model.GetSerieCount(), 1u);
    // Both series were named "dup", so removing one drops every buffer and leaves none.
    EXPECT_TRUE(series.GetSerieBuffers().empty());
    EXPECT_TRUE(model.GetLegend()->IsVisible());
}
