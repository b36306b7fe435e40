#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// The library's clock: real time since the library started plus every wait that the virtual
// clock skipped. In real-time mode waits take real time; in virtual mode a wait returns at once
// and moves the clock forward instead. Shared by all threads; every member is thread-safe.
class CSimClock final {
public:
    using SteadyTime = std::chrono::steady_clock::time_point;

    CSimClock();

    // queries
    [[nodiscard]] int64_t NowUs() const;
    [[nodiscard]] bool IsRealtime() const;
    // The steady-clock moment at which NowUs() reaches simUs, assuming real-time mode.
    [[nodiscard]] SteadyTime SteadyAt(int64_t simUs) const;

    // commands
    void SetRealtime(bool realtime);
    // Virtual mode: moves the clock forward to simUs (never backwards).
    void SkipTo(int64_t simUs);
    // Waits until the clock reaches simUs: sleeps in real-time mode, skips in virtual mode.
    void SleepUntil(int64_t simUs);

private:
    const SteadyTime m_start;
    std::atomic<int64_t> m_skippedUs{0};
    std::atomic<bool> m_bRealtime{true};
};
