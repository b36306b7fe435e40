/*
 * Applies the control file's text whenever it changes. Start reads and applies it once on the
 * caller's thread and records the text. It then starts a jthread running Run, which polls the file
 * and applies only text that differs from the last text recorded under m_mutex.
 */
#include "platform/spectrometer/control_file_watcher.h"

#include <chrono>
#include <fstream>
#include <sstream>

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // Only a hard stream error counts as failure, so an empty file gives an empty text.
    if (file.bad())
        return std::nullopt;
    return std::move(text).str();
}

CControlFileWatcher::CControlFileWatcher(ApplyFunction apply) : m_apply(std::move(apply)) {}

CControlFileWatcher::~CControlFileWatcher() { Stop(); }

bool CControlFileWatcher::Start(const std::string& path)
{
    // Ending the earlier thread first leaves a single poller, and a restart rereads and applies
    // the file even when it is unchanged.
    Stop();
    const std::optional<std::string> text = ReadWholeFile(path);
    bool understood = false;
    {
        std::lock_guard lock(m_mutex);
        // Recording the text before the thread starts keeps the first poll from applying the same
        // text again.
        m_lastText = text;
    }
    if (text)
        understood = m_apply(*text);
    m_thread = std::jthread([this, path](std::stop_token stop) { Run(stop, path); });
    return understood;
}

void CControlFileWatcher::Stop()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
    m_thread = std::jthread();
}

void CControlFileWatcher::Run(std::stop_token stop, std::string path)
{
    while (true) {
        {
            // The predicate never holds, so the wait ends only by the poll timeout or a stop
            // request, and stop_requested tells which.
            std::unique_lock lock(m_mutex);
            // Sleeps one poll period unless a stop is requested.
            if (m_cv.wait_for(lock, stop, std::chrono::milliseconds(kPollMs), [] { return false; }) ||
                stop.stop_requested())
                return;
        }
        std::optional<std::string> text = ReadWholeFile(path);
        // m_lastText is kept, so a file that disappears and comes back with the same text is not
        // applied again.
        if (!text)
            continue;  // missing or unreadable for now: keep the settings, look again later
        {
            std::lock_guard lock(m_mutex);
            if (m_lastText == text)
                continue;
            m_lastText = text;
        }
        (void)m_apply(*text);
    }
}
