/*
 * Holds the standard axis's step, decimals and first tick, and answers the axis overrides by
 * handing these to the pure tick functions. Setters store a value and ask for a refresh.
 * RefreshFirstTick reads the step that RefreshTickIncrement leaves, so calling it first would
 * place the first tick with the old step.
 */
#include "chart/chart_standard_axis.h"

#include <cmath>

namespace {

// Nudges a value off a step boundary before the discrete axis truncates it, so a value that is
// a boundary lands in the step above it (below it, for a negative value) despite rounding.
constexpr double kDiscreteNudge = 1e-10;

} // namespace

bool CChartStandardAxis::SetTickIncrement(double step)
{
    // The negated comparison also turns away NaN; a step of 0 is accepted and means a single tick
    // at the minimum.
    if (!(step >= 0.0) || !std::isfinite(step)) {
        return false;
    }
    m_dTickIncrement = step;
    RequestRefresh();
    return true;
}

void CChartStandardAxis::SetDecimals(int decimals)
{
    m_nDecimals = decimals < 0 ? 0 : decimals;
    RequestRefresh();
}

int CChartStandardAxis::ValueToScreenDiscrete(double value) const
{
    // With no step there are no bands to snap to, so the value maps continuously.
    if (m_dTickIncrement == 0.0) {
        return ValueToScreenStandard(value);
    }
    // Snaps to the centre of the step band holding the value: step 2, value 4 gives 4.0000000001 /
    // 2, truncated to 2, drawn at 2 * 2 + 1 = 5; value 3.9 gives index 1 and 3.
    const double nudged = value >= 0.0 ? value + kDiscreteNudge : value - kDiscreteNudge;
    const double stepIndex = std::trunc(nudged / m_dTickIncrement);
    return ValueToScreenStandard(m_dTickIncrement * stepIndex + m_dTickIncrement / 2.0);
}

int CChartStandardAxis::GetTickPos(double value) const
{
    return ValueToScreenStandard(value);
}

double CChartStandardAxis::GetFirstTickValue() const
{
    // On a discrete axis the walk starts one step earlier: first tick 10 with step 5 gives 5.
    return IsDiscrete() ? m_dFirstTickValue - m_dTickIncrement : m_dFirstTickValue;
}

bool CChartStandardAxis::GetNextTickValue(double currentValue, double& nextValue) const
{
    const std::optional<double> next = NextTickValue(currentValue, GetMaxValue(), m_dTickIncrement);
    // No next value (step 0, or past the maximum) ends the caller's walk.
    if (!next) {
        return false;
    }
    nextValue = *next;
    return true;
}

std::wstring CChartStandardAxis::GetTickLabel(double value) const
{
    return FormatTickLabel(value, m_nDecimals, m_dTickIncrement);
}

void CChartStandardAxis::RefreshTickIncrement()
{
    // Passing the current values lets an axis shorter than 50 pixels keep them; an empty range
    // sets the step to 0.
    const ChartTickIncrement increment = ComputeTickIncrement(GetMinValue(), GetMaxValue(), GetStartPos(), GetEndPos(),
                                                              ChartTickIncrement{m_dTickIncrement, m_nDecimals});
    m_dTickIncrement = increment.step;
    m_nDecimals = increment.decimals;
}

void CChartStandardAxis::RefreshFirstTick()
{
    m_dFirstTickValue = ComputeFirstTick(GetMinValue(), m_dTickIncrement);
}
