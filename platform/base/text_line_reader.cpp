#include "platform/base/text_line_reader.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kReadChunkBytes = 64 * 1024;

// A line may end in any number of CRs before its LF; up to two of them are kept while the line
// is collected, so that a line of exactly the limit followed by CR CR LF is not taken as overlong.
constexpr size_t kCarriageReturnAllowance = 2;

void DropTrailingCarriageReturns(std::string& line) {
  size_t n = line.size();
  while (n > 0 && line[n - 1] == '\r') --n;
  line.resize(n);
}

}  // namespace

CTextLineReader::CTextLineReader(size_t maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

CTextLineReader::~CTextLineReader() {
  if (m_fd >= 0) ::close(m_fd);
}

bool CTextLineReader::Open(const std::filesystem::path& path) {
  if (m_fd >= 0 || m_bFromBytes) return false;
  do {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (m_fd < 0 && errno == EINTR);
  if (m_fd < 0) return false;
  m_buffer.resize(kReadChunkBytes);
  m_data = m_buffer.data();
  return true;
}

bool CTextLineReader::OpenBytes(std::string_view bytes) {
  if (m_fd >= 0 || m_bFromBytes) return false;
  m_bFromBytes = true;
  m_bytes = bytes;
  return true;
}

bool CTextLineReader::Fill() {
  if (m_bFromBytes) {
    // All the bytes come at once, as one read of a file that holds them.
    m_data = m_bytes.data();
    m_pos = 0;
    m_end = m_bytes.size();
    m_bytes = {};
    return m_end > 0;
  }
  if (m_fd < 0 || m_bFailed) return false;
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buffer.data(), m_buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      m_bFailed = true;
      return false;
    }
    m_pos = 0;
    m_end = static_cast<size_t>(n);
    return n > 0;
  }
}

bool CTextLineReader::ReadLine(std::string& line, bool& overlong) {
  line.clear();
  overlong = false;
  const size_t keep = m_maxLineBytes + kCarriageReturnAllowance;
  bool anyByte = false;
  for (;;) {
    if (m_pos == m_end && !Fill()) {
      if (m_bFailed || !anyByte) return false;
      break;  // a last line without LF
    }
    const char* begin = m_data + m_pos;
    const size_t available = m_end - m_pos;
    const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', available));
    const size_t segment = lineFeed ? static_cast<size_t>(lineFeed - begin) : available;
    anyByte = anyByte || segment > 0 || lineFeed != nullptr;
    const size_t room = keep - line.size();
    if (segment > room) overlong = true;
    line.append(begin, segment < room ? segment : room);
    m_pos += segment;
    if (lineFeed) {
      ++m_pos;
      break;
    }
  }
  DropTrailingCarriageReturns(line);
  if (line.size() > m_maxLineBytes) {
    overlong = true;
    line.resize(m_maxLineBytes);
  }
  return true;
}

bool CTextLineReader::ReadLine(std::string_view& line, bool& overlong) {
  // A line whose LF is among the bytes at hand, and that is not longer than the string reading
  // keeps, is shown where it lies, cut as the string reading cuts it; any other line is read as
  // a string.
  const size_t keep = m_maxLineBytes + kCarriageReturnAllowance;
  const char* begin = m_data + m_pos;
  const auto* lineFeed =
      m_pos < m_end ? static_cast<const char*>(std::memchr(begin, '\n', m_end - m_pos)) : nullptr;
  if (lineFeed && static_cast<size_t>(lineFeed - begin) <= keep) {
    size_t n = static_cast<size_t>(lineFeed - begin);
    m_pos += n + 1;
    while (n > 0 && begin[n - 1] == '\r') --n;
    overlong = n > m_maxLineBytes;
    line = std::string_view(begin, overlong ? m_maxLineBytes : n);
    return true;
  }
  const bool read = ReadLine(m_line, overlong);
  line = m_line;
  return read;
}

}  // namespace platform
