/*
 * Provides a fixture that sets up two standard axes on a test host, with their ranges and geometry
 * set. It also builds series of any type, wired to both axes and filled with points, and converts
 * values to pixels through the axes.
 */
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_recording_canvas.h"
#include "chart/chart_standard_axis.h"
#include "chart/chart_xy_serie.h"
#include "chart_test_host.h"
#include "chart_test_values.h"

// A Bottom and a Left axis laid out on the test host's plot (60, 20, 560, 420), and a helper that
// attaches a serie to both as the chart does when it adds one.
class ChartSerieFixture : public testing::Test {
protected:
    ChartSerieFixture()
    {
        bottom.AttachToChart(&host, ChartAxisPosition::Bottom);
        left.AttachToChart(&host, ChartAxisPosition::Left);
        SetRanges(0, 100, 0, 100);
    }

    // Tests call this again to change the ranges. It sets the geometry of both axes each time as
    // well.
    void SetRanges(double xMin, double xMax, double yMin, double yMax)
    {
        bottom.SetMinMax(xMin, xMax);
        left.SetMinMax(yMin, yMax);
        bottom.SetGeometry(host.plot, chart);
        left.SetGeometry(host.plot, chart);
    }

    template <typename Serie>
    std::unique_ptr<Serie> MakeSerie(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        auto serie = std::make_unique<Serie>(&host);
        serie->SetHorizontalAxis(&bottom);
        serie->SetVerticalAxis(&left);
        bottom.RegisterSerie(serie.get());
        left.RegisterSerie(serie.get());
        // The serie's plotting rectangle is the host plot with right and bottom one larger:
        // (60,20,560,420) becomes (60,20,561,421).
        serie->SetPlottingRect(ChartRect{host.plot.left, host.plot.top, host.plot.right + 1, host.plot.bottom + 1});
        // A refused point set adds a non-fatal failure, but the serie is still returned to the
        // test.
        EXPECT_TRUE(serie->SetPoints(xs, ys));
        return serie;
    }

    ChartPoint PixelOf(double x, double y) const { return ChartPoint{bottom.ValueToScreen(x), left.ValueToScreen(y)}; }

    CChartTestHost host;
    ChartRect chart{0, 0, 600, 450};
    CChartStandardAxis bottom;
    CChartStandardAxis left;
    CChartRecordingCanvas canvas;
};
