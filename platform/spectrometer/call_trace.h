#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "spectrometer_sim.h"

// The record of the SP calls, with their input arguments, results and times, for tests that
// check the order of calls and the pauses between them. Entries are added when a call begins
// and completed when it returns, so they stand in call order. Keeps the latest kCapacity calls.
// Thread-safe.
class CCallTrace final {
public:
    static constexpr std::size_t kCapacity = 65536;

    // commands
    [[nodiscard]] uint64_t Begin(const char* function, std::string arguments, int64_t startUs);
    void End(uint64_t sequence, double result, int64_t endUs);
    void Clear();

    // queries
    // Copies the oldest min(capacity, total) entries; returns the total held.
    [[nodiscard]] int Copy(SPSimTraceEntry* out, int capacity) const;

private:
    struct Entry {
        const char* function = "";
        std::string arguments;
        double result = 0.0;
        int64_t startUs = 0;
        int64_t durationUs = -1;
    };

    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
    uint64_t m_frontSequence = 0;  // sequence of m_entries.front()
    uint64_t m_clearedAt = 0;      // sequences are reported relative to the last clear
};
