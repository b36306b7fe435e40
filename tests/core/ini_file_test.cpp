/*
 * Tests CIniFile, which reads or writes one INI file depending on its second constructor argument.
 * Each Exchange call either writes the caller's value as text and returns 1, or reads a key into
 * the caller's variable, falling back to the default's text, and returns the length of the text it
 * used. The tests write files and read raw bytes through the TempDir helpers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ini_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test gets its own temporary folder, so config.ini starts absent.
class IniFile : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path ini = dir / "config.ini";
};

}  // namespace

TEST_F(IniFile, WritesEachKindAsItsText) {
  CIniFile out(ini, true);
  std::wstring text = L"  /data/Record folder ";
  int number = -42;
  double temperature = 2800.0;
  double small = -0.1234567891;
  int flagOne = 1, flagTwo = 2, flagZero = 0;
  bool flagTrue = true;
  EXPECT_EQ(out.ExchangeString(L"FileOptions", L"TargetDir", text, L"unused"), 1);
  EXPECT_EQ(out.ExchangeInt(L"Display", L"BkColor", number, 7), 1);
  EXPECT_EQ(out.ExchangeDouble(L"HEADER", L"ColorTemp", temperature, 0.0), 1);
  EXPECT_EQ(out.ExchangeDouble(L"HEADER", L"Small", small, 0.0), 1);
  EXPECT_EQ(out.ExchangeBool(L"System", L"One", flagOne), 1);
  EXPECT_EQ(out.ExchangeBool(L"System", L"Two", flagTwo), 1);
  // When writing, only the int 1 is stored as "1"; flag 2 is written as "0".
  EXPECT_EQ(out.ExchangeBool(L"System", L"Zero", flagZero), 1);
  EXPECT_EQ(out.ExchangeBool(L"System", L"True", flagTrue), 1);
  // Writing never changes the caller's values.
  EXPECT_EQ(flagTwo, 2);
  EXPECT_EQ(text, L"  /data/Record folder ");

  // Sections appear in the order of first use, lines end in CR LF, and doubles have nine decimals
  // ("-0.1234567891" rounds to "-0.123456789").
  EXPECT_EQ(ReadBytes(ini),
            "[FileOptions]\r\n"
            "TargetDir=  /data/Record folder \r\n"
            "[Display]\r\n"
            "BkColor=-42\r\n"
            "[HEADER]\r\n"
            "ColorTemp=2800.000000000\r\n"
            "Small=-0.123456789\r\n"
            "[System]\r\n"
            "One=1\r\n"
            "Two=0\r\n"
            "Zero=0\r\n"
            "True=1\r\n");
}

TEST_F(IniFile, ReadsValuesAndDefaults) {
  WriteBytes(ini,
             "[S]\r\n"
             "Int=  -17xyz\r\n"
             "NotInt=abc\r\n"
             "Double=12.5e1junk\r\n"
             "Comma=1,5\r\n"
             "Inf=inf\r\n"
             "Flag1=1\r\n"
             "Flag2=2\r\n"
             "Flag01=01\r\n"
             "Empty=\r\n");
  CIniFile in(ini, false);

  int i = 99;
  EXPECT_EQ(in.ExchangeInt(L"S", L"Int", i, 5), 6);  // "-17xyz": the value is trimmed
  EXPECT_EQ(i, -17);
  // A value that is not a number reads as 0, not as the default; it returns 3, the length of
  // "abc".
  EXPECT_EQ(in.ExchangeInt(L"S", L"NotInt", i, 5), 3);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(in.ExchangeInt(L"S", L"Missing", i, -300), 4);  // through the text "-300"
  EXPECT_EQ(i, -300);
  // An empty value is still found, so the result is 0 with length 0 rather than the default 5.
  EXPECT_EQ(in.ExchangeInt(L"S", L"Empty", i, 5), 0);  // present and empty: not the default
  EXPECT_EQ(i, 0);

  struct DoubleCase {
    const wchar_t* key;
    double expected;
  };
  // Doubles are read from a leading number: "12.5e1junk" gives 125 and "1,5" stops at the comma.
  // "inf" gives 0.
  const DoubleCase doubles[] = {{L"Double", 125.0}, {L"Comma", 1.0}, {L"Inf", 0.0}, {L"NotInt", 0.0}};
  for (const auto& c : doubles) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    double d = -1.0;
    (void)in.ExchangeDouble(L"S", c.key, d, 3.0);
    EXPECT_EQ(d, c.expected);
  }
  double d = 0.0;
  // A missing key reads the default through its written form, so the length counts
  // "2800.000000000", 14 characters.
  EXPECT_EQ(in.ExchangeDouble(L"S", L"Missing", d, 2800.0), 14);  // "2800.000000000"
  EXPECT_EQ(d, 2800.0);
  // The default goes through "%.9f", so its tenth decimal is rounded away.
  EXPECT_EQ(in.ExchangeDouble(L"Nowhere", L"Missing", d, 0.12345678951), 11);
  EXPECT_DOUBLE_EQ(d, 0.123456790);

  struct FlagCase {
    const wchar_t* key;
    int expected;
  };
  // A flag is true only when its text reads as the number 1, so "01" counts and "2" does not. A
  // missing flag reads as 0 and still returns 1.
  const FlagCase flags[] = {{L"Flag1", 1}, {L"Flag2", 0}, {L"Flag01", 1}, {L"NotInt", 0}, {L"Missing", 0}};
  for (const auto& c : flags) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    int flag = 7;
    EXPECT_EQ(in.ExchangeBool(L"S", c.key, flag), 1);
    EXPECT_EQ(flag, c.expected);
    bool b = !c.expected;
    EXPECT_EQ(in.ExchangeBool(L"S", c.key, b), 1);
    EXPECT_EQ(b, c.expected == 1);
  }

  std::wstring s = L"old";
  EXPECT_EQ(in.ExchangeString(L"S", L"Missing", s, L"fallback"), 8);
  EXPECT_EQ(s, L"fallback");
  // The default is taken before the variable is overwritten, so passing the caller's own value
  // keeps it.
  EXPECT_EQ(in.ExchangeString(L"S", L"Missing", s, s), 8);  // the caller's own value as default
  EXPECT_EQ(s, L"fallback");
  EXPECT_EQ(in.ExchangeString(L"S", L"Double", s, L""), 10);
  EXPECT_EQ(s, L"12.5e1junk");

  // A missing file reads every key as its default.
  CIniFile absent(dir / "absent.ini", false);
  EXPECT_EQ(absent.ExchangeInt(L"S", L"Int", i, 12), 2);
  EXPECT_EQ(i, 12);
  // Reading never creates the file.
  EXPECT_FALSE(std::filesystem::exists(dir / "absent.ini"));
}

TEST_F(IniFile, ReadsAreCutTo255Characters) {
  const std::string longValue = std::string(300, 'a');
  WriteBytes(ini, "[S]\nLong=" + longValue + "\n");
  CIniFile in(ini, false);
  std::wstring s;
  // Read values and defaults alike are cut to 255 characters, and the return value is the cut
  // length.
  EXPECT_EQ(in.ExchangeString(L"S", L"Long", s, L""), 255);
  EXPECT_EQ(s, std::wstring(255, L'a'));
  EXPECT_EQ(in.ExchangeString(L"S", L"Missing", s, std::wstring(300, L'b')), 255);
  EXPECT_EQ(s, std::wstring(255, L'b'));
}

TEST_F(IniFile, WrittenValuesReadBack) {
  int number = 16777215;
  double wavelength = 785.123456789;
  std::wstring name = L"光谱 Record";
  bool flag = true;
  {
    CIniFile out(ini, true);
    ASSERT_EQ(out.ExchangeInt(L"Display", L"BkColor", number, 0), 1);
    ASSERT_EQ(out.ExchangeDouble(L"Raman", L"IncidentWavelength", wavelength, 0.0), 1);
    ASSERT_EQ(out.ExchangeString(L"FileOptions", L"BaseName", name, L""), 1);
    ASSERT_EQ(out.ExchangeBool(L"System", L"NonlinearCorrection", flag), 1);
  }
  number = 0;
  wavelength = 0.0;
  name.clear();
  flag = false;
  CIniFile in(ini, false);
  // Section and key lookup ignores case. 8 is the length of "16777215".
  EXPECT_EQ(in.ExchangeInt(L"display", L"bkcolor", number, 0), 8);
  // Nine decimals hold 785.123456789 exactly as text, so it reads back equal; 13 is the text's
  // length.
  EXPECT_EQ(in.ExchangeDouble(L"Raman", L"IncidentWavelength", wavelength, 0.0), 13);
  EXPECT_EQ(in.ExchangeString(L"FileOptions", L"BaseName", name, L""), 9);
  EXPECT_EQ(in.ExchangeBool(L"System", L"NonlinearCorrection", flag), 1);
  EXPECT_EQ(number, 16777215);
  EXPECT_EQ(wavelength, 785.123456789);
  EXPECT_EQ(name, L"光谱 Record");
  EXPECT_TRUE(flag);
}

TEST_F(IniFile, FailedWriteReturnsZeroAndKeepsTheFile) {
  WriteBytes(ini, "[Display]\r\nBkColor=255\r\n");
  int number = 16777215;
  {
    // With the file size limit of 4 in force, the write fails, returns 0 and leaves the earlier
    // bytes unchanged.
    ScopedFileSizeLimit limit(4);
    CIniFile out(ini, true);
    EXPECT_EQ(out.ExchangeInt(L"Display", L"BkColor", number, 0), 0);
  }
  EXPECT_EQ(ReadBytes(ini), "[Display]\r\nBkColor=255\r\n");

  // A path whose folder does not exist can't be written, so the call returns 0.
  CIniFile nowhere(dir / "absent" / "config.ini", true);
  EXPECT_EQ(nowhere.ExchangeInt(L"Display", L"BkColor", number, 0), 0);
}

TEST_F(IniFile, PrecisionStartsAtSixAndRefusesNegative) {
  CIniFile out(ini, true);
  EXPECT_EQ(out.GetPrecision(), 6);
  EXPECT_TRUE(out.SetPrecision(10));
  // A negative precision is refused and the earlier value of 10 stays.
  EXPECT_FALSE(out.SetPrecision(-1));
  EXPECT_EQ(out.GetPrecision(), 10);
  EXPECT_TRUE(out.IsWriting());
  EXPECT_EQ(out.GetPath(), ini);
}
