/*
 * Turns the chart's frame colours black for the lifetime of the object and then puts them back.
 * The constructor saves the Bottom and Left axis, tick-label and title colours and the border
 * colour, then applies a Colors whose fields all default to black. The destructor applies the
 * saved set. An axis the chart lacks is skipped both when saving and when applying.
 */
#include "chart/chart_print_color_switch.h"

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_ctrl_model.h"

CChartPrintColorSwitch::CChartPrintColorSwitch(CChartCtrlModel& chart) : m_chart(chart)
{
    const CChartAxis* bottom = m_chart.GetAxis(ChartAxisPosition::Bottom);
    const CChartAxis* left = m_chart.GetAxis(ChartAxisPosition::Left);
    if (bottom != nullptr) {
        m_saved.bottomAxis = bottom->GetAxisColor();
        m_saved.bottomText = bottom->GetTextColor();
        m_saved.bottomTitle = bottom->GetLabel()->GetColor();
    }
    if (left != nullptr) {
        m_saved.leftAxis = left->GetAxisColor();
        m_saved.leftText = left->GetTextColor();
        m_saved.leftTitle = left->GetLabel()->GetColor();
    }
    m_saved.border = m_chart.GetBorderColor();
    // A default Colors has every field black.
    Apply(Colors{});
}

CChartPrintColorSwitch::~CChartPrintColorSwitch()
{
    Apply(m_saved);
}

// Each absent axis is skipped. The border is always set.
void CChartPrintColorSwitch::Apply(const Colors& colors)
{
    CChartAxis* bottom = m_chart.GetAxis(ChartAxisPosition::Bottom);
    CChartAxis* left = m_chart.GetAxis(ChartAxisPosition::Left);
    if (bottom != nullptr) {
        bottom->SetAxisColor(colors.bottomAxis);
    }
    if (left != nullptr) {
        left->SetAxisColor(colors.leftAxis);
    }
    if (bottom != nullptr) {
        bottom->SetTextColor(colors.bottomText);
    }
    if (left != nullptr) {
        left->SetTextColor(colors.leftText);
        left->GetLabel()->SetColor(colors.leftTitle);
    }
    if (bottom != nullptr) {
        bottom->GetLabel()->SetColor(colors.bottomTitle);
    }
    m_chart.SetBorderColor(colors.border);
}
