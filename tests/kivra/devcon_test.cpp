// The stand-in device console tool, run as Kivra runs it, on fake sysfs trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivra_test_support.h"

namespace {

// Splits the output at each '\n'; any text after the last newline is dropped. For example,
// "a\nb\n" gives {"a", "b"}, while "a\nb" gives only {"a"}.
std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(output.substr(start, end - start));
  return lines;
}

// exitCode stays -1 unless the tool exited normally, for example when it was ended by a signal.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

class DevconTest : public testing::Test {
 protected:
  std::filesystem::path SysfsRoot() const { return m_dir / "sys"; }
  void Add(const FakeUsbDevice& device) { AddFakeUsbDevice(SysfsRoot(), device); }

  // The environment variable is set only for the duration of this call, so the tool started here
  // reads the fake tree under m_dir/sys.
  ToolRun Run(const std::vector<std::string>& arguments) {
    ScopedEnv root("DEVCON_SYSFS_ROOT", SysfsRoot().string());
    ChildProcess child;
    const auto listing = m_dir / "listing.txt";
    std::filesystem::remove(listing);  // the tool's output is always a new file
    EXPECT_EQ(child.Start(KIVRA_TEST_DEVCON, arguments, listing), ChildProcess::StartError::None);
    const auto exit = WaitForExit(child);
    ToolRun run;
    // Only a normal exit fills in the code; the listing is read either way, so a failed run still
    // shows what it wrote.
    if (exit && exit->how == ChildProcess::Exit::How::Exited) run.exitCode = exit->value;
    run.output = ReadBytes(listing);
    return run;
  }

  TempDir m_dir;
};

// A spectrometer of the vendor with its interface bound, and one without a driver.
const FakeUsbDevice kBound{"1-1", "8866", "0001", "Spectrometer A", "SN1001", {true}};
// kBound has one interface with a driver; kUnbound has two interfaces, neither with a driver.
const FakeUsbDevice kUnbound{"1-2", "8866", "0002", "Spectrometer B", "SN2002", {false, false}};

}  // namespace

TEST_F(DevconTest, ListsBoundAndUnboundDevicesInThreeLinesEach) {
  Add(kBound);
  Add(kUnbound);
  const ToolRun run = Run({"status", "*VID_8866*", "--"});
  EXPECT_EQ(run.exitCode, 0);
  // Each device takes three lines: its id line, its name, and its status. A count line ends the
  // listing.
  EXPECT_EQ(run.output,
            "USB\\VID_8866&PID_0001\\SN1001\n"
            "    Name: Spectrometer A\n"
            "    Driver is running.\n"
            "USB\\VID_8866&PID_0002\\SN2002\n"
            "    Name: Spectrometer B\n"
            "    Device has a problem: 28.\n"
            "2 matching device(s) found.\n");
}

