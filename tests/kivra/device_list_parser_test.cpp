/*
 * Tests ParseDeviceList on listings given as lines. Empty lines are dropped, and the rest is read
 * in groups of id, name and status lines, from at most eight non-empty lines. The first device
 * whose status line lacks "running" is returned, and a group that breaks the layout ends the scan
 * with no device. VID and PID are the at most four characters after VID_ and PID_ on the id line,
 * prefixed with 0X. The name is the text after "Name:", and control characters in any value become
 * blanks.
 */
#include "kivra/device_list_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ListingCase {
  const char* name;
  std::vector<std::wstring> lines;
  // Empty when the listing yields no device.
  std::optional<DetectedDevice> expected;
};

const std::wstring kIdA = L"USB\\VID_8866&PID_0001\\SN1001";
const std::wstring kIdB = L"USB\\VID_8866&PID_0002\\SN2002";
const std::wstring kIdC = L"USB\\VID_8866&PID_0003\\SN3003";
// A status line with "running" skips its device; one without it makes that device the result.
const std::wstring kRunning = L"    Driver is running.";
const std::wstring kProblem = L"    Device has a problem: 28.";

}  // namespace

TEST(ParseDeviceList, ListingTable) {
  // Each case names the rule it shows. For example, " " is not empty, so it is read as an id line,
  // has no VID_ and ends the scan.
  const ListingCase cases[] = {
      {"one device without a running driver",
       {kIdA, L"    Name: Spectrometer A", kProblem, L"1 matching device(s) found."},
       DetectedDevice{L" Spectrometer A", L"0X0001", L"0X8866"}},
      {"one running device", {kIdA, L"    Name: Spectrometer A", kRunning, L"1 matching device(s) found."}, std::nullopt},
      {"running, then not running",
       {kIdA, L"    Name: Spectrometer A", kRunning, kIdB, L"    Name: Spectrometer B", kProblem},
       DetectedDevice{L" Spectrometer B", L"0X0002", L"0X8866"}},
      {"two devices without a running driver: the first counts",
       {kIdA, L"    Name: A", kProblem, kIdB, L"    Name: B", kProblem},
       DetectedDevice{L" A", L"0X0001", L"0X8866"}},
      {"a name in column 0 ends the scan",
       {kIdA, L"Name: Spectrometer A", kProblem, kIdB, L"    Name: B", kProblem}, std::nullopt},
      {"a name line without Name: ends the scan",
       {kIdA, L"    Spectrometer A", kProblem, kIdB, L"    Name: B", kProblem}, std::nullopt},
      {"an id without VID_ ends the scan", {L"USB\\PID_0001\\SN", L"    Name: A", kProblem}, std::nullopt},
      {"an id without PID_ ends the scan", {L"USB\\VID_8866\\SN", L"    Name: A", kProblem}, std::nullopt},
      {"VID_ in column 0 ends the scan", {L"VID_8866&PID_0001", L"    Name: A", kProblem}, std::nullopt},
      {"the id text after the markers is taken as it stands",
       {L"USB\\VID_88&PID_1", L"    Name:", kProblem}, DetectedDevice{L"", L"0X1", L"0X88&P"}},
      {"an empty listing", {}, std::nullopt},
      {"only empty lines", {L"", L"", L""}, std::nullopt},
      {"no matching devices", {L"No matching devices found."}, std::nullopt},
      {"a device cut short before its status line", {kIdA, L"    Name: A"}, std::nullopt},
      {"empty lines are skipped before grouping",
       {L"", kIdA, L"", L"    Name: A", L"", L"", kProblem, L""}, DetectedDevice{L" A", L"0X0001", L"0X8866"}},
      {"a blank line is not empty and counts",
       {L" ", kIdA, L"    Name: A", kProblem}, std::nullopt},
      {"three devices, only the third free: the first eight lines hold two devices",
       {kIdA, L"    Name: A", kRunning, kIdB, L"    Name: B", kRunning, kIdC, L"    Name: C", kProblem,
        L"3 matching device(s) found."},
       std::nullopt},
      {"the status test looks for running anywhere in the status line",
       {kIdA, L"    Name: A", L"    Driver is not running", kIdB, L"    Name: B", kProblem},
       DetectedDevice{L" B", L"0X0002", L"0X8866"}},
      {"running elsewhere than in the status line does not skip",
       {L"USB\\VID_8866&PID_0001\\running", L"    Name: running", kProblem},
       DetectedDevice{L" running", L"0X0001", L"0X8866"}},
      {"control characters in the values become blanks",
       {L"USB\\VID_88\r6&PID_00\t1\\SN", L"    Name: A\rB\x2028" L"C\x85", kProblem},
       DetectedDevice{L" A B C ", L"0X00 1", L"0X88 6"}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseDeviceList(c.lines), c.expected);
  }
}

// The limit counts lines after the empty ones are dropped.
TEST(ParseDeviceList, ReadsAtMostEightNonEmptyLines) {
  // The third device would be free, but its status line is the ninth non-empty line.
  std::vector<std::wstring> lines{kIdA, L"    Name: A", kRunning, kIdB, L"    Name: B", kRunning, kIdC, L"    Name: C"};
  // The eight lines hold A and B, both running, and only C's id and name.
  EXPECT_EQ(ParseDeviceList(lines), std::nullopt);
  lines.push_back(kProblem);
  // Adding C's status makes a ninth line, which is never read.
  EXPECT_EQ(ParseDeviceList(lines), std::nullopt);
  // With its first device gone the same third device is examined and found.
  lines.erase(lines.begin(), lines.begin() + 3);
  // Without A's three lines, C's status is the sixth line and C is free.
  EXPECT_EQ(ParseDeviceList(lines), (DetectedDevice{L" C", L"0X0003", L"0X8866"}));
}
