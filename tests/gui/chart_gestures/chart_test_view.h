#pragma once

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_grid.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "tests/gui/support/gui_test.h"

// A frame whose only child is a program chart set up the way the views set theirs up: Bottom
// axis 200..1100 nm, Left axis 0..40000, the cursor at 300 nm, black background, a title and one
// noisy 3700-point lamp spectrum.
class ChartTestView {
public:
    static constexpr int kPoints = 3700;
    static constexpr ChartColor kBackColor = ChartRgb(0, 0, 0);
    static constexpr ChartColor kTextColor = ChartRgb(255, 255, 255);

    ChartTestView()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "chart", wxPoint(20, 20));
        chart = new CTWChartCtrl();
        EXPECT_TRUE(chart->Create(frame, wxRect(), CChartCtrl::kViewControlId));
        frame->SetClientSize(900, 600);
        chart->m_pBottomAxis = chart->CreateStandardAxis(ChartAxisPosition::Bottom);
        chart->m_pLeftAxis = chart->CreateStandardAxis(ChartAxisPosition::Left);
        chart->m_pBottomAxis->SetMinMax(200, 1100);
        chart->m_pLeftAxis->SetMinMax(0, 40000);
        chart->m_pCursor = chart->CreateDragLineCursor();
        chart->m_pCursor->SetPosition(300);
        chart->SetBackColor(kBackColor);
        chart->SetZoomRectColor(kTextColor);
        for (CChartAxis* axis : {chart->m_pBottomAxis, chart->m_pLeftAxis}) {
            axis->SetTextColor(kTextColor);
            axis->SetAxisColor(kTextColor);
            axis->GetLabel()->SetColor(kTextColor);
            axis->GetGrid()->SetColor(ChartRgb(25, 30, 40));
        }
        chart->m_pBottomAxis->GetLabel()->SetText(L"Wavelength(nm)");
        chart->m_pLeftAxis->GetLabel()->SetText(L"Intensity(count)");
        chart->SetBorderColor(kTextColor);
        chart->SetTitle(L"Spectrum View 1");
        chart->EnableRefresh(false);
        MakeSpectrum();
        EXPECT_TRUE(chart->AddSerie(L"Spectrum"));
        EXPECT_TRUE(chart->SetSeriePoints(L"Spectrum", wavelengths, counts));
        chart->EnableRefresh(true);
    }

    ~ChartTestView() { frame->Destroy(); }

    void ShowAndPaint()
    {
        using namespace std::chrono_literals;
        frame->Show();
        ASSERT_TRUE(RunEventLoopUntil([this] { return chart->HasBeenPainted(); }, 5s));
        RunEventLoopFor(50ms);
    }

    // Moves the real pointer to a point of the chart (client pixels) and lets the events arrive.
    void MoveTo(ChartPoint point)
    {
        simulator.MouseMove(chart->ClientToScreen(wxPoint(point.x, point.y)));
        ASSERT_TRUE(HandleSimulatedInput());
    }
    void Press(int button = wxMOUSE_BTN_LEFT)
    {
        simulator.MouseDown(button);
        ASSERT_TRUE(HandleSimulatedInput());
    }
    void Release(int button = wxMOUSE_BTN_LEFT)
    {
        simulator.MouseUp(button);
        ASSERT_TRUE(HandleSimulatedInput());
    }
    // Press at `from`, move in a few steps to `to`, release there.
    void Drag(ChartPoint from, ChartPoint to, int button = wxMOUSE_BTN_LEFT)
    {
        MoveTo(from);
        Press(button);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            MoveTo(ChartPoint{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
        }
        Release(button);
    }
    // One wheel notch at a point of the chart, as the platform delivers it.
    void Wheel(ChartPoint point, int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(chart);
        wheel.SetPosition(wxPoint(point.x, point.y));
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        chart->ProcessWindowEvent(wheel);
    }

    ChartPoint PlotCentre() const
    {
        const ChartRect plot = chart->GetPlottingRect();
        return ChartPoint{(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
    }

    wxFrame* frame = nullptr;
    CTWChartCtrl* chart = nullptr;
    std::vector<double> wavelengths;
    std::vector<double> counts;
    wxUIActionSimulator simulator;

private:
    // A lamp-like spectrum over 200..1100 nm with lines at 436 and 546 nm, from a fixed seed.
    void MakeSpectrum()
    {
        std::mt19937 generator(7u);
        std::normal_distribution<double> noise(0.0, 150.0);
        for (int i = 0; i < kPoints; ++i) {
            const double nm = 200.0 + 900.0 * i / (kPoints - 1);
            const double lines = 30000.0 * std::exp(-std::pow((nm - 546.0) / 3.0, 2.0)) +
                                 16000.0 * std::exp(-std::pow((nm - 436.0) / 4.0, 2.0)) +
                                 6000.0 * std::exp(-std::pow((nm - 700.0) / 80.0, 2.0));
            wavelengths.push_back(nm);
            counts.push_back(2000.0 + lines + noise(generator));
        }
    }
};
