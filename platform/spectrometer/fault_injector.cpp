/*
 * Counts down per-function failure budgets in a map under a mutex. m_bAny mirrors whether any
 * budget remains, so ShouldFail can return early without locking.
 */
#include "platform/spectrometer/fault_injector.h"

bool CFaultInjector::FailNext(std::string_view function, int count)
{
    if (count < 0)
        return false;
    std::lock_guard lock(m_mutex);
    if (count == 0)
        m_remaining.erase(std::string(function));
    else
        m_remaining[std::string(function)] = count;
    m_bAny.store(!m_remaining.empty());
    return true;
}

bool CFaultInjector::ShouldFail(std::string_view function)
{
    if (!m_bAny.load())
        return false;
    std::lock_guard lock(m_mutex);
    // The transparent comparator lets the string_view be looked up without building a string.
    const auto it = m_remaining.find(function);
    if (it == m_remaining.end())
        return false;
    // After FailNext(f, 2) the next two calls fail; the entry is then erased and later calls
    // succeed.
    if (--it->second == 0)
        m_remaining.erase(it);
    m_bAny.store(!m_remaining.empty());
    return true;
}

void CFaultInjector::Clear()
{
    std::lock_guard lock(m_mutex);
    m_remaining.clear();
    m_bAny.store(false);
}
