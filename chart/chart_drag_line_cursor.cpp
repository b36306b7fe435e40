/*
 * Keeps a line cursor's value on one axis and its pixel in step. SetPosition and SetAxis both go
 * through RefreshPixel, which maps the stored value to a pixel and shows the line only while that
 * value lies in the axis range. A press near the line starts a drag, during which OnMouseMove
 * moves only the pixel and reports the pointer's value to listeners. A release near the press
 * point sets the value.
 */
#include "chart/chart_drag_line_cursor.h"

#include <cstdlib>

#include "chart/chart_axis.h"

CChartDragLineCursor::CChartDragLineCursor(IChartHost* parent, CChartAxis* axis)
    : CChartCursor(parent), m_pAxis(axis)
{
}

void CChartDragLineCursor::SetAxis(CChartAxis* axis)
{
    m_pAxis = axis;
    m_bIsDragging = false;
    RefreshPixel();
}

bool CChartDragLineCursor::IsInRange(double value) const
{
    return m_pAxis != nullptr && m_pAxis->GetMinValue() <= value && value <= m_pAxis->GetMaxValue();
}

int CChartDragLineCursor::AlongAxis(ChartPoint point) const
{
    // With no axis the x coordinate is used.
    return m_pAxis == nullptr || m_pAxis->IsHorizontal() ? point.x : point.y;
}

void CChartDragLineCursor::SetPosition(double value)
{
    if (IsInRange(value)) {
        m_dPosition = value;
        m_bHasPosition = true;
    }
    RefreshPixel();
}

void CChartDragLineCursor::RefreshPixel()
{
    if (m_pAxis == nullptr || !m_bHasPosition) {
        m_bIsVisible = false;
        return;
    }
    m_nPixelPos = m_pAxis->ValueToScreen(m_dPosition);
    m_bIsVisible = IsInRange(m_dPosition);
}

void CChartDragLineCursor::OnMouseButtonDown(ChartPoint point)
{
    // Example: with the line at pixel 100, a press at 103 grabs it (3 <= kGrabDistancePx), while a
    // press at 104 does not.
    m_bIsDragging = std::abs(AlongAxis(point) - m_nPixelPos) <= kGrabDistancePx;
    m_ptPress = point;
}

void CChartDragLineCursor::OnMouseButtonUp(ChartPoint point)
{
    m_bIsDragging = false;
    // A click rather than a drag: the cursor goes to the clicked value.
    if (m_pAxis != nullptr && std::abs(AlongAxis(point) - AlongAxis(m_ptPress)) <= kGrabDistancePx) {
        SetPosition(m_pAxis->ScreenToValue(AlongAxis(point)));
    }
}

void CChartDragLineCursor::OnMouseMove(ChartPoint point)
{
    // The pixel is first reset from the stored value, then, during a drag, replaced by the
    // pointer's pixel; the stored position is never changed here.
    RefreshPixel();
    if (m_bIsDragging && m_pAxis != nullptr) {
        m_nPixelPos = AlongAxis(point);
        NotifyListeners(m_pAxis->ScreenToValue(m_nPixelPos));
    }
}

void CChartDragLineCursor::Draw(CChartCanvas&)
{
}
