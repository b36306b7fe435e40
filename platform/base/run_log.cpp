/*
 * Buffers timestamped log lines under one mutex and appends them as UTF-16LE in FlushLocked, which
 * opens and closes the file on each flush; Write adds a line, may flush, then caps the buffer so
 * that a file that cannot be written does not let it grow without bound.
 */
#include "platform/base/run_log.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/utf16le.h"

CRunLog::CRunLog(std::filesystem::path file, Clock clock)
    : m_path(std::move(file)), m_clock(clock ? std::move(clock) : Clock(&CRunLog::SystemLocalTime)) {}

void CRunLog::SetPath(std::filesystem::path file) {
  std::lock_guard lock(m_mutex);
  m_path = std::move(file);
}

std::filesystem::path CRunLog::GetPath() const {
  std::lock_guard lock(m_mutex);
  return m_path;
}

CRunLog::LocalTime CRunLog::SystemLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Milliseconds since the epoch modulo 1000 give the fraction of the current second.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
}

int CRunLog::Write(int level, std::wstring_view message) {
  // Positive levels are dropped without taking the lock.
  if (level > 0) return 1;
  std::lock_guard lock(m_mutex);
  const LocalTime t = m_clock();
  m_buffer += platform::FormatW(L"[%d:%d:%d.%d] ", t.hour, t.minute, t.second, t.millisecond);
  m_buffer.append(message.substr(0, kMaxMessageChars));
  m_buffer += L"\r\n";
  if (m_buffer.size() > kFlushThresholdChars || level < 0) FlushLocked();
  CapPendingLocked();
  return 1;
}

void CRunLog::Flush() {
  std::lock_guard lock(m_mutex);
  FlushLocked();
}

std::wstring CRunLog::PendingText() const {
  std::lock_guard lock(m_mutex);
  return m_buffer;
}

void CRunLog::FlushLocked() {
  // With no path set yet, lines stay buffered for a later flush.
  if (m_buffer.empty() || m_path.empty()) return;
  // A new file takes the umask, as the program's other files do.
  constexpr mode_t kNewFileMode = 0666;
  const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    ::unlink(m_path.c_str());  // the buffered lines begin the new file at the next flush
    return;
  }
  const std::string bytes = platform::EncodeUtf16Le(m_buffer);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; any other failure or a zero-byte write stops the loop, and
    // what was not written stays buffered.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done == bytes.size()) {
    m_buffer.clear();
  } else if (done > 0) {
    // Part of the buffer reached the file; keep only what did not (whole characters).
    m_buffer.erase(0, done / 2);
  }
}

void CRunLog::CapPendingLocked() {
  if (m_buffer.size() <= kMaxPendingChars) return;
  const size_t excess = m_buffer.size() - kMaxPendingChars;
  // Only whole lines are dropped: with 1,000,010 characters the excess is 10, so everything up to
  // and including the first CR LF found from index 10 goes; with no CR LF there, the whole buffer
  // goes.
  size_t cut = m_buffer.find(L"\r\n", excess);
  cut = cut == std::wstring::npos ? m_buffer.size() : cut + 2;
  m_buffer.erase(0, cut);
}
