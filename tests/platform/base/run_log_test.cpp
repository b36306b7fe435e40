/*
 * Tests CRunLog with a fixed clock, so each line is "[9:5:3.7] " plus the message and CRLF, stored
 * as UTF-16LE. Level -1 writes at once, 0 buffers and above 0 drops. Messages are cut to 512
 * characters, and a file over 5,000,000 bytes is deleted. An unwritable path keeps a bounded
 * buffer of whole lines, concurrent writers keep lines whole, and a new file's mode follows the
 * umask.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/base/run_log.h"
#include "platform/base/utf16le.h"
#include "tests/support/temp_dir.h"

namespace {

CRunLog::Clock FixedClock() {
  // These four fields print as 9:5:3.7 in each line's prefix.
  return [] { return CRunLog::LocalTime{9, 5, 3, 7}; };
}

std::wstring FileText(const std::filesystem::path& p) { return platform::DecodeUtf16Le(ReadBytes(p)); }

class RunLog : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir / "runlog.log";
  // log is declared after file, so it is built with the path already set.
  CRunLog log{file, FixedClock()};
};

}  // namespace

TEST_F(RunLog, NegativeLevelWritesTheLineAtOnceInUtf16) {
  EXPECT_EQ(log.WriteF(-1, L"Device %d removed", 9999), 1);
  EXPECT_EQ(ReadBytes(file), platform::EncodeUtf16Le(L"[9:5:3.7] Device 9999 removed\r\n"));
  EXPECT_EQ(log.PendingText(), L"");
}

TEST_F(RunLog, LevelsAboveZeroLogNothingAndZeroBuffers) {
  log.Write(1, L"dropped");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(log.PendingText(), L"");
  log.Write(0, L"buffered");
  EXPECT_FALSE(std::filesystem::exists(file));
  log.Write(-1, L"now");
  EXPECT_EQ(FileText(file), L"[9:5:3.7] buffered\r\n[9:5:3.7] now\r\n");
}

TEST_F(RunLog, BufferIsWrittenWhenItPasses6000Characters) {
  const std::wstring message(500, L'x');
  int calls = 0;
  // Each line is the 10-character prefix, 500 characters and CRLF, 512 in all: 11 lines make 5632
  // and 12 make 6144, the first total past 6000.
  while (!std::filesystem::exists(file)) {
    log.Write(0, message);
    ++calls;
    ASSERT_LT(calls, 20);
  }
  EXPECT_EQ(calls, 12);  // 12 lines of 512 characters pass 6000
  EXPECT_EQ(log.PendingText(), L"");
}

TEST_F(RunLog, MessagesAreCutTo512CharactersAndNotFormatted) {
  // The cut at 512 drops the trailing %s, and the second log shows that Write keeps percent signs
  // as they are.
  log.Write(-1, std::wstring(600, L'a') + L"%s");
  EXPECT_EQ(FileText(file), L"[9:5:3.7] " + std::wstring(512, L'a') + L"\r\n");
  TempDir other;
  CRunLog plain(other / "runlog.log", FixedClock());
  plain.Write(-1, L"100% %s");
  EXPECT_EQ(FileText(other / "runlog.log"), L"[9:5:3.7] 100% %s\r\n");
}

TEST_F(RunLog, OversizedFileIsDeletedAndTheLinesBeginTheNextFile) {
  WriteBytes(file, std::string(5'000'000, 'x'));
  log.Write(-1, L"first");
  // "[9:5:3.7] first\r\n" is 17 characters of 2 bytes each in UTF-16.
  EXPECT_EQ(std::filesystem::file_size(file), 5'000'000u + 2 * 17);  // exactly 5,000,000 is still appended

  WriteBytes(file, std::string(5'000'001, 'x'));
  log.Write(-1, L"second");
  // The file over the limit is deleted and "second" is held back; the next write starts a new file
  // with both lines.
  EXPECT_FALSE(std::filesystem::exists(file));
  log.Write(-1, L"third");
  EXPECT_EQ(FileText(file), L"[9:5:3.7] second\r\n[9:5:3.7] third\r\n");
}

TEST_F(RunLog, UnwritableFileKeepsABoundedBufferOfWholeLines) {
  CRunLog blocked(dir / "missing-folder" / "runlog.log", FixedClock());
  const std::wstring message(500, L'y');
  for (int i = 0; i < 2100; ++i) blocked.Write(-1, message);
  const std::wstring pending = blocked.PendingText();
  EXPECT_LE(pending.size(), CRunLog::kMaxPendingChars);
  // The buffer is trimmed by whole lines of about 512 characters, so it stays within 600 of the
  // cap.
  EXPECT_GT(pending.size(), CRunLog::kMaxPendingChars - 600);
  EXPECT_EQ(pending.rfind(L"[9:5:3.7] ", 0), 0u);  // starts with a whole line
}

TEST_F(RunLog, ConcurrentWritersKeepWholeLines) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < 200; ++i) log.WriteF(i % 2 ? 0 : -1, L"thread %d line %d", t, i);
    });
  for (auto& th : threads) th.join();
  log.Flush();
  const std::wstring text = FileText(file);
  size_t lines = 0;
  for (size_t pos = 0; (pos = text.find(L"\r\n", pos)) != std::wstring::npos; pos += 2) ++lines;
  // 4 threads times 200 writes, with every buffered line flushed, give 800 CRLF ends.
  EXPECT_EQ(lines, 800u);
}

// A new run log is made as the program's other files are: 0666 less the umask.
TEST(RunLogFile, ANewFileTakesTheUmask) {
  const struct {
    mode_t umask;
    mode_t mode;
  } kCases[] = {{002, 0664}, {022, 0644}, {077, 0600}};
  struct RestoredUmask {
    // umask(0) returns the previous mask, and the destructor puts it back, so later tests keep
    // their umask.
    mode_t mask = ::umask(0);
    ~RestoredUmask() { ::umask(mask); }
  } const restored;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.umask);
    TempDir dir;
    ::umask(c.umask);
    CRunLog log(dir / "runlog.log", FixedClock());
    log.Write(-1, L"made");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "runlog.log").c_str(), &info), 0);
    // Each expected mode is 0666 with the umask's bits cleared, for example 0666 less 022 gives
    // 0644.
    EXPECT_EQ(info.st_mode & 07777, c.mode);
  }
}
