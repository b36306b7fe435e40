#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Watches the control INI file: reads it when watching starts and again whenever its content
// changes (polled every kPollMs), and hands the text to the apply function. A file that is
// missing is simply not applied; when it appears later, it is. The polling thread ends when
// watching stops or the object goes.
class CControlFileWatcher final {
public:
    // Receives the file's text; returns whether every line was understood.
    using ApplyFunction = std::function<bool(const std::string& text)>;
    static constexpr int kPollMs = 200;

    explicit CControlFileWatcher(ApplyFunction apply);
    ~CControlFileWatcher();
    CControlFileWatcher(const CControlFileWatcher&) = delete;
    CControlFileWatcher& operator=(const CControlFileWatcher&) = delete;

    // commands
    // Stops any earlier watch, applies the file once on the calling thread and starts polling.
    // Returns the result of that first application (false also when the file is unreadable).
    [[nodiscard]] bool Start(const std::string& path);
    // Must not be called from within the apply function.
    void Stop();

private:
    void Run(std::stop_token stop, std::string path);

    ApplyFunction m_apply;
    std::mutex m_mutex;            // guards m_lastText between the starter and the thread
    std::condition_variable_any m_cv;
    std::optional<std::string> m_lastText;
    std::jthread m_thread;
};

// The whole content of a file; std::nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path);
