#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/base/profile.h"
#include "platform/base/utf8.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

class Profile : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path ini = dir / "config.ini";
};

}  // namespace

TEST_F(Profile, ReadsWithWindowsSemantics) {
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
  EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Number", 5, ini), 42);
  EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Negative", 5, ini), -7);
  EXPECT_EQ(GetPrivateProfileInt(L"Display", L"Empty", 5, ini), 5);
  EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Missing", 5, ini), 5);
  EXPECT_EQ(GetPrivateProfileString(L"Display", L"Language", L"", 256, dir / "absent.ini"), L"");
}

TEST_F(Profile, ReadIsCutToTheBuffer) {
  WriteBytes(ini, "[S]\nK=" + std::string(300, 'a') + "\n");
  EXPECT_EQ(GetPrivateProfileString(L"S", L"K", L"", 256, ini).size(), 255u);
  EXPECT_EQ(GetPrivateProfileString(L"S", L"K", L"", 1, ini), L"");
}

TEST_F(Profile, WriteCreatesReplacesAndKeepsTheRest) {
  ASSERT_TRUE(WritePrivateProfileString(L"Display", L"Language", L"1", ini));
  EXPECT_EQ(ReadBytes(ini), "[Display]\r\nLanguage=1\r\n");

  WriteBytes(ini, "; comment\n[A]\nx = 1 ; keep\ny=2\n\n[B]\nz=3");
  ASSERT_TRUE(WritePrivateProfileString(L"a", L"X", L"9", ini));    // in place, same line end
  ASSERT_TRUE(WritePrivateProfileString(L"A", L"new", L"v", ini));  // after the last key of A
  ASSERT_TRUE(WritePrivateProfileString(L"B", L"w", L"λ", ini));    // after a last line without LF
  ASSERT_TRUE(WritePrivateProfileString(L"C", L"k", L"", ini));     // new section at the end
  EXPECT_EQ(ReadBytes(ini), "; comment\n[A]\nX=9\ny=2\nnew=v\n\n[B]\nz=3\nw=\xCE\xBB\n[C]\nk=\n");
  EXPECT_EQ(GetPrivateProfileString(L"B", L"w", L"", 256, ini), L"λ");
}

TEST_F(Profile, DeletesKeysAndSections) {
  WriteBytes(ini, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(WritePrivateProfileString(L"A", L"x", std::nullopt, ini));
  ASSERT_TRUE(WritePrivateProfileString(L"B", std::nullopt, std::nullopt, ini));
  EXPECT_EQ(ReadBytes(ini), "[A]\r\ny=2\r\n");
}

TEST_F(Profile, LineBreaksInValuesCannotForgeKeys) {
  ASSERT_TRUE(WritePrivateProfileString(L"Device", L"Name", L"evil\r\n[Device]\r\nVID=1", ini));
  EXPECT_EQ(GetPrivateProfileString(L"Device", L"VID", L"none", 256, ini), L"none");
}

TEST_F(Profile, FailedWriteKeepsTheOldFile) {
  WriteBytes(ini, "[A]\nx=1\n");
  {
    ScopedFileSizeLimit limit(4);
    EXPECT_FALSE(WritePrivateProfileString(L"A", L"x", L"2", ini));
  }
  EXPECT_EQ(ReadBytes(ini), "[A]\nx=1\n");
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
  const Case cases[] = {
      {L"Größe", L"\uFFFD", L"broken"},    {L"Größe", L"\uFFFD[x]", L""},  // no '[' at its start: a key without a value
      {L"\uFFFD", L"k\uFFFD", L"v\uFFFD"}, {L"中文", L"名", L"值"},
      {L"Größe", L"x", std::nullopt},      {L"x", L"\uFFFD", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << ToUtf8(c.key));
    EXPECT_EQ(FindProfileValue(file, c.section, c.key), c.expected);
  }
  EXPECT_EQ(ProfileBytesWith(file, L"\uFFFD", L"K\uFFFD", L"neu"),
            "[Gr\xC3\xB6\xC3\x9F"
            "e]\n\xC3=broken\n\xE2[x]\n[\xE2]\r\nK\xEF\xBF\xBD=neu\r\n"
            "[\xE4\xB8\xAD\xE6\x96\x87]\n\xE5\x90\x8D=\xE5\x80\xBC\n");
  EXPECT_EQ(ProfileBytesWith(file, L"中文", L"新", L"1"), file + "\xE6\x96\xB0=1\n");
}
