/*
 * Holds a ProfileSnapshot, read once from a file, to the answers GetPrivateProfileString and
 * GetPrivateProfileInt give for the same path. The file mixes a byte-order mark, CR CR LF ends,
 * padding, a long value, quotes and the same section repeated in other case. A snapshot of a
 * missing file must give the defaults.
 */
#include "platform/base/profile_snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

// What a snapshot gives must be what the path reads give on the same file.
TEST(ProfileSnapshot, ReadsWhatThePathReadsRead) {
  const TempDir dir;
  const auto ini = dir / "config.ini";
  WriteBytes(ini,
             "\xEF\xBB\xBF[Power]\r\n"
             "  IntegrateFrom =  400.5  \r\r\n"
             "IntegrateTo=\n"
             "IntegrateMethod= 2x\n"
             "Long=" + std::string(300, 'a') + "\n"
             "Quoted=\"  q  \"\n"
             "[power]\n"
             "IntegrateTo=9\n"
             "[Other]\n"
             "Negative=-7\n");
  const ProfileSnapshot snapshot(ini);
  const ProfileSnapshot absent(dir / "absent.ini");
  const std::pair<const wchar_t*, const wchar_t*> asked[] = {
      {L"Power", L"IntegrateFrom"}, {L"POWER", L"integrateto"}, {L"Power", L"IntegrateMethod"},
      {L"Power", L"Long"},          {L"Power", L"Quoted"},      {L"Other", L"Negative"},
      {L" Other ", L"Negative\t"},  {L"Power", L"Missing"},     {L"Nowhere", L"IntegrateFrom"},
  };
  for (const auto& [section, key] : asked) {
    SCOPED_TRACE(testing::Message() << "key " << testing::PrintToString(std::wstring(key)));
    // Buffers of 0, 1, 5 and 256 check that the snapshot cuts each value, the 300-character one
    // included, at the same length as the path read.
    for (const size_t buffer : {size_t{0}, size_t{1}, size_t{5}, size_t{256}})
      EXPECT_EQ(snapshot.String(section, key, L"dflt", buffer), GetPrivateProfileString(section, key, L"dflt", buffer, ini));
    EXPECT_EQ(snapshot.Int(section, key, 5), GetPrivateProfileInt(section, key, 5, ini));
    EXPECT_EQ(absent.String(section, key, L"dflt", 256), L"dflt");
    EXPECT_EQ(absent.Int(section, key, 5), 5);
  }
}

}  // namespace
