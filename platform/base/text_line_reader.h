#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads a file line by line as bytes without holding the whole file, so a reader that stops
// early, or meets a huge file, uses no more memory than one line.
//
// Lines split as SplitLines splits them: a line ends at LF and the CRs directly before it are
// dropped (LF, CR LF and CR CR LF read the same); a last line without LF is returned when it
// holds any byte. A line longer than the limit comes back cut to the limit and marked overlong,
// so a caller can tell that it does not hold the whole line.
class CTextLineReader {
 public:
  static constexpr size_t kDefaultMaxLineBytes = 64 * 1024;

  explicit CTextLineReader(size_t maxLineBytes = kDefaultMaxLineBytes);
  ~CTextLineReader();
  CTextLineReader(const CTextLineReader&) = delete;
  CTextLineReader& operator=(const CTextLineReader&) = delete;

  // Opens a file for reading; false when it cannot be opened. A reader opens one file once.
  [[nodiscard]] bool Open(const std::filesystem::path& path);
  // Reads the lines of bytes the caller already holds (they must outlive the reader) exactly as
  // those of a file with these bytes. A reader opens one source once.
  [[nodiscard]] bool OpenBytes(std::string_view bytes);

  // The next line into `line` (without its line end). False at the end of the file, and after a
  // read error, which HasFailed() then reports.
  [[nodiscard]] bool ReadLine(std::string& line, bool& overlong);
  // The same line as a view, valid until the next read: into the bytes at hand when the line lies
  // within them (no copy), else into a copy the reader keeps.
  [[nodiscard]] bool ReadLine(std::string_view& line, bool& overlong);

  bool HasFailed() const { return m_bFailed; }

 private:
  // Refills the buffer; false at the end of the file or on an error.
  bool Fill();

  int m_fd = -1;
  size_t m_maxLineBytes;
  std::vector<char> m_buffer;
  const char* m_data = nullptr;  // the bytes at hand: the buffer, or the caller's bytes
  std::string_view m_bytes;      // the caller's bytes, until they are handed out
  bool m_bFromBytes = false;
  size_t m_pos = 0;
  size_t m_end = 0;
  bool m_bFailed = false;
  std::string m_line;  // a line the views could not show in place
};

}  // namespace platform
