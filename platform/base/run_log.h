#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/log_sink.h"
#include "platform/base/wformat.h"

// The run log: a UTF-16LE file (no byte-order mark) of lines "[h:m:s.ms] message\r\n". Lines are
// buffered and appended when the buffer passes 6000 characters, or at once for a negative level.
// A flush that finds the file larger than 5,000,000 bytes deletes it and writes nothing; the
// buffered lines begin the new file at the next flush. One mutex guards the buffer and the file;
// any thread may log.
class CRunLog final : public ILogSink {
 public:
  struct LocalTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
  };
  using Clock = std::function<LocalTime()>;

  static constexpr size_t kMaxMessageChars = 512;
  static constexpr size_t kFlushThresholdChars = 6000;
  static constexpr unsigned long long kMaxFileBytes = 5'000'000;
  // While the file cannot be written the buffer keeps at most this many characters, dropping
  // its oldest whole lines.
  static constexpr size_t kMaxPendingChars = 1'000'000;

  explicit CRunLog(std::filesystem::path file = {}, Clock clock = {});

  // The file may be set once the data folder is known; lines logged before stay buffered.
  void SetPath(std::filesystem::path file);
  std::filesystem::path GetPath() const;

  // Logs one plain-text message; always returns 1.
  int Write(int level, std::wstring_view message);

  // Formats `format` with the arguments (printf style, see wformat.h), then logs it.
  template <typename... Args>
  int WriteF(int level, std::wstring_view format, const Args&... args) {
    if (level > 0) return 1;
    return Write(level, platform::FormatW(format, args...));
  }

  void WriteRunLog(int level, std::wstring_view message) override { Write(level, message); }

  // Writes whatever is buffered (used at exit, so a normal end loses no line).
  void Flush();

  std::wstring PendingText() const;

  static LocalTime SystemLocalTime();

 private:
  void FlushLocked();
  void CapPendingLocked();

  mutable std::mutex m_mutex;
  std::filesystem::path m_path;
  Clock m_clock;
  std::wstring m_buffer;
};
