/*
 * Checks the texts the device window builds from a DeviceInfo: the information tree, the list rows
 * and column titles, the serial-number dashes and the text after a colon. The protocol version
 * decides whether the tree carries the optical lines, and older protocols also change how the
 * serial is shown. Tree headings and states follow the global user-interface language, so the test
 * that switches it sets English back at its end.
 */
#include "core/device_list_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"

namespace {

DeviceInfo SampleDevice(std::uint16_t protocol) {
  DeviceInfo info;
  info.m_nId = 1001;
  info.m_strModel = L"SIM-2048";
  info.m_strSN = L"ABCDEFGHIJKL";
  info.m_strFirmware = L"2.1.2021";
  info.m_dWaveStart = 200.0;
  // Shown with two decimals, so this reads 1100.00.
  info.m_dWaveEnd = 1099.996;
  info.m_strResolution = L"Resolution: 1.5 nm";
  info.m_strSlit = L"Slit: 25 um";
  info.m_strGrating = L"Grating: 600 l/mm";
  info.m_strLens = L"Lens: none";
  info.m_strFilter = L"Filter: OG515";
  // The detector line shows 2060 − 12 = 2048 pixels.
  info.m_anCcdInfo = {2060, 12, 0};
  info.m_wComProtocol = protocol;
  return info;
}

TEST(DeviceListTexts, InfoTreeByProtocolVersion) {
  // The optical fields are shown after their own label, and the stored text keeps its prefix, so
  // the label appears twice.
  const std::vector<std::wstring> full = {L"Spectrometer",
                                          L"  Model: SIM-2048",
                                          L"  SN: ABCDEFGHIJKL",
                                          L"  Wavelength: 200.00-1100.00 nm",
                                          L"  Resolution: 1.5 nm",
                                          L"  Slit: 25 um",
                                          L"  Detector: 2048 pixles",
                                          L"  Grating: Grating: 600 l/mm",
                                          L"  Lens: Lens: none",
                                          L"  Filter: Filter: OG515",
                                          L"  Firmware: 2.1.2021"};
  // Protocol 258 gives all 11 lines.
  EXPECT_EQ(InfoTreeLines(SampleDevice(258)), full);
  EXPECT_EQ(InfoTreeItemCount(SampleDevice(258)), kFullInfoTreeItems);

  std::vector<std::wstring> short257 = full;
  short257.erase(short257.begin() + 7, short257.begin() + 10);
  EXPECT_EQ(InfoTreeLines(SampleDevice(257)), short257);
  EXPECT_EQ(InfoTreeItemCount(SampleDevice(257)), kShortInfoTreeItems);

  // Older devices print their serial number with dashes.
  std::vector<std::wstring> old = short257;
  old[2] = L"  SN: AB-CDEF-GH-IJKL";
  EXPECT_EQ(InfoTreeLines(SampleDevice(1)), old);
}

TEST(DeviceListTexts, SerialNumberShownWithoutItsLineEnd) {
  DeviceInfo info = SampleDevice(258);
  // The trailing CR LF is removed before the serial is shown or dashed.
  info.m_strSN = L"SIMU00001001\r\n";
  EXPECT_EQ(InfoTreeLines(info)[2], L"  SN: SIMU00001001");
  EXPECT_EQ(DeviceListRows(std::vector<DeviceInfo>{info})[0].serial, L"SIMU00001001");
  info.m_wComProtocol = 0;
  // With protocol 0 the dashes are applied to the trimmed serial.
  EXPECT_EQ(InfoTreeLines(info)[2], L"  SN: SI-MU00-00-1001");
}

TEST(DeviceListTexts, SerialDashesStopAtTheLineStart) {
  // Dashes go before the last 4, 6 and 10 characters. If the text is shorter, the extra dashes
  // land at its start: "ABCDE" gives "A-BCDE", then two dashes in front.
  EXPECT_EQ(InsertSerialDashes(L"  SN: ABCDEFGHIJKL"), L"  SN: AB-CDEF-GH-IJKL");
  EXPECT_EQ(InsertSerialDashes(L"ABCDE"), L"--A-BCDE");
  EXPECT_EQ(InsertSerialDashes(L""), L"---");
}

TEST(DeviceListTexts, TextAfterFirstColon) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expected;
  };
  // The text after the colon keeps its leading space. Without a colon, or with nothing after it,
  // the result is empty.
  const Case cases[] = {{L"Resolution: 1.5 nm", L" 1.5 nm"},
                        {L"Slit:25", L"25"},
                        {L"a:b:c", L"b:c"},
                        {L"no colon", L""},
                        {L":leading", L""},
                        {L"", L""},
                        {L"end:", L""}};
  for (const Case& c : cases) EXPECT_EQ(TextAfterFirstColon(c.text), c.expected) << c.text;
}

TEST(DeviceListTexts, NotAvailableTreeKeepsItsLayout) {
  // These lines carry no indent, unlike the live tree, and their count follows the argument.
  EXPECT_EQ(InfoTreeNotAvailableLines(8),
            (std::vector<std::wstring>{L"Spectrometer", L"Model: N/A", L"SN: N/A", L"Wavelength: N/A",
                                       L"Resolution: N/A", L"Slit: N/A", L"Detector: N/A", L"Firmware: N/A"}));
  const std::vector<std::wstring> full = InfoTreeNotAvailableLines(11);
  ASSERT_EQ(full.size(), 11u);
  EXPECT_EQ(full[7], L"Grating: N/A");
  EXPECT_EQ(full[9], L"Filter: N/A");
  EXPECT_TRUE(InfoTreeNotAvailableLines(0).empty());
}

TEST(DeviceListTexts, ListRowsAndColumnsFollowTheLanguage) {
  std::vector<DeviceInfo> entries = {SampleDevice(258), SampleDevice(258)};
  // The second entry is connected; the first keeps its default state, shown as IDLE.
  entries[1].m_nState = DeviceState::Connected;
  const std::vector<DeviceListRow> rows = DeviceListRows(entries);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, L"1");
  EXPECT_EQ(rows[1].number, L"2");
  EXPECT_EQ(rows[0].model, L"SIM-2048");
  EXPECT_EQ(rows[0].state, L"IDLE");
  EXPECT_EQ(rows[1].state, L"Connected");
  EXPECT_EQ(DeviceListColumnTitles(), (std::array<std::wstring, 4>{L"ID#", L"Model", L"SN", L"State"}));

  // Only the heading and the states are translated; the column titles and field labels stay
  // English.
  SetUiLanguage(UiLanguage::SimplifiedChinese);
  EXPECT_EQ(DeviceListRows(entries)[1].state, L"已连接");
  EXPECT_EQ(DeviceListColumnTitles()[0], L"ID#");
  EXPECT_EQ(InfoTreeLines(entries[0])[0], L"光谱仪");
  EXPECT_EQ(InfoTreeLines(entries[0])[1], L"  Model: SIM-2048");
  SetUiLanguage(UiLanguage::English);
}

}  // namespace
