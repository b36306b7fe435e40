#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// Failures asked for by tests: the next n calls of a named SP function fail. Thread-safe; a call
// that no injection names costs one atomic load.
class CFaultInjector final {
public:
    // commands
    // false for a negative count; count 0 cancels the injection of that function.
    [[nodiscard]] bool FailNext(std::string_view function, int count);
    // Whether this call of the function is to fail (and counts it).
    [[nodiscard]] bool ShouldFail(std::string_view function);
    void Clear();

private:
    std::mutex m_mutex;
    std::map<std::string, int, std::less<>> m_remaining;
    std::atomic<bool> m_bAny{false};
};
