// The kivra program run end to end, as a user starts it, on this test's display.

#include <gtest/gtest.h>

#include "tests/gui/support/gui_test.h"
#include "tests/kivra/kivra_test_support.h"

namespace {

class KivraProgramTest : public testing::Test {
 protected:
  KivraProgramTest() {
    AddFakeUsbDevice(m_dir / "sys", {"1-1", "8866", "0001", "Spectrometer A", "SN1001", {true}});
    AddFakeUsbDevice(m_dir / "sys", {"1-2", "8866", "0a2b", "Spectrometer B", "SN2002", {false}});
  }

  // Starts the program with the test's configuration folder and fake sysfs tree; its exit code.
  int RunProgram(const std::filesystem::path& program) {
    ScopedEnv config("XDG_CONFIG_HOME", ConfigFolder().string());
    ScopedEnv sysfs("DEVCON_SYSFS_ROOT", (m_dir / "sys").string());
    ChildProcess child;
    EXPECT_EQ(child.Start(program, {}, m_dir / "kivra_output.txt"), ChildProcess::StartError::None);
    const auto exit = WaitForExit(child, std::chrono::seconds(30));
    if (!exit) {
      ADD_FAILURE() << "kivra did not end by itself";
      return -1;
    }
    EXPECT_EQ(exit->how, ChildProcess::Exit::How::Exited);
    return exit->value;
  }

  std::filesystem::path ConfigFolder() const { return m_dir / "config"; }
  std::filesystem::path ResultFile() const { return ConfigFolder() / "device.ini"; }

  TempDir m_dir;
};

}  // namespace

TEST_F(KivraProgramTest, EndsByItselfAndRecordsTheDeviceWithoutDriver) {
  EXPECT_EQ(RunProgram(KIVRA_TEST_PROGRAM), 0);
  EXPECT_EQ(ReadBytes(ResultFile()), "[Device]\r\nName= Spectrometer B\r\nPID=0X0A2B\r\nVID=0X8866\r\n");
  EXPECT_NE(ReadBytes(ConfigFolder() / "devlist.txt").find("USB\\VID_8866&PID_0A2B\\SN2002"), std::string::npos);
}

TEST_F(KivraProgramTest, WithoutItsToolItFailsAndWritesNothing) {
  // A copy of the program in a folder without the tool.
  const auto alone = m_dir / "alone";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(KIVRA_TEST_PROGRAM, alone / "kivra");
  std::filesystem::create_directories(ConfigFolder());
  WriteBytes(ResultFile(), "[Device]\r\nName=Old\r\n");
  EXPECT_EQ(RunProgram(alone / "kivra"), 1);
  EXPECT_FALSE(std::filesystem::exists(ResultFile()));
}
