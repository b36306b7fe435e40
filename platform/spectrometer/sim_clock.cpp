#include "platform/spectrometer/sim_clock.h"

#include <thread>

CSimClock::CSimClock() : m_start(std::chrono::steady_clock::now()) {}

int64_t CSimClock::NowUs() const
{
    const auto real = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - m_start);
    return real.count() + m_skippedUs.load();
}

bool CSimClock::IsRealtime() const { return m_bRealtime.load(); }

CSimClock::SteadyTime CSimClock::SteadyAt(int64_t simUs) const
{
    const int64_t remainingUs = simUs - NowUs();
    return std::chrono::steady_clock::now() + std::chrono::microseconds(remainingUs);
}

void CSimClock::SetRealtime(bool realtime) { m_bRealtime.store(realtime); }

void CSimClock::SkipTo(int64_t simUs)
{
    // Several threads may skip at once; each adds only what is still missing for it, so the
    // clock stays monotonic and reaches at least every requested moment.
    const int64_t missingUs = simUs - NowUs();
    if (missingUs > 0)
        m_skippedUs.fetch_add(missingUs);
}

void CSimClock::SleepUntil(int64_t simUs)
{
    if (m_bRealtime.load())
        std::this_thread::sleep_until(SteadyAt(simUs));
    else
        SkipTo(simUs);
}
