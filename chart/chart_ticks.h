#pragma once

#include <optional>
#include <string>

// The tick arithmetic of the standard axis as pure functions: the step from the range and the
// axis length, the first tick, the walk from tick to tick, and the label text.

// About one tick per this many pixels of axis length.
constexpr int kTickSpacingPx = 50;
// No axis draws more ticks than this, whatever its range and step (a guard against a step that
// is tiny next to the range, which would otherwise loop for ever).
constexpr int kMaxTickCount = 1000;

struct ChartTickIncrement {
    double step = 1.0; // 0: a single tick at the minimum
    int decimals = 0;  // digits after the decimal point in the labels

    friend bool operator==(const ChartTickIncrement&, const ChartTickIncrement&) = default;
};

// The automatic step for the range minValue..maxValue on an axis from startPx to endPx (either
// order): the range divided into |end - start| / 50 parts, rounded up to 1, 2 or 5 times a power
// of ten, with as many decimals as that power needs (a range wider than the largest double too).
// An empty, reversed or non-finite range gives step 0 (decimals kept); an axis shorter than 50
// pixels keeps `previous`.
ChartTickIncrement ComputeTickIncrement(double minValue, double maxValue, int startPx, int endPx,
                                        ChartTickIncrement previous);

// The smallest whole multiple of step that is not below minValue; minValue itself when the step
// is 0 or the multiples cannot be told apart at that magnitude.
double ComputeFirstTick(double minValue, double step);

// The tick after `value` (the next whole multiple of step), or nothing when the step is 0 or the
// next tick lies above maxValue.
std::optional<double> NextTickValue(double value, double maxValue, double step);

// Labels of values this large are written with an exponent: in fixed-point notation they would
// run to hundreds of digits and leave the plot no room.
constexpr double kExponentLabelFrom = 1e21;

// value in fixed-point notation with `decimals` digits after the point, independent of the
// process locale; a value that rounds to zero is written without a minus sign. From
// kExponentLabelFrom on, in exponent form ("1.2e+308") with the significant digits that tell
// ticks `step` apart (six when the step is 0 or not finite).
std::wstring FormatTickLabel(double value, int decimals, double step = 0.0);
