// Starts the real Lumvia program with a temporary data folder and checks what it leaves behind.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/app_paths.h"
#include "platform/base/utf16le.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

std::string LumviaProgram() { return (platform::ExeFolder() / "lumvia").string(); }

std::wstring RunLogText(const std::filesystem::path& dataHome) {
  return platform::DecodeUtf16Le(ReadBytes(dataHome / "Lumvia" / "runlog.log"));
}

size_t Count(const std::wstring& text, const std::wstring& what) {
  size_t n = 0;
  for (size_t pos = 0; (pos = text.find(what, pos)) != std::wstring::npos; pos += what.size()) ++n;
  return n;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

}  // namespace

TEST(AppProcess, StartsAndEndsCleanlyOnSigterm) {
  TempDir home;
  ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + home.Path().string()});
  ASSERT_TRUE(lumvia.Started());
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s))
      << "the program did not log its start";
  EXPECT_TRUE(std::filesystem::is_directory(home / "Lumvia" / "Record"));
  EXPECT_TRUE(lumvia.Running());

  lumvia.Signal(SIGTERM);
  EXPECT_EQ(lumvia.Wait(20s), 0);
  const std::wstring log = RunLogText(home.Path());
  EXPECT_EQ(Count(log, L"Lumvia V2.0.6 started.\r\n"), 1u);
  EXPECT_EQ(Count(log, L"Lumvia exited.\r\n"), 1u);
  EXPECT_EQ(log.rfind(L"[", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(home / "Lumvia" / "workspace.ini"));  // wiped at exit
}

TEST(AppProcess, ASecondInstanceIsRefused) {
  TempDir home;
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + home.Path().string()};
  ChildProcess first(LumviaProgram(), {}, env);
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));

  // The second instance shows its warning and waits; it never starts a main window.
  ChildProcess second(LumviaProgram(), {"--ignored-argument"}, env);
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(second.Running());
  EXPECT_TRUE(first.Running());
  second.Signal(SIGTERM);
  const auto secondExit = second.Wait(20s);
  ASSERT_TRUE(secondExit);
  EXPECT_NE(*secondExit, 0);
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(Count(RunLogText(home.Path()), L"started."), 1u);

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(20s), 0);
}
