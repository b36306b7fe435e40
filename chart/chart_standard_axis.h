#pragma once

#include <string>

#include "chart/chart_axis.h"
#include "chart/chart_ticks.h"

// An axis with evenly spaced numeric ticks: the step is 1, 2 or 5 times a power of ten chosen
// from the range and the axis length (while automatic ticks are on), the ticks are whole
// multiples of the step, and the labels carry as many decimals as the step needs.
// User-interface thread only.
class CChartStandardAxis final : public CChartAxis {
public:
    CChartStandardAxis() = default;
    ~CChartStandardAxis() override = default;

    // tick settings
    double GetTickIncrement() const { return m_dTickIncrement; }
    // A fixed step (used while automatic ticks are off); refused unless finite and not negative.
    [[nodiscard]] bool SetTickIncrement(double step);
    int GetDecimals() const { return m_nDecimals; }
    void SetDecimals(int decimals);
    double GetFirstTick() const { return m_dFirstTickValue; }

    // overrides
    int ValueToScreenDiscrete(double value) const override;
    int GetTickPos(double value) const override;
    double GetFirstTickValue() const override;
    bool GetNextTickValue(double currentValue, double& nextValue) const override;
    std::wstring GetTickLabel(double value) const override;
    void RefreshTickIncrement() override;
    void RefreshFirstTick() override;

private:
    double m_dFirstTickValue = 0.0;
    double m_dTickIncrement = 1.0;
    int m_nDecimals = 0;
};
