/*
 * Keeps a bounded, mutex-guarded queue of call records addressed by sequence numbers. Begin
 * appends a record and returns its number, End finds the record by that number, Clear empties the
 * queue and Copy hands out the oldest records.
 */
#include "platform/spectrometer/call_trace.h"

#include <algorithm>

#include "platform/spectrometer/sim_text.h"

uint64_t CCallTrace::Begin(const char* function, std::string arguments, int64_t startUs)
{
    std::lock_guard lock(m_mutex);
    // At capacity the oldest entry is dropped and m_frontSequence moves up, so sequences stay
    // unique: with 65536 entries numbered from 0, the next Begin drops 0 and returns 65536.
    if (m_entries.size() >= kCapacity) {
        m_entries.pop_front();
        ++m_frontSequence;
    }
    m_entries.push_back({function, std::move(arguments), 0.0, startUs, -1});
    return m_frontSequence + m_entries.size() - 1;
}

void CCallTrace::End(uint64_t sequence, double result, int64_t endUs)
{
    std::lock_guard lock(m_mutex);
    // The first test catches sequences below the front, so the unsigned subtraction cannot wrap.
    if (sequence < m_frontSequence || sequence - m_frontSequence >= m_entries.size())
        return;  // dropped or cleared meanwhile
    Entry& entry = m_entries[sequence - m_frontSequence];
    entry.result = result;
    entry.durationUs = std::max<int64_t>(0, endUs - entry.startUs);
}

void CCallTrace::Clear()
{
    std::lock_guard lock(m_mutex);
    // Moving the front past the cleared entries makes a later End for a call begun before the
    // clear miss, and m_clearedAt lets reported sequences restart at 0.
    m_frontSequence += m_entries.size();
    m_clearedAt = m_frontSequence;
    m_entries.clear();
}

int CCallTrace::Copy(SPSimTraceEntry* out, int capacity) const
{
    std::lock_guard lock(m_mutex);
    const int total = static_cast<int>(m_entries.size());
    if (out == nullptr)
        return total;
    // A negative capacity copies nothing, and an entry not yet ended is copied with durationUs -1.
    const int count = std::min(total, std::max(0, capacity));
    for (int i = 0; i < count; ++i) {
        const Entry& entry = m_entries[i];
        SPSimTraceEntry& target = out[i];
        target.sequence = static_cast<long long>(m_frontSequence + i - m_clearedAt);
        (void)CopyText(target.function, sizeof target.function, entry.function);
        (void)CopyText(target.arguments, sizeof target.arguments, entry.arguments);
        target.result = entry.result;
        target.startUs = entry.startUs;
        target.durationUs = entry.durationUs;
    }
    return total;
}
