/*
 * Checks DeviceDetection end to end. Start launches the listing tool, then Advance is called at
 * the times NextStepAt asks for until IsFinished, and Result, PassesRun, Device and ToolStatus are
 * read afterwards. Each test builds a fake sysfs tree of two devices and sets DEVCON_SYSFS_ROOT to
 * it. It then either links the built tool or writes a shell script in its place. Time limits and
 * the wait before listing passes are checked by moving the made-up clock to one millisecond short
 * of a step and then onto it, while the child process runs in real time.
 */
#include "kivra/device_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "kivra_test_support.h"
#include "platform/base/control_chars.h"
#include "platform/base/line_ends.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"

namespace {

using Clock = DeviceDetection::Clock;
using std::chrono::milliseconds;

// The time-out is far away unless a test is about it: the run is driven on a made-up clock that
// jumps from step to step, while the tool itself runs in real time.
DetectionTiming PatientTiming() {
  // Only the tool time-out changes. Every other field keeps its default, so the one-second wait
  // before each listing pass that the tests below measure still applies.
  DetectionTiming timing;
  timing.toolTimeout = std::chrono::hours(1);
  return timing;
}

// An old listing whose device has a problem status, so it would yield a device if it were read.
constexpr std::string_view kStaleListing =
    "USB\\VID_8866&PID_0BAD\\OLD\n    Name: Old device\n    Device has a problem: 28.\n";

class DeviceDetectionTest : public testing::Test {
 protected:
  // Only the program folder is made; the data folder is left for the run to create. Device 1-1 has
  // a driver bound on its one interface and 1-2 has none, so 1-2 is the device the tests expect to
  // be reported.
  DeviceDetectionTest() {
    std::filesystem::create_directories(m_files.programFolder);
    AddFakeUsbDevice(m_dir / "sys", {"1-1", "8866", "0001", "Spectrometer A", "SN1001", {true}});
    AddFakeUsbDevice(m_dir / "sys", {"1-2", "8866", "0a2b", "Spectrometer B", "SN2002", {false}});
  }

  // The tool is a link to the executable whose path KIVRA_TEST_DEVCON gives.
  void UseRealTool() { std::filesystem::create_symlink(KIVRA_TEST_DEVCON, m_files.ToolPath()); }
  void UseScriptTool(const std::string& body) { WriteScript(m_files.ToolPath(), body); }
  // Leaves a file of an earlier run in the data folder.
  void WriteOld(const std::filesystem::path& file, std::string_view bytes) const {
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, bytes);
    // Confirms the old file is really in place, so a later check that it is gone shows the run
    // removed it.
    ASSERT_EQ(ReadBytes(file), bytes);
  }
  bool ResultExists() const { return std::filesystem::exists(m_files.ResultPath()); }

  // Advances the run to its end: each step at its own time on the made-up clock.
  void Drive(DeviceDetection& run) {
    // The bound of 100000 steps keeps a run that never finishes from hanging the test; its
    // expectations then fail instead.
    for (int i = 0; !run.IsFinished() && i < 100000; ++i) {
      // The real sleep gives the child process time to run between steps of the made-up clock.
      std::this_thread::sleep_for(milliseconds(1));
      // The clock never goes back: a NextStepAt earlier than m_now leaves m_now where it is.
      m_now = std::max(m_now, run.NextStepAt());
      run.Advance(m_now);
    }
  }

  TempDir m_dir;
  // The tool lives in bin, and the listing and result in config.
  KivraFiles m_files{m_dir / "bin", m_dir / "config"};
  ScopedEnv m_sysfs{"DEVCON_SYSFS_ROOT", (m_dir / "sys").string()};
  // Starts at the real time but moves only when the test moves it.
  Clock::time_point m_now = Clock::now();
};

}  // namespace

