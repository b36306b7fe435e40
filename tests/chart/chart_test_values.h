#pragma once

#include <vector>

// count values from `first` on, `step` apart: the X or Y values of a test serie.
inline std::vector<double> Ramp(int count, double first = 0.0, double step = 1.0)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(first + step * i);
    }
    return values;
}