TEST_F(DevconTest, DeviceWithoutInterfacesIsNotRunning) {
  // A device with no interfaces at all is reported as disabled.
  Add({"3-1", "8866", "00ff", "Unconfigured", "X1", {}});
  const ToolRun run = Run({"status", "*"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "USB\\VID_8866&PID_00FF\\X1\n"
            "    Name: Unconfigured\n"
            "    Device is disabled.\n"
            "1 matching device(s) found.\n");
}

TEST_F(DevconTest, MissingProductOrSerialAndLowercaseIds) {
  // Hex ids are upper-cased, so 88aa becomes 88AA and beef becomes BEEF. A missing product gives
  // the name "USB Device", and a missing or empty serial is replaced by the entry name, such as
  // 2-1.4.
  Add({"2-1.4", "88aa", "beef", std::nullopt, std::nullopt, {false}});
  Add({"2-1.5", "8866", "0003", std::nullopt, "", {true}});
  const ToolRun run = Run({"status", "*"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "USB\\VID_88AA&PID_BEEF\\2-1.4\n"
            "    Name: USB Device\n"
            "    Device has a problem: 28.\n"
            "USB\\VID_8866&PID_0003\\2-1.5\n"
            "    Name: USB Device\n"
            "    Driver is running.\n"
            "2 matching device(s) found.\n");
}

TEST_F(DevconTest, DeviceStringsCannotForgeListingLines) {
  // A product string with CR LF and a serial with a tab and a newline stay on their own lines.
  Add({"1-3", "8866", "0004", "Fake\r\n    Driver is running.", "A\tB\nC", {false}});
  const std::string longName(300, 'n');
  // The escape byte in the serial becomes a space, and the 300-character name is cut to 120
  // characters.
  Add({"1-4", "8866", "0005", longName, "S\x1b[2J", {false}});
  const ToolRun run = Run({"status", "*VID_8866*"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "USB\\VID_8866&PID_0004\\A B C\n"
            "    Name: Fake      Driver is running.\n"
            "    Device has a problem: 28.\n"
            "USB\\VID_8866&PID_0005\\S [2J\n"
            "    Name: " + std::string(120, 'n') + "\n"
            "    Device has a problem: 28.\n"
            "2 matching device(s) found.\n");
}

TEST_F(DevconTest, AReplacementCharacterIsTextAndABrokenByteAQuestionMark) {
  // U+FFFD written out in UTF-8 is a character a device may send; the lone continuation byte
  // after it is not UTF-8.
  Add({"1-3", "8866", "0004", "\xEF\xBF\xBD\x83", "S\xEF\xBF\xBD", {false}});
  const ToolRun run = Run({"status", "*VID_8866*"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "USB\\VID_8866&PID_0004\\S\xEF\xBF\xBD\n"
            "    Name: \xEF\xBF\xBD?\n"
            "    Device has a problem: 28.\n"
            "1 matching device(s) found.\n");
}

TEST_F(DevconTest, SkipsInterfacesAndEntriesWithoutValidIdsAndSortsByEntryName) {
  Add({"usb2", "1d6b", "0002", "xHCI Host Controller", "0000:00:14.0", {}});
  // A root hub's interface is named after its bus: "2-0:1.0".
  std::filesystem::create_directories(SysfsRoot() / "bus/usb/devices/usb2/2-0:1.0");
  std::filesystem::create_directory_symlink(m_dir.Path(), SysfsRoot() / "bus/usb/devices/usb2/2-0:1.0/driver");
  // A device with no vendor id, or with the two-digit vendor "88", is skipped.
  Add({"1-9", std::nullopt, "0001", "No vendor", std::nullopt, {}});
  Add({"1-8", "88", "0001", "Short vendor", std::nullopt, {}});
  Add({"1-7", "8866", "0007", "Seven", std::nullopt, {false}});
  Add({"1-10", "8866", "0010", "Ten", std::nullopt, {false}});
  // The command is accepted in any case. Entries are sorted by plain string order of their names,
  // so "1-10" comes before "1-7", because '1' sorts before '7', and "usb2" comes last.
  const ToolRun run = Run({"STATUS", "*"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "USB\\VID_8866&PID_0010\\1-10\n"
            "    Name: Ten\n"
            "    Device has a problem: 28.\n"
            "USB\\VID_8866&PID_0007\\1-7\n"
            "    Name: Seven\n"
            "    Device has a problem: 28.\n"
            "USB\\VID_1D6B&PID_0002\\0000:00:14.0\n"
            "    Name: xHCI Host Controller\n"
            "    Driver is running.\n"
            "3 matching device(s) found.\n");
}

TEST_F(DevconTest, PatternsMatchTheWholeIdLineWithoutRegardToCase) {
  Add(kBound);    // USB\VID_8866&PID_0001\SN1001
  Add(kUnbound);  // USB\VID_8866&PID_0002\SN2002
  // This device has 8866 as its product id, so that a pattern like *8866* matches it too.
  Add({"1-5", "1234", "8866", "Other vendor", "Q", {true}});  // USB\VID_1234&PID_8866\Q
  struct Case {
    std::vector<std::string> patterns;
    std::vector<std::string> idLines;
  };
  // A pattern must match the whole id line, so "VID_8866*" fails at the start and "*SN100" fails
  // at the end. '?' stands for one character, and several patterns match a line when any one of
  // them does.
  const Case cases[] = {
      {{"*VID_8866*"}, {"USB\\VID_8866&PID_0001\\SN1001", "USB\\VID_8866&PID_0002\\SN2002"}},
      {{"*vid_8866*"}, {"USB\\VID_8866&PID_0001\\SN1001", "USB\\VID_8866&PID_0002\\SN2002"}},
      {{"*8866*"}, {"USB\\VID_8866&PID_0001\\SN1001", "USB\\VID_8866&PID_0002\\SN2002", "USB\\VID_1234&PID_8866\\Q"}},
      {{"VID_8866*"}, {}},
      {{"usb\\vid_8866&pid_000?\\sn?00?"}, {"USB\\VID_8866&PID_0001\\SN1001", "USB\\VID_8866&PID_0002\\SN2002"}},
      {{"*PID_0002*", "*\\Q"}, {"USB\\VID_8866&PID_0002\\SN2002", "USB\\VID_1234&PID_8866\\Q"}},
      {{"*SN1001"}, {"USB\\VID_8866&PID_0001\\SN1001"}},
      {{"*SN100"}, {}},
      {{"*VID_9999*"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patterns.front());
    std::vector<std::string> arguments{"status"};
    arguments.insert(arguments.end(), c.patterns.begin(), c.patterns.end());
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> idLines;
    for (const std::string& line : OutputLines(run.output))
      if (line.rfind("USB\\", 0) == 0) idLines.push_back(line);
    EXPECT_EQ(idLines, c.idLines);
    if (c.idLines.empty()) {
      // With no match, the listing is that single line, with no count line.
      EXPECT_EQ(run.output, "No matching devices found.\n");
    }
  }
}

TEST_F(DevconTest, MissingDeviceFolderIsAnEmptyListing) {
  // Without any device folder, the tool still exits with 0 and reports no matches.
  const ToolRun run = Run({"status", "*VID_8866*"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "No matching devices found.\n");
}

TEST_F(DevconTest, AnythingButStatusWithPatternsIsAUsageError) {
  Add(kUnbound);
  // No arguments, "status" alone, "status" followed only by "--", another command, or a shortened
  // "statu" must each fail with a nonzero exit and write nothing.
  const std::vector<std::string> cases[] = {{}, {"status"}, {"status", "--"}, {"find", "*"}, {"statu", "*"}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.empty() ? std::string("(none)") : arguments.front());
    const ToolRun run = Run(arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
  }
}