TEST_F(DeviceDetectionTest, FindsTheDeviceWithoutADriver) {
  UseRealTool();
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  EXPECT_FALSE(run.IsFinished());
  Drive(run);
  EXPECT_EQ(run.Result(), KivraResult::Success);
  EXPECT_EQ(run.PassesRun(), 1);
  ASSERT_TRUE(run.Device());
  // The name keeps the blank after "Name:", and product id 0a2b comes back as 0X0A2B.
  EXPECT_EQ(*run.Device(), (DetectedDevice{L" Spectrometer B", L"0X0A2B", L"0X8866"}));
  // The result has CRLF line ends, in the order Name, PID, VID.
  EXPECT_EQ(ReadBytes(m_files.ResultPath()), "[Device]\r\nName= Spectrometer B\r\nPID=0X0A2B\r\nVID=0X8866\r\n");
  // Both fake devices match, so the listing counts two.
  EXPECT_NE(ReadBytes(m_files.ListingPath()).find("2 matching device(s) found."), std::string::npos);
}

TEST_F(DeviceDetectionTest, ReadsTheListingOnlyOneIntervalAfterTheToolEnded) {
  // The tool succeeds but lists no device.
  UseScriptTool("echo 'No matching devices found.'");
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  while (!run.IsFinished() && run.PassesRun() == 0) {
    std::this_thread::sleep_for(milliseconds(1));
    const auto before = run.NextStepAt();
    m_now = std::max(m_now, before);
    run.Advance(m_now);
    // A gap of exactly 1000 ms to the next step is taken as the sign that the tool has ended and
    // the first listing pass is scheduled.
    if (run.NextStepAt() - m_now == milliseconds(1000)) break;  // the tool has ended
  }
  ASSERT_FALSE(run.IsFinished());
  const auto toolEnded = m_now;
  // One millisecond early nothing is read; exactly at the interval the first pass runs.
  run.Advance(toolEnded + milliseconds(999));
  EXPECT_EQ(run.PassesRun(), 0);
  run.Advance(toolEnded + milliseconds(1000));
  EXPECT_EQ(run.PassesRun(), 1);
  EXPECT_EQ(run.Result(), KivraResult::Success);
  // A listing without a device still ends in Success, but no result file is written.
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceDetectionTest, AMissingToolEndsTheRunAtOnceWithoutResult) {
  // Both old files exist before Start, so the checks below see what the run did to them.
  WriteOld(m_files.ListingPath(), kStaleListing);
  WriteOld(m_files.ResultPath(), "[Device]\r\nName=Old\r\n");
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  // Start alone finishes the run without any Advance, and ToolMissing maps to exit code 1.
  EXPECT_TRUE(run.IsFinished());
  EXPECT_EQ(run.Result(), KivraResult::ToolMissing);
  EXPECT_EQ(ExitCodeOf(run.Result()), 1);
  EXPECT_EQ(run.PassesRun(), 0);
  EXPECT_FALSE(ResultExists());
  // The old listing is gone; what is left is the empty output of the tool that never ran.
  EXPECT_EQ(ReadBytes(m_files.ListingPath()), "");
}

TEST_F(DeviceDetectionTest, CreatesAMissingDataFolder) {
  UseRealTool();
  // The fixture never creates the data folder, so the run must make it before the listing can be
  // written there.
  ASSERT_FALSE(std::filesystem::exists(m_files.dataFolder));
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  Drive(run);
  EXPECT_EQ(run.Result(), KivraResult::Success);
  EXPECT_TRUE(ResultExists());
}

