/*
 * Keeps a scroll bar's range and position in step with its axis. Refresh reads the axis' step
 * count and position and turns them into a range from 0 with a page of kPageSteps. OnScrollCode
 * turns each platform notification into a new position and tells the axis how far to scroll. Every
 * position change goes through SetPosition, which clamps it to the start of the last full page.
 */
#include "chart/chart_scroll_bar.h"

#include <algorithm>

#include "chart/chart_axis.h"

CChartScrollBar::CChartScrollBar(CChartAxis& axis) : m_axis(axis)
{
}

bool CChartScrollBar::IsHorizontal() const
{
    return m_axis.IsHorizontal();
}

void CChartScrollBar::Init(const ChartRect& plot)
{
    PlaceInPlot(plot, m_nThicknessPx);
    // Init resets the scroll information to the defaults of ChartScrollInfo; Refresh sets the real
    // range later.
    m_info = ChartScrollInfo{};
}

void CChartScrollBar::PlaceInPlot(const ChartRect& plot, int thicknessPx)
{
    // The area starts one pixel in from the plot's left and top edges, and the bar lies along the
    // axis' side, thicknessPx deep.
    const ChartRect area{plot.left + 1, plot.top + 1, plot.right, plot.bottom};
    switch (m_axis.GetPosition()) {
    case ChartAxisPosition::Bottom:
        m_rect = ChartRect{area.left, area.bottom - thicknessPx, area.right, area.bottom};
        break;
    case ChartAxisPosition::Top:
        m_rect = ChartRect{area.left, area.top, area.right, area.top + thicknessPx};
        break;
    case ChartAxisPosition::Left:
        m_rect = ChartRect{area.left, area.top, area.left + thicknessPx, area.bottom};
        break;
    case ChartAxisPosition::Right:
        m_rect = ChartRect{area.right - thicknessPx, area.top, area.right, area.bottom};
        break;
    }
}

void CChartScrollBar::Refresh()
{
    int steps = 1;
    int position = 1;
    m_axis.GetScrollbarSteps(steps, position);
    // The bar's position counts from the left or the top; an axis whose values grow the other
    // way (inverted horizontal, or a normal vertical one) counts from the far end.
    const bool countsFromFarEnd = m_axis.IsInverted() == m_axis.IsHorizontal();
    m_info.minPos = 0;
    m_info.maxPos = steps - 1;
    m_info.page = kPageSteps;
    // Example: with 50 steps and axis position 5, counted from the far end, the position is 50 - 5
    // - 9 = 36, which is inside SetPosition's limit of 49 - 9 = 40.
    SetPosition(countsFromFarEnd ? steps - position - (kPageSteps - 1) : position);
}

void CChartScrollBar::SetPosition(int position)
{
    // With fewer steps than a page (maxPos 4, page 10) the limit falls below minPos, so it is
    // raised to minPos and the position stays there.
    const int highest = std::max(m_info.minPos, m_info.maxPos - std::max(m_info.page - 1, 0));
    m_info.position = std::clamp(position, m_info.minPos, highest);
}

void CChartScrollBar::OnScrollCode(ChartScrollCode code, int thumbPosition)
{
    const int current = m_info.position;
    const int lo = m_info.minPos;
    const int hi = m_info.maxPos;
    // Line and page moves down stop at the start of the last full page, which is 40 for the range
    // 0 .. 49.
    const int lastPage = hi - (kPageSteps - 1);
    int next = current;
    switch (code) {
    case ChartScrollCode::LineUp:
        if (current > lo) {
            next = current - 1;
        }
        break;
    case ChartScrollCode::LineDown:
        if (current < lastPage) {
            next = current + 1;
        }
        break;
    case ChartScrollCode::PageUp:
        if (current > lo) {
            next = std::max(current - kPageSteps, lo);
        }
        break;
    case ChartScrollCode::PageDown:
        if (current < lastPage) {
            next = std::min(current + kPageSteps, hi);
        }
        break;
    case ChartScrollCode::ThumbPosition:
    case ChartScrollCode::ThumbTrack:
        next = thumbPosition;
        break;
    case ChartScrollCode::Top:
        next = 0;
        break;
    case ChartScrollCode::Bottom:
        next = hi;
        break;
    // The end of a drag changes nothing, and the axis is not scrolled.
    case ChartScrollCode::EndScroll:
        return;
    }
    SetPosition(next);
    // This is the same test as countsFromFarEnd in Refresh; the axis gets the position from before
    // the move and next as requested, not as clamped.
    const bool isReversed = m_axis.IsInverted() ? m_axis.IsHorizontal() : !m_axis.IsHorizontal();
    m_axis.SetAxisToScrollStep(current, next, isReversed);
}
