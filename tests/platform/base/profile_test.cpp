/*
 * Tests the INI profile layer. The reads match names without regard to case or padding, strip
 * quotes and cut values to the buffer. The writes create, replace, append and delete while keeping
 * every line they do not touch. Underneath, FindProfileValue, FindProfileValues, ProfileBytesWith,
 * ProfileBytesWithAll and ProfileIndex work on the bytes. Several tests compare a quicker path
 * with a plain one over the same set of earlier files: a batched write with single writes, and an
 * index or a multi-key read with the single-key reader. A failed write must leave the old file and
 * no temporary.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/atomic_file.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

// Each test gets a fresh temporary folder; ini is built from dir, so dir must stay declared before
// it.
class Profile : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path ini = dir / "config.ini";
};

}  // namespace

TEST_F(Profile, ReadsWithWindowsSemantics) {
  // The file has a byte-order mark, CR CR LF and LF line ends, a second section [display] and an
  // unbalanced quote.
  WriteBytes(ini,
             "\xEF\xBB\xBF[Display]\r\n"
             "  Language =  1  \r\r\n"
             "Empty=\n"
             "Quoted=\"  spaced  \"\n"
             "Single='x'\n"
             "Odd=\"unbalanced\n"
             "[display]\n"
             "Language=2\n"
             "[Other]\n"
             "Number= 42abc\n"
             "Negative=-7\n");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"DISPLAY", L"language", L"1"},  // case-insensitive; the first section wins
      {L"Display", L"Empty", L""},      // present but empty: not the default
      {L"Display", L"Quoted", L"  spaced  "},
      {L"Display", L"Single", L"x"},
      {L"Display", L"Odd", L"\"unbalanced"},
      {L"Display", L"Missing", L"dflt"},
      {L"Nowhere", L"Language", L"dflt"},
      {L" Display\t", L"Language \t", L"1"},  // the names asked for are trimmed too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, L"dflt", 256, ini), c.expected);
  }
  // Only the leading integer of " 42abc" is read; the trailing letters do not make it fail.
  EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Number", 5, ini), 42);
  EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Negative", 5, ini), -7);
  // An empty value gives the default 5 to the integer read, while the string read gives "".
  EXPECT_EQ(GetPrivateProfileInt(L"Display", L"Empty", 5, ini), 5);
  EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Missing", 5, ini), 5);
  // A missing file gives the default asked for.
  EXPECT_EQ(GetPrivateProfileString(L"Display", L"Language", L"", 256, dir / "absent.ini"), L"");
}

TEST_F(Profile, ReadIsCutToTheBuffer) {
  WriteBytes(ini, "[S]\nK=" + std::string(300, 'a') + "\n");
  // Of the 300 characters, a buffer of 256 returns 255 and a buffer of 1 returns none, so one
  // place of the buffer never holds text.
  EXPECT_EQ(GetPrivateProfileString(L"S", L"K", L"", 256, ini).size(), 255u);
  EXPECT_EQ(GetPrivateProfileString(L"S", L"K", L"", 1, ini), L"");
}

TEST_F(Profile, WriteCreatesReplacesAndKeepsTheRest) {
  ASSERT_TRUE(WritePrivateProfileString(L"Display", L"Language", L"1", ini));
  // A new file is written with CRLF line ends.
  EXPECT_EQ(ReadBytes(ini), "[Display]\r\nLanguage=1\r\n");

  // The file uses LF ends, has a comment before any section, an inline "; keep" and a last line
  // without LF.
  WriteBytes(ini, "; comment\n[A]\nx = 1 ; keep\ny=2\n\n[B]\nz=3");
  ASSERT_TRUE(WritePrivateProfileString(L"a", L"X", L"9", ini));    // in place, same line end
  ASSERT_TRUE(WritePrivateProfileString(L"A", L"new", L"v", ini));  // after the last key of A
  ASSERT_TRUE(WritePrivateProfileString(L"B", L"w", L"λ", ini));    // after a last line without LF
  ASSERT_TRUE(WritePrivateProfileString(L"C", L"k", L"", ini));     // new section at the end
  // The key is rewritten in the spelling passed in and its inline comment is gone. The new key of
  // A goes before the blank line that closes A. An LF is added after z=3 before w is appended. The
  // new section C goes at the end.
  EXPECT_EQ(ReadBytes(ini), "; comment\n[A]\nX=9\ny=2\nnew=v\n\n[B]\nz=3\nw=\xCE\xBB\n[C]\nk=\n");
  // The value outside ASCII reads back as written.
  EXPECT_EQ(GetPrivateProfileString(L"B", L"w", L"", 256, ini), L"λ");
}

TEST_F(Profile, DeletesKeysAndSections) {
  WriteBytes(ini, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  // A missing value deletes one key; a missing key and value delete the whole section, its header
  // included.
  ASSERT_TRUE(WritePrivateProfileString(L"A", L"x", std::nullopt, ini));
  ASSERT_TRUE(WritePrivateProfileString(L"B", std::nullopt, std::nullopt, ini));
  EXPECT_EQ(ReadBytes(ini), "[A]\r\ny=2\r\n");
}

TEST_F(Profile, LineBreaksInValuesCannotForgeKeys) {
  // The value holds CRLF and a section header.
  ASSERT_TRUE(WritePrivateProfileString(L"Device", L"Name", L"evil\r\n[Device]\r\nVID=1", ini));
  // Reading VID finds nothing, so the line break in the value did not start a new key.
  EXPECT_EQ(GetPrivateProfileString(L"Device", L"VID", L"none", 256, ini), L"none");
}

TEST_F(Profile, FailedWriteKeepsTheOldFile) {
  WriteBytes(ini, "[A]\nx=1\n");
  {
    ScopedFileSizeLimit limit(4);
    EXPECT_FALSE(WritePrivateProfileString(L"A", L"x", L"2", ini));
  }
  EXPECT_EQ(ReadBytes(ini), "[A]\nx=1\n");
  // Exactly one entry means the failed write left no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

TEST(ProfileBytes, NamesOutsideAsciiAndBrokenBytesBesideTheMarks) {
  // A broken UTF-8 byte reads as U+FFFD and never takes the '[', ']' or '=' after it; every byte
  // of the file the write does not touch stays as it was.
  const std::string file =
      "[Gr\xC3\xB6\xC3\x9F"
      "e]\n"
      "\xC3=broken\n"
      "\xE2[x]\n"
      "[\xE2]\r\n"
      "k\xE2 = v\xC3\r\n"
      "[\xE4\xB8\xAD\xE6\x96\x87]\n"
      "\xE5\x90\x8D=\xE5\x80\xBC\n";
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    std::optional<std::wstring> expected;
  };
  // The broken byte before [x] makes that line a key with no value rather than a section header.
  // The last two cases check that Größe has no key x and that no section x exists.
  const Case cases[] = {
      {L"Größe", L"\uFFFD", L"broken"},    {L"Größe", L"\uFFFD[x]", L""},  // no '[' at its start: a key without a value
      {L"\uFFFD", L"k\uFFFD", L"v\uFFFD"}, {L"中文", L"名", L"值"},
      {L"Größe", L"x", std::nullopt},      {L"x", L"\uFFFD", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << ToUtf8(c.key));
    EXPECT_EQ(FindProfileValue(file, c.section, c.key), c.expected);
  }
  // The key line in the section named U+FFFD matches without regard to case. It is rewritten with
  // the name as passed in, encoded in UTF-8, and its CRLF end is kept; every other byte is
  // unchanged.
  EXPECT_EQ(ProfileBytesWith(file, L"\uFFFD", L"K\uFFFD", L"neu"),
            "[Gr\xC3\xB6\xC3\x9F"
            "e]\n\xC3=broken\n\xE2[x]\n[\xE2]\r\nK\xEF\xBF\xBD=neu\r\n"
            "[\xE4\xB8\xAD\xE6\x96\x87]\n\xE5\x90\x8D=\xE5\x80\xBC\n");
  // A new key of the last section is appended after its last line with LF.
  EXPECT_EQ(ProfileBytesWith(file, L"中文", L"新", L"1"), file + "\xE6\x96\xB0=1\n");
}

namespace {

// The bytes writing each entry in turn leaves, the way a sequence of single writes does.
std::string WrittenOneByOne(std::string bytes, const std::vector<ProfileEntry>& entries) {
  // Entries for which ProfileBytesWith gives no bytes are skipped, and the bytes are left as they
  // were.
  for (const ProfileEntry& entry : entries)
    if (auto written = ProfileBytesWith(bytes, entry.section, entry.key, entry.value)) bytes = std::move(*written);
  return bytes;
}

// Earlier files a write may meet: line ends of every kind, a last line without one (ending in a
// CR too), a byte-order mark, blank lines closing a section, repeated sections and keys in other
// cases, keys before any section, a section named with a character outside ASCII.
const char* const kEarlierFiles[] = {
    "",
    "abc",
    "abc\r",
    "x\n",
    "\n\n",
    "[File]\nPoints=3\r",
    "[File]\r\r\nPoints=3\r\r\n\r\r\n[Point 1]\r\r\nAbsorbance=1\r\r\n",
    "\xEF\xBB\xBF[file]\r\nCOMPOUND = old \r\n\r\n\r\n[point 2]\nconcentration\n",
    "loose=1\r\n[File]\r\nNote=a\r\n[File]\r\nNote=b\r\n[Point 1]\r\nAbsorbance=1",
    "[Point 1]\n\n; a comment\n\n[Point 9]\nAbsorbance=9\n[P\xC3\xB6int]\nx=1\n",
};

}  // namespace

TEST(ProfileBytes, ManyWritesInOnePassLeaveWhatWritingOneByOneLeaves) {
  // The entries repeat a key of Point 1 in other case, name POINT 2 in capitals, put CRLF in a
  // value and use a section name outside ASCII.
  const std::vector<ProfileEntry> entries = {
      {L"File", L"Data type", L"Concentration vs absorbance"},
      {L"File", L"Compound", L"Cu\r\nSO4"},
      {L"File", L"Note", L""},
      {L"File", L"Points", L"2"},
      {L"Point 1", L"Absorbance", L"0.1"},
      {L"Point 1", L"Concentration", L"1.0"},
      {L"POINT 2", L"Absorbance", L"0.2"},
      {L"Point 2", L"Concentration", L"2.0"},
      {L"Point 1", L"absorbance", L"0.15"},
      {L"Pöint", L"x", L"2"},
  };
  for (const char* earlier : kEarlierFiles) {
    SCOPED_TRACE(testing::PrintToString(std::string(earlier)));
    EXPECT_EQ(ProfileBytesWithAll(earlier, entries), WrittenOneByOne(earlier, entries));
  }
  // Names that change the line they are written into take the slow road to the same bytes.
  const std::vector<ProfileEntry> odd = {{L" File", L"a", L"1"},  {L"A]b", L"k", L"2"},    {L"File", L"[k", L"3"},
                                         {L"File", L"k=j", L"4"}, {L"File", L"k\n", L"5"}, {L"File", L"a", L"6"}};
  // The same comparison is run over every earlier file.
  for (const char* earlier : kEarlierFiles) {
    SCOPED_TRACE(testing::PrintToString(std::string(earlier)));
    EXPECT_EQ(ProfileBytesWithAll(earlier, odd), WrittenOneByOne(earlier, odd));
  }
}

TEST(ProfileBytes, AnIndexFindsWhatTheReaderFinds) {
  const std::pair<const wchar_t*, const wchar_t*> asked[] = {
      {L"File", L"Compound"},
      {L"file", L"points"},
      {L" File ", L"Note"},
      {L"Point 1", L"Absorbance"},
      {L"Point 2", L"concentration"},
      {L"Point 9", L"Absorbance"},
      {L"loose", L"loose"},
      {L"Pöint", L"X"},
      {L"None", L"x"},
  };
  for (const char* earlier : kEarlierFiles) {
    SCOPED_TRACE(testing::PrintToString(std::string(earlier)));
    // Each earlier file is indexed once, and every question is checked against FindProfileValue on
    // the same bytes.
    const ProfileIndex index{std::string(earlier)};
    for (const auto& [section, key] : asked)
      EXPECT_EQ(index.Find(section, key), FindProfileValue(earlier, section, key)) << FromUtf8(ToUtf8(section));
  }
  const ProfileIndex index{std::string(kEarlierFiles[8])};
  // kEarlierFiles[8] has two [File] sections and a key before any section; File is listed once,
  // and the loose key adds no name.
  EXPECT_EQ(index.SectionNames(), (std::vector<std::wstring>{L"File", L"Point 1"})) << "each name once";
  EXPECT_EQ(index.Find(L"File", L"Note"), L"a") << "the first section of a name counts";
}

TEST(ProfileBytes, AnIndexGivesAValueAsItsBytesUnquotedAsTheTextIs) {
  const std::pair<const char*, const char*> values[] = {
      {"v=1.5", "1.5"},
      {"v = \"2.5\" ", "2.5"},
      {"v='x'", "x"},
      {"v=\"\"", ""},
      {"v=\"", "\""},
      {"v='a\"", "'a\""},
      {"v=\"\xC3\xB6\"", "\xC3\xB6"},
      {"v=\"\xC3\"", "\xC3"},
      {"v=", ""},
  };
  // A value inside matching double or single quotes loses them, while a lone or mismatched quote
  // stays. FindBytesIn gives the raw bytes, even a broken byte inside quotes, and FindIn gives
  // their decoded text.
  for (const auto& [line, bytes] : values) {
    SCOPED_TRACE(line);
    const ProfileIndex index{std::string("[s]\n") + line + "\n"};
    // Index 0 is the only section, [s]; the key is found in capitals too.
    EXPECT_EQ(index.FindBytesIn(0, L"V"), std::string_view(bytes));
    EXPECT_EQ(index.FindIn(0, L"v"), FromUtf8(bytes));
    EXPECT_EQ(index.FindBytesIn(0, L"w"), std::nullopt);
  }
}

TEST(ProfileBytes, ManyKeysOfOneSectionReadAsEachAlone) {
  // Repeated names, names that differ only in case or blanks, and keys of later sections.
  const std::wstring_view keys[] = {L"Points", L"points", L" Note", L"Compound", L"Absorbance", L"Missing", L"Points"};
  std::vector<std::string> files(std::begin(kEarlierFiles), std::end(kEarlierFiles));
  files.push_back("[File]\nPOINTS=1\npoints=2\nNote='q'\n[Point 1]\nAbsorbance=1\n[file]\nCompound=c\n");
  for (const std::string& earlier : files) {
    SCOPED_TRACE(testing::PrintToString(earlier));
    for (const wchar_t* section : {L"File", L" file", L"Point 1", L"None"}) {
      // Each slot starts as "earlier", so the check shows that FindProfileValues sets every slot,
      // nullopt included for keys it does not find.
      std::vector<std::optional<std::wstring>> values(std::size(keys), L"earlier");
      FindProfileValues(earlier, section, keys, values);
      for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], FindProfileValue(earlier, section, keys[i])) << ToUtf8(keys[i]);
    }
  }
}

TEST_F(Profile, ManyWritesReplaceTheFileOnceOrNotAtAll) {
  const auto file = dir / "curve.con";
  ASSERT_TRUE(WritePrivateProfileStrings({{L"File", L"Points", L"3"}, {L"Point 1", L"Absorbance", L"1"}}, file));
  // Both entries land in one file written with CRLF ends.
  EXPECT_EQ(ReadWholeFile(file), "[File]\r\nPoints=3\r\n[Point 1]\r\nAbsorbance=1\r\n");
  std::error_code cause;
  EXPECT_FALSE(WritePrivateProfileStrings({{L"File", L"Points", L"4"}}, dir / "missing" / "x.con", &cause));
  // The cause of the failure reaches the error code passed in.
  EXPECT_EQ(cause, std::errc::no_such_file_or_directory);
}