TEST_F(DeviceDetectionTest, AFailedToolIsReportedAndItsListingNotRead) {
  struct Case {
    const char* script;
    KivraResult result;
    int status;
  };
  // Each tool writes a listing with a free device before it fails.
  const std::string listing = "printf '" + std::string("USB\\\\VID_8866&PID_0001\\\\S\\n    Name: A\\n    Device is disabled.\\n") + "'; ";
  // A non-zero exit gives ToolFailed with the exit status in ToolStatus, and a kill gives
  // ToolKilled with the signal number. All three map to exit code 2.
  const Case cases[] = {
      {"exit 1", KivraResult::ToolFailed, 1},
      {"exit 42", KivraResult::ToolFailed, 42},
      {"kill -KILL $$", KivraResult::ToolKilled, SIGKILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case starts from a newly written script.
    std::filesystem::remove(m_files.ToolPath());
    UseScriptTool(listing + c.script);
    WriteOld(m_files.ResultPath(), "[Device]\r\nName=Old\r\n");
    DeviceDetection run(m_files, PatientTiming());
    run.Start(m_now);
    Drive(run);
    EXPECT_EQ(run.Result(), c.result);
    EXPECT_EQ(run.ToolStatus(), c.status);
    EXPECT_EQ(ExitCodeOf(run.Result()), 2);
    EXPECT_EQ(run.PassesRun(), 0);
    EXPECT_FALSE(ResultExists());
    // The listing was written before the failure, so no pass runs because of the tool's status,
    // not because the listing is missing.
    EXPECT_NE(ReadBytes(m_files.ListingPath()).find("Name: A"), std::string::npos);
  }
}

TEST_F(DeviceDetectionTest, AToolThatHangsIsStoppedAfterTheTimeOut) {
  // exec replaces the shell with sleep, so the id written is that of the process the run must
  // stop.
  UseScriptTool("echo $$ > \"" + (m_dir / "tool.pid").string() + "\"; exec sleep 60");
  DeviceDetection run(m_files);  // the real ten-second time-out, on the made-up clock
  run.Start(m_now);
  // Wait (in real time) until the tool has really started and written its process id.
  const auto pidFile = m_dir / "tool.pid";
  // Waits up to about ten seconds of real time, in 2 ms steps.
  for (int i = 0; i < 5000 && ReadBytes(pidFile).empty(); ++i) std::this_thread::sleep_for(milliseconds(2));
  const pid_t pid = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
  ASSERT_TRUE(ProcessExists(pid));

  // The time-out counts from the time given to Start: at 9999 ms the tool still runs, and at 10000
  // ms it is stopped.
  run.Advance(m_now + milliseconds(9999));
  EXPECT_FALSE(run.IsFinished());
  run.Advance(m_now + milliseconds(10000));
  EXPECT_TRUE(run.IsFinished());
  EXPECT_EQ(run.Result(), KivraResult::ToolTimedOut);
  EXPECT_EQ(ExitCodeOf(run.Result()), 2);
  // The process no longer exists, so the run has both killed and reaped it.
  EXPECT_FALSE(ProcessExists(pid));
}

TEST_F(DeviceDetectionTest, AListingThatVanishesIsPolledFiveTimesOneSecondApart) {
  // The tool deletes the listing and exits normally, so every pass finds no listing.
  UseScriptTool("rm -f \"" + m_files.ListingPath().string() + "\"");
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  // Steps until the first pass is scheduled one second ahead.
  while (!run.IsFinished() && run.NextStepAt() - m_now != milliseconds(1000)) {
    std::this_thread::sleep_for(milliseconds(1));
    m_now = std::max(m_now, run.NextStepAt());
    run.Advance(m_now);
  }
  for (int pass = 1; pass <= 5; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_FALSE(run.IsFinished());
    EXPECT_EQ(run.NextStepAt(), m_now + milliseconds(1000));
    m_now = run.NextStepAt();
    run.Advance(m_now);
    // Each pass that finds no listing still counts, and the next one is scheduled one second
    // later.
    EXPECT_EQ(run.PassesRun(), pass);
  }
  // After the fifth pass without a listing the run ends with NoListing, exit code 3.
  EXPECT_TRUE(run.IsFinished());
  EXPECT_EQ(run.Result(), KivraResult::NoListing);
  EXPECT_EQ(ExitCodeOf(run.Result()), 3);
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceDetectionTest, AbortStopsTheToolAndLeavesNoResult) {
  UseScriptTool("echo $$ > \"" + (m_dir / "tool.pid").string() + "\"; exec sleep 60");
  WriteOld(m_files.ResultPath(), "[Device]\r\nName=Old\r\n");
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  const auto pidFile = m_dir / "tool.pid";
  for (int i = 0; i < 5000 && ReadBytes(pidFile).empty(); ++i) std::this_thread::sleep_for(milliseconds(2));
  const pid_t pid = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
  // Abort takes no time point and ends the run at once: the tool process is stopped and the old
  // result removed.
  run.Abort();
  EXPECT_EQ(run.Result(), KivraResult::Cancelled);
  EXPECT_EQ(ExitCodeOf(run.Result()), 5);
  EXPECT_FALSE(ProcessExists(pid));
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceDetectionTest, AListingPathThatCannotBeCreatedAnewFailsTheRun) {
  UseRealTool();
  // A folder that is not empty cannot be removed, so the listing cannot be created in its place.
  WriteOld(m_files.ListingPath() / "inside.txt", "x");
  DeviceDetection run(m_files, PatientTiming());
  run.Start(m_now);
  // Start fails at once with ListingNotCreated and leaves the folder's contents alone.
  EXPECT_TRUE(run.IsFinished());
  EXPECT_EQ(run.Result(), KivraResult::ListingNotCreated);
  EXPECT_EQ(ReadBytes(m_files.ListingPath() / "inside.txt"), "x");
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceDetectionTest, HostileDeviceTextsNeverAddAKeyOrASection) {
  UseRealTool();
  // Texts with line ends, section headers and key=value pairs, a 4096-character run, invalid UTF-8
  // with Unicode line and paragraph separators, and a copy of a listing entry.
  const std::string hostile[] = {
      "A\n[Evil]\nPID=0X0000\nVID=0X0000",
      "Name=Other\r\nKey=Value",
      "[Device]",
      "B=C",
      std::string(4096, 'n'),
      "bad \xff\xfe\xc3 UTF-8\xe2\x80\xa8[Line]\xe2\x80\xa9Key=1",
      "    Name: Fake\n    Device has a problem: 28.",
  };
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text.substr(0, 40));
    // The tree is rebuilt so that the one hostile device is the only one found.
    std::filesystem::remove_all(m_dir / "sys");
    // Both the product and the serial carry the text, and no interface has a driver, so the device
    // is always reported.
    AddFakeUsbDevice(m_dir / "sys", {"1-1", "8866", "0001", text, text, {false}});
    DeviceDetection run(m_files, PatientTiming());
    run.Start(m_now);
    Drive(run);
    ASSERT_EQ(run.Result(), KivraResult::Success);
    const std::vector<std::wstring> lines = platform::SplitLines(platform::FromUtf8(ReadBytes(m_files.ResultPath())));
    // Exactly four lines are expected: the header, Name, and the fixed PID and VID, whatever the
    // text held.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], L"[Device]");
    EXPECT_TRUE(lines[1].starts_with(L"Name="));
    EXPECT_EQ(lines[2], L"PID=0X0001");
    EXPECT_EQ(lines[3], L"VID=0X8866");
    // Stripping control characters changes nothing, so none are left in the name.
    EXPECT_EQ(platform::StripControlChars(lines[1], platform::ControlChars::Remove), lines[1]);
    // Read through the profile API, the section still gives the device's own PID, so no injected
    // key replaced it.
    EXPECT_EQ(platform::GetPrivateProfileString(L"Device", L"PID", L"", 256, m_files.ResultPath()), L"0X0001");
  }
}

TEST(KivraResult, ExitCodes) {
  // Tool problems share code 2, listing problems 3, the result file 4 and cancellation 5.
  const std::pair<KivraResult, int> cases[] = {
      {KivraResult::Success, 0},          {KivraResult::ToolMissing, 1},      {KivraResult::ToolNotStarted, 2},
      {KivraResult::ToolFailed, 2},       {KivraResult::ToolKilled, 2},       {KivraResult::ToolTimedOut, 2},
      {KivraResult::ListingNotCreated, 3}, {KivraResult::NoListing, 3},       {KivraResult::ResultNotWritten, 4},
      {KivraResult::Cancelled, 5},
  };
  // The failure message shows the enumerator's number.
  for (const auto& [result, code] : cases) EXPECT_EQ(ExitCodeOf(result), code) << static_cast<int>(result);
}
