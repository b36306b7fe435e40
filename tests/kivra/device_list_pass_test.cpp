/*
 * Tests RunDeviceListPass, one read of the listing file. Any old device.ini is removed first. A
 * missing listing gives NoListing, and any listing that exists, even an empty one, gives
 * ListingRead. A device found is written as a [Device] section of Name, PID and VID lines ended by
 * CRLF. When the old file cannot be removed or the new one cannot be fully written, the pass
 * reports ResultNotWritten, and a failed write leaves no file.
 */
#include "kivra/device_list_pass.h"

#include <gtest/gtest.h>

#include "kivra_test_support.h"
#include "platform/base/profile.h"

namespace {

class DeviceListPassTest : public testing::Test {
 protected:
  // The data folder is the temporary folder itself, so the listing and result lie directly in it.
  KivraFiles Files() const { return KivraFiles{m_dir / "bin", m_dir.Path()}; }
  void WriteListing(std::string_view bytes) const { WriteBytes(Files().ListingPath(), bytes); }
  // Its PID differs from every listing's, so a leftover key would show.
  void WriteOldResult() const { WriteBytes(Files().ResultPath(), "[Device]\r\nName=Old\r\nPID=0X9999\r\nVID=0X8866\r\n"); }
  bool ResultExists() const { return std::filesystem::exists(Files().ResultPath()); }

  TempDir m_dir;
};

constexpr std::string_view kUnboundListing =
    "USB\\VID_8866&PID_0A1B\\SN1\r\n    Name: Spectro X\r\n    Device has a problem: 28.\r\n1 matching device(s) found.\r\n";

}  // namespace

TEST_F(DeviceListPassTest, WritesTheDeviceInOrderNamePidVid) {
  WriteOldResult();
  WriteListing(kUnboundListing);
  const DeviceListPass pass = RunDeviceListPass(Files());
  EXPECT_EQ(pass.result, DeviceListPass::Result::ListingRead);
  ASSERT_TRUE(pass.device);
  // The old file is deleted first, so only the new keys are there, in this order.
  EXPECT_EQ(ReadBytes(Files().ResultPath()), "[Device]\r\nName= Spectro X\r\nPID=0X0A1B\r\nVID=0X8866\r\n");
  // Read back through the profile API, the blank after = is dropped.
  EXPECT_EQ(platform::GetPrivateProfileString(L"Device", L"Name", L"", 256, Files().ResultPath()), L"Spectro X");
}

TEST_F(DeviceListPassTest, ARunningDeviceLeavesNoResult) {
  WriteOldResult();
  WriteListing("USB\\VID_8866&PID_0001\\SN1\n    Name: A\n    Driver is running.\n");
  const DeviceListPass pass = RunDeviceListPass(Files());
  EXPECT_EQ(pass.result, DeviceListPass::Result::ListingRead);
  EXPECT_FALSE(pass.device);
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceListPassTest, AnEmptyListingIsRead) {
  WriteOldResult();
  WriteListing("");
  EXPECT_EQ(RunDeviceListPass(Files()).result, DeviceListPass::Result::ListingRead);
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceListPassTest, NoListingIsNotRead) {
  WriteOldResult();
  EXPECT_EQ(RunDeviceListPass(Files()).result, DeviceListPass::Result::NoListing);
  EXPECT_FALSE(ResultExists());
}

TEST_F(DeviceListPassTest, ReadsEveryLineEnd) {
  // LF, CRLF and CR CR LF must all give the same device.
  for (std::string_view end : {"\n", "\r\n", "\r\r\n"}) {
    SCOPED_TRACE(end.size());
    std::string listing;
    for (std::string_view line : {"USB\\VID_8866&PID_0002\\SN", "    Name: B", "    Device is disabled."})
      listing += std::string(line) + std::string(end);
    WriteListing(listing);
    const DeviceListPass pass = RunDeviceListPass(Files());
    ASSERT_TRUE(pass.device);
    EXPECT_EQ(pass.device->name, L" B");
    EXPECT_EQ(pass.device->pid, L"0X0002");
  }
}

TEST_F(DeviceListPassTest, AResultThatCannotBeDeletedOrWrittenIsReported) {
  WriteListing(kUnboundListing);
  // A folder in device.ini's place cannot be deleted as a file.
  std::filesystem::create_directories(Files().ResultPath() / "inside");
  EXPECT_EQ(RunDeviceListPass(Files()).result, DeviceListPass::Result::ResultNotWritten);
  std::filesystem::remove_all(Files().ResultPath());

  // A failing write leaves no partial device.ini behind.
  DeviceListPass pass;
  {
    // While the limit is in force, the result cannot be written in full.
    ScopedFileSizeLimit limit(8);
    pass = RunDeviceListPass(Files());
  }
  EXPECT_EQ(pass.result, DeviceListPass::Result::ResultNotWritten);
  EXPECT_FALSE(ResultExists());
}
