#include "chart/chart_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Relative slack for comparisons of computed steps and tick values, so that a value that is a
// step boundary in exact arithmetic is treated as one despite rounding (0.5 / 10 against
// 5 * 0.01, or the tick at 0.5 reached as 10 * 0.05).
constexpr double kTickTolerance = 1e-9;

// Beyond this ratio of value to step, neighbouring multiples of the step are no longer distinct
// doubles.
constexpr double kMaxTickIndex = 4503599627370496.0; // 2^52

// Enough for the integer part of any double, the point and the sign.
constexpr std::size_t kLabelIntegerDigits = 320;

// Significant digits of an exponent label: without a step to tell, as many as %g writes; never
// more than a double holds.
constexpr int kDefaultExponentDigits = 6;
constexpr int kMaxExponentDigits = 17;

bool IsWithin(double value, double limit)
{
    return value <= limit * (1.0 + kTickTolerance);
}

} // namespace

ChartTickIncrement ComputeTickIncrement(double minValue, double maxValue, int startPx, int endPx,
                                        ChartTickIncrement previous)
{
    // The span from its halves, which stay finite for any two finite ends where the span itself
    // may overflow.
    const double halfSpan = maxValue / 2 - minValue / 2;
    if (!(halfSpan > 0.0) || !std::isfinite(halfSpan)) {
        return ChartTickIncrement{0.0, previous.decimals};
    }
    const long long tickCount = std::llabs((static_cast<long long>(endPx) - startPx) / kTickSpacingPx);
    if (tickCount == 0) {
        return previous;
    }
    const double span = maxValue - minValue;
    const double perTick = std::isfinite(span) ? span / static_cast<double>(tickCount)
                                               : halfSpan / static_cast<double>(tickCount) * 2.0;
    if (!std::isfinite(perTick)) {
        return ChartTickIncrement{0.0, previous.decimals};
    }
    const double exponent = std::floor(std::log10(perTick));
    const double decade = std::pow(10.0, exponent);
    ChartTickIncrement result;
    result.decimals = exponent < 0.0 ? static_cast<int>(-exponent) : 0;
    if (IsWithin(perTick, decade)) {
        result.step = decade;
    } else if (IsWithin(perTick, 2.0 * decade)) {
        result.step = 2.0 * decade;
    } else if (IsWithin(perTick, 5.0 * decade)) {
        result.step = 5.0 * decade;
    } else {
        result.step = 10.0 * decade;
        if (result.decimals > 0) {
            --result.decimals;
        }
    }
    if (!std::isfinite(result.step)) {
        // A step beyond the largest double (a range close to twice it on a short axis).
        return ChartTickIncrement{0.0, previous.decimals};
    }
    return result;
}

double ComputeFirstTick(double minValue, double step)
{
    if (step == 0.0 || !std::isfinite(step) || !std::isfinite(minValue)) {
        return minValue;
    }
    if (minValue == 0.0) {
        return 0.0;
    }
    const double quotient = minValue / step;
    if (!(std::fabs(quotient) < kMaxTickIndex)) {
        return minValue;
    }
    // Start from the truncated quotient and move by whole steps; a multiple that misses the
    // minimum only by rounding counts as reaching it.
    const double lowest = minValue - std::fabs(step) * kTickTolerance;
    double index = std::trunc(quotient);
    if (index * step < lowest) {
        index += 1.0;
    } else if ((index - 1.0) * step >= lowest) {
        index -= 1.0;
    }
    return index * step;
}

std::optional<double> NextTickValue(double value, double maxValue, double step)
{
    if (step == 0.0 || !std::isfinite(step)) {
        return std::nullopt;
    }
    const double quotient = value / step;
    // Ticks are whole multiples of the step, so the walk does not pile up rounding errors.
    const double next = std::fabs(quotient) < kMaxTickIndex ? (std::round(quotient) + 1.0) * step : value + step;
    if (!(next <= maxValue + std::fabs(step) * kTickTolerance)) {
        return std::nullopt;
    }
    return next;
}

std::wstring FormatTickLabel(double value, int decimals, double step)
{
    if (std::fabs(value) >= kExponentLabelFrom && std::isfinite(value)) {
        // The digits down to the step's own: 1.2e+308 for ticks 2e+307 apart.
        const bool stepped = step > 0.0 && std::isfinite(step);
        int digits = kDefaultExponentDigits;
        if (stepped) {
            const double below = std::floor(std::log10(std::fabs(value))) - std::floor(std::log10(step));
            digits = static_cast<int>(std::clamp(below + 1.0, 1.0, static_cast<double>(kMaxExponentDigits)));
        }
        char text[kMaxExponentDigits + 16];
        const auto [end, error] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
        if (error != std::errc{}) {
            return std::wstring();
        }
        std::string label(text, static_cast<std::size_t>(end - text));
        if (!stepped) {
            // As %g writes it: no trailing zeros in the mantissa.
            const std::size_t exponent = label.find('e');
            std::size_t last = label.find_last_not_of('0', exponent - 1);
            if (label[last] == '.') {
                --last;
            }
            label.erase(last + 1, exponent - last - 1);
        }
        return std::wstring(label.begin(), label.end());
    }
    if (decimals < 0) {
        decimals = 0;
    }
    std::string buffer(kLabelIntegerDigits + static_cast<std::size_t>(decimals), '\0');
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        return std::wstring();
    }
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    if (!buffer.empty() && buffer.front() == '-' &&
        buffer.find_first_of("123456789", 1) == std::string::npos && buffer.find_first_of("0", 1) != std::string::npos) {
        buffer.erase(0, 1);
    }
    return std::wstring(buffer.begin(), buffer.end());
}
