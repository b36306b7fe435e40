/*
 * Runs the registered callback on its own jthread. Notify sets a pending flag, and Run waits for
 * it, clears it and calls the callback outside the lock. SetCallback waits on m_bRunning, so a
 * replaced callback is no longer running when it returns.
 */
#include "platform/spectrometer/device_change_notifier.h"

CDeviceChangeNotifier::~CDeviceChangeNotifier()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void CDeviceChangeNotifier::SetCallback(SP_DEVICE_CHANGE_CALLBACK callback, void* context)
{
    std::unique_lock lock(m_mutex);
    m_callback = callback;
    m_context = context;
    // Clearing the callback also drops a pending call, so a later registration does not start with
    // a stale one.
    if (callback == nullptr)
        m_bPending = false;
    if (callback != nullptr && !m_thread.joinable())
        m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    // On the notifier thread itself this wait would never end, because m_bRunning is set by that
    // very call.
    if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id())
        m_cv.wait(lock, [this] { return !m_bRunning; });
}

void CDeviceChangeNotifier::Notify()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_callback == nullptr)
            return;
        // Several Notify calls made before Run wakes collapse into one callback call.
        m_bPending = true;
    }
    m_cv.notify_all();
}

void CDeviceChangeNotifier::Run(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        if (!m_cv.wait(lock, stop, [this] { return m_bPending && m_callback != nullptr; }))
            return;  // stop requested
        m_bPending = false;
        // Copying both under the lock keeps a call from pairing an old callback with a new
        // context.
        const SP_DEVICE_CHANGE_CALLBACK callback = m_callback;
        void* const context = m_context;
        m_bRunning = true;
        lock.unlock();
        try {
            callback(context);
        } catch (...) {
            // A callback written in C++ may throw; the notifier thread must survive it.
        }
        lock.lock();
        // Wakes any SetCallback that is waiting for this call to finish.
        m_bRunning = false;
        m_cv.notify_all();
    }
}
