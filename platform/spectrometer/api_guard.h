#pragma once

#include <string>
#include <type_traits>

#include "platform/spectrometer/sim_text.h"
#include "platform/spectrometer/simulator.h"

// The C boundary of the SP functions: each call is traced with its input arguments and times,
// may be failed by an injection, and never lets an exception out.

// The argument text of a trace entry: values joined by ", ".
inline std::string TraceArgument(int value) { return std::to_string(value); }
inline std::string TraceArgument(unsigned int value) { return std::to_string(value); }
inline std::string TraceArgument(double value) { return FormatShortest(value); }
inline std::string TraceArgument(const char* text)
{
    constexpr std::size_t kMaxShown = 40;
    if (text == nullptr)
        return "null";
    std::string shown;
    for (std::size_t i = 0; i < kMaxShown && text[i] != '\0'; ++i)
        shown += (text[i] >= ' ' && text[i] <= '~') ? text[i] : '?';
    return "\"" + shown + "\"";
}

template <typename... Values>
std::string TraceArguments(const Values&... values)
{
    std::string text;
    ((text += (text.empty() ? "" : ", ") + TraceArgument(values)), ...);
    return text;
}

// Whether the body itself handles an injected failure (it is given the flag) or the guard does
// (the body is skipped and the failure value returned).
enum class InjectedFailure { ByGuard, ByBody };

template <InjectedFailure kPolicy = InjectedFailure::ByGuard, typename Result, typename ArgumentsOf, typename Body>
Result GuardedCall(const char* function, Result failure, ArgumentsOf&& argumentsOf, Body&& body) noexcept
{
    try {
        CSimulator& sim = Simulator();
        const uint64_t sequence = sim.Trace().Begin(function, argumentsOf(), sim.Clock().NowUs());
        const bool injected = sim.Faults().ShouldFail(function);
        Result result = failure;
        if constexpr (kPolicy == InjectedFailure::ByBody)
            result = body(sim, injected);
        else if (!injected)
            result = body(sim);
        sim.Trace().End(sequence, static_cast<double>(result), sim.Clock().NowUs());
        return result;
    } catch (...) {
        return failure;
    }
}
