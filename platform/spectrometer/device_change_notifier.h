#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "spectrometer.h"

// Calls the registered device-change callback on a thread of its own, so that whoever changes
// the device list (a test, the control-file watcher) never runs the program's callback inside
// its own call or lock. Changes that come while a call is pending are folded into that call.
// The thread starts with the first registration and ends with the object.
class CDeviceChangeNotifier final {
public:
    CDeviceChangeNotifier() = default;
    ~CDeviceChangeNotifier();
    CDeviceChangeNotifier(const CDeviceChangeNotifier&) = delete;
    CDeviceChangeNotifier& operator=(const CDeviceChangeNotifier&) = delete;

    // commands
    // Replaces the callback; returns when no call of the previous one runs any more (unless
    // called from within the callback, which would otherwise wait for itself).
    void SetCallback(SP_DEVICE_CHANGE_CALLBACK callback, void* context);
    // Asks for one call of the callback soon; nothing happens without a callback.
    void Notify();

private:
    void Run(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_cv;
    SP_DEVICE_CHANGE_CALLBACK m_callback = nullptr;
    void* m_context = nullptr;
    bool m_bPending = false;
    bool m_bRunning = false;  // a call of the callback is under way
    std::jthread m_thread;    // last member: stopped and joined first
};
