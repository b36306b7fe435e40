/*
 * Tests CTextLineReader, which reads a file or a byte buffer line by line. It must split lines
 * exactly as SplitLines does, cut lines longer than its byte limit and flag them as overlong, give
 * the same lines as strings or as views, and report read failures apart from the end of input.
 * ReadAll reads each file both from disk and from its bytes and requires both results to agree, so
 * every test covers both sources.
 */
#include "platform/base/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/line_ends.h"
#include "tests/support/temp_dir.h"

using platform::CTextLineReader;

namespace {

// One read result. The defaulted equality lets whole vectors of lines be compared in one
// EXPECT_EQ.
struct Line {
  std::string text;
  bool overlong = false;
  bool operator==(const Line&) const = default;
};

std::vector<Line> ReadLines(CTextLineReader& reader) {
  std::vector<Line> lines;
  Line line;
  while (reader.ReadLine(line.text, line.overlong)) lines.push_back(line);
  // ReadLine returns false both at the end of input and on failure. HasFailed tells the two apart
  // and must stay false here.
  EXPECT_FALSE(reader.HasFailed());
  return lines;
}

// The lines of a file, read from the file and from its bytes in memory: both must agree.
std::vector<Line> ReadAll(const std::filesystem::path& file, size_t maxLineBytes) {
  CTextLineReader fromFile(maxLineBytes);
  EXPECT_TRUE(fromFile.Open(file));
  const std::vector<Line> lines = ReadLines(fromFile);

  const std::string bytes = ReadBytes(file);
  CTextLineReader fromBytes(maxLineBytes);
  EXPECT_TRUE(fromBytes.OpenBytes(bytes));
  // A reader already opened from bytes refuses a second Open, and it goes on reading the bytes it
  // has.
  EXPECT_FALSE(fromBytes.Open(file));
  EXPECT_EQ(ReadLines(fromBytes), lines);
  return lines;
}

}  // namespace

TEST(TextLineReader, SplitsAsSplitLinesDoes) {
  const std::string cases[] = {
      "",
      "a",
      "a\nb\n",
      "a\r\nb\r\n",
      "a\r\r\nb\r\r\n",
      "\n\n",
      "one\r\n\r\ntwo",
      "last\r",
      std::string("nul\0inside\n", 11),
  };
  TempDir dir;
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    WriteBytes(dir / "f.txt", bytes);
    std::vector<std::string> texts;
    // The limit of 64 is longer than every line in these cases, so no line may be flagged. The
    // reader must then match SplitLines, including a NUL inside a line and a trailing lone CR.
    for (const Line& line : ReadAll(dir / "f.txt", 64)) {
      EXPECT_FALSE(line.overlong);
      texts.push_back(line.text);
    }
    EXPECT_EQ(texts, platform::SplitLines(std::string_view(bytes)));
  }
}

TEST(TextLineReader, CutsLongLinesAndMarksThem) {
  TempDir dir;
  // Lines across the 64 KiB read chunk, a line of exactly the limit with CR CR LF, and one over.
  const std::string longLine(200'000, 'x');
  WriteBytes(dir / "f.txt", "abcd\r\r\n" + longLine + "\nabcde\r\nend");
  const std::vector<Line> lines = ReadAll(dir / "f.txt", 4);
  // With a limit of 4, "abcd" fits exactly before its CR CR LF and is not flagged. The 200000-byte
  // line keeps its first 4 bytes and is flagged, and "abcde" is cut to "abcd" and flagged. The
  // rest of a cut line is skipped up to its line end, so "end" comes next.
  const std::vector<Line> expected = {{"abcd", false}, {"xxxx", true}, {"abcd", true}, {"end", false}};
  EXPECT_EQ(lines, expected);

  // A limit above the longest line returns the 200000-byte line whole, across several read chunks,
  // and unflagged.
  const std::vector<Line> wide = ReadAll(dir / "f.txt", 1'000'000);
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(wide[1].text, longLine);
  EXPECT_FALSE(wide[1].overlong);
}

// Lines read as views are the lines read as strings, from a file (lines across its read chunks)
// and from bytes, also where the limit cuts them.
TEST(TextLineReader, ViewsShowTheLinesStringsGet) {
  std::string chunked;
  // Lines of 0 to 22 'a's, each ended by CR CR LF, are repeated past 150000 bytes. Line ends and
  // three-byte terminators therefore fall at many offsets around the chunk boundaries.
  for (int i = 0; chunked.size() < 150'000; ++i) chunked += std::string(static_cast<size_t>(i % 23), 'a') + "\r\r\n";
  const std::string cases[] = {
      "", "a", "a\r\nb\r\r\n\n", "last\r", "abcd\r\r\nabcde\r\nabc\r\r\r\n" + std::string(70'000, 'x') + "\nend",
      chunked,
  };
  TempDir dir;
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    WriteBytes(dir / "f.txt", bytes);
    // A limit of 4 cuts most lines. With 64 KiB only the 70000-byte line is cut.
    for (const size_t limit : {4ul, 64ul * 1024}) {
      SCOPED_TRACE(limit);
      const std::vector<Line> expected = ReadAll(dir / "f.txt", limit);
      CTextLineReader fromFile(limit);
      CTextLineReader fromBytes(limit);
      ASSERT_TRUE(fromFile.Open(dir / "f.txt"));
      ASSERT_TRUE(fromBytes.OpenBytes(bytes));
      for (CTextLineReader* reader : {&fromFile, &fromBytes}) {
        std::vector<Line> lines;
        std::string_view view;
        bool overlong = false;
        while (reader->ReadLine(view, overlong)) lines.push_back({std::string(view), overlong});
        EXPECT_FALSE(reader->HasFailed());
        EXPECT_EQ(lines, expected);
      }
    }
  }
}

TEST(TextLineReader, ReportsFilesThatCannotBeReadOrOpened) {
  TempDir dir;
  CTextLineReader missing;
  EXPECT_FALSE(missing.Open(dir / "absent.txt"));

  // A folder opens but cannot be read.
  CTextLineReader folder;
  // A folder opens but cannot be read, so the failure shows up on the first ReadLine, through
  // HasFailed.
  ASSERT_TRUE(folder.Open(dir.Path()));
  std::string line;
  bool overlong = false;
  EXPECT_FALSE(folder.ReadLine(line, overlong));
  EXPECT_TRUE(folder.HasFailed());
}
