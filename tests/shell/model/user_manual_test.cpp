/*
 * Tests user-manual lookup. The file name comes from the Manual section of system.ini, keyed by
 * the language index. A path is built only from a plain file name in the program folder. The
 * about-box link is accepted only as an http or https address with something after the scheme.
 */
#include <gtest/gtest.h>

#include "platform/base/profile.h"
#include "shell/model/user_manual.h"
#include "tests/support/temp_dir.h"

TEST(UserManual, TheLanguageChoosesTheKeyOfSystemIni) {
  TempDir dir;
  const std::filesystem::path ini = dir / "system.ini";
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Manual", L"English", L"manual_en.pdf", ini));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Manual", L"Simplified Chinese", L"manual_sc.pdf", ini));
  // Index 0 reads the English key and 1 the Simplified Chinese key. Index 2 maps to Traditional
  // Chinese, which has no entry, while an unknown index such as 7 falls back to English.
  EXPECT_EQ(UserManualName(ini, 0), L"manual_en.pdf");
  EXPECT_EQ(UserManualName(ini, 1), L"manual_sc.pdf");
  EXPECT_EQ(UserManualName(ini, 2), L"");  // no key: no name
  EXPECT_EQ(UserManualName(ini, 7), L"manual_en.pdf");
  EXPECT_EQ(UserManualKey(2), L"Traditional Chinese");
}

TEST(UserManual, OnlyAPlainFileNameOfTheProgramFolderIsOpened) {
  const std::filesystem::path folder = "/opt/lumvia";
  EXPECT_EQ(UserManualPath(folder, L"manual.pdf"), folder / "manual.pdf");
  // A leading pair of dots and a space are allowed. Only empty names, "." and "..", and names
  // holding a forward or back slash are refused.
  EXPECT_EQ(UserManualPath(folder, L"..manual v2.pdf"), folder / "..manual v2.pdf");
  for (const wchar_t* refused : {L"", L".", L"..", L"../etc/passwd", L"/etc/passwd", L"docs/manual.pdf", L"..\\x.pdf"}) {
    SCOPED_TRACE(testing::Message() << refused);
    EXPECT_FALSE(UserManualPath(folder, refused));
  }
}

TEST(UserManual, TheAboutLinkOpensWebAddressesOnly) {
  // The scheme is matched without regard to case. A leading space, a missing host, a bare host
  // name and other schemes are all refused.
  for (const wchar_t* url : {L"http://example.com", L"HTTPS://example.com/a?b"}) EXPECT_TRUE(IsWebAddress(url));
  for (const wchar_t* url : {L"", L"https://", L"file:///etc/passwd", L"javascript:alert(1)", L"www.example.com",
                             L" http://example.com", L"ftp://example.com"})
    EXPECT_FALSE(IsWebAddress(url)) << testing::PrintToString(std::wstring(url));
}
