/*
 * Tests ChildProcess, which starts a program given by path with a list of arguments and sends its
 * output to a file it must create new. Each test calls Start and then either waits with
 * WaitForExit, polls, kills the child, or destroys the object. The tests check four things: that
 * arguments reach the program literally and no shell is involved; that the output file is created
 * with owner-only permissions and never over an existing file or link; that each reason a start
 * can fail maps to its own StartError; and that exit codes, signals and Kill are reported per
 * child.
 */
#include "kivra/child_process.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

#include "kivra_test_support.h"

TEST(ChildProcess, PassesTheArgumentsAsTheyStandWithoutAShell) {
  TempDir dir;
  ChildProcess child;
  const auto output = dir / "out.txt";
  // Globs, $( ), a semicolon and an arrow would each mean something to a shell; here each one must
  // reach echo as a separate, unchanged argument.
  ASSERT_EQ(child.Start("/bin/echo", {"status", "*VID_8866*", "$(touch hacked)", ";", "touch", "hacked2", "-->x"}, output),
            ChildProcess::StartError::None);
  const auto exit = WaitForExit(child);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->how, ChildProcess::Exit::How::Exited);
  EXPECT_EQ(exit->value, 0);
  EXPECT_EQ(ReadBytes(output), "status *VID_8866* $(touch hacked) ; touch hacked2 -->x\n");
  // A shell would have created these files; they must not exist.
  EXPECT_FALSE(std::filesystem::exists("hacked"));
  EXPECT_FALSE(std::filesystem::exists(dir / "hacked2"));
}

TEST(ChildProcess, CreatesTheOutputFileForTheUserOnly) {
  TempDir dir;
  ChildProcess child;
  const auto output = dir / "devlist.txt";
  // With the umask cleared, the 0600 mode can only come from the mode Start itself requests; the
  // old mask is restored straight after.
  const mode_t oldMask = ::umask(0);
  const auto error = child.Start("/bin/true", {}, output);
  ::umask(oldMask);
  ASSERT_EQ(error, ChildProcess::StartError::None);
  ASSERT_TRUE(WaitForExit(child));
  struct stat info {};
  ASSERT_EQ(::stat(output.c_str(), &info), 0);
  // Only the permission bits are compared: 0600 means read and write for the owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ChildProcess, NeverOpensAnOutputThatAlreadyExists) {
  TempDir dir;
  WriteBytes(dir / "target.txt", "kept\n");
  WriteBytes(dir / "file.txt", "an old listing\n");
  // Both a link to an existing file and a link to nothing must be refused; the last check shows
  // that no file was created through the dangling link.
  std::filesystem::create_symlink(dir / "target.txt", dir / "link.txt");
  std::filesystem::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
  for (const char* name : {"file.txt", "link.txt", "dangling.txt"}) {
    SCOPED_TRACE(name);
    ChildProcess child;
    EXPECT_EQ(child.Start("/bin/echo", {"planted"}, dir / name), ChildProcess::StartError::OutputNotCreated);
    // A refused start leaves no running child behind.
    EXPECT_FALSE(child.IsRunning());
  }
  EXPECT_EQ(ReadBytes(dir / "target.txt"), "kept\n");
  EXPECT_EQ(ReadBytes(dir / "file.txt"), "an old listing\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.txt"));
}

TEST(ChildProcess, ReportsWhyAProgramDidNotStart) {
  TempDir dir;
  WriteBytes(dir / "not_executable", "#!/bin/sh\nexit 0\n");
  struct Case {
    std::filesystem::path program;
    std::filesystem::path output;
    ChildProcess::StartError expected;
  };
  const Case cases[] = {
      {dir / "missing", dir / "out.txt", ChildProcess::StartError::NotFound},
      {dir / "no_folder" / "devcon", dir / "out.txt", ChildProcess::StartError::NotFound},
      {dir / "not_executable", dir / "out.txt", ChildProcess::StartError::NotExecutable},
      {"true", dir / "out.txt", ChildProcess::StartError::Failed},  // never looked up in PATH
      {"/bin/true", dir / "no_folder" / "out.txt", ChildProcess::StartError::OutputNotCreated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.string());
    ChildProcess child;
    std::filesystem::remove(c.output);  // an output must be a new file
    EXPECT_EQ(child.Start(c.program, {}, c.output), c.expected);
    EXPECT_FALSE(child.IsRunning());
  }
}

TEST(ChildProcess, ReportsExitStatusAndSignal) {
  TempDir dir;
  WriteScript(dir / "exit3", "exit 3");
  WriteScript(dir / "killed", "kill -TERM $$");
  WriteScript(dir / "reads", "cat; exit 0");  // stdin is /dev/null, so this ends at once
  struct Case {
    const char* script;
    ChildProcess::Exit::How how;
    int value;
  };
  const Case cases[] = {{"exit3", ChildProcess::Exit::How::Exited, 3},
                        {"killed", ChildProcess::Exit::How::Signalled, SIGTERM},
                        {"reads", ChildProcess::Exit::How::Exited, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ChildProcess child;
    std::filesystem::remove(dir / "out.txt");
    ASSERT_EQ(child.Start(dir / c.script, {}, dir / "out.txt"), ChildProcess::StartError::None);
    const auto exit = WaitForExit(child);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->how, c.how);
    EXPECT_EQ(exit->value, c.value);
    EXPECT_FALSE(child.IsRunning());
  }
}

TEST(ChildProcess, KillEndsOnlyThatChild) {
  TempDir dir;
  // exec replaces the shell with sleep, so the pid held is that of the sleeping process itself.
  WriteScript(dir / "sleeper", "exec sleep 60");
  ChildProcess first;
  ChildProcess second;
  ASSERT_EQ(first.Start(dir / "sleeper", {}, dir / "1.txt"), ChildProcess::StartError::None);
  ASSERT_EQ(second.Start(dir / "sleeper", {}, dir / "2.txt"), ChildProcess::StartError::None);
  const pid_t firstPid = first.Pid();
  const pid_t secondPid = second.Pid();
  first.Kill();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(ProcessExists(firstPid));
  EXPECT_TRUE(ProcessExists(secondPid));
  // Poll reports no exit for the second child, which is still running.
  EXPECT_FALSE(second.Poll());
  // A child still running when its object goes is ended with it.
  auto scoped = std::make_unique<ChildProcess>();
  ASSERT_EQ(scoped->Start(dir / "sleeper", {}, dir / "3.txt"), ChildProcess::StartError::None);
  const pid_t scopedPid = scoped->Pid();
  ASSERT_TRUE(ProcessExists(scopedPid));
  // Destroying the object ends the child that is still running.
  scoped.reset();
  EXPECT_FALSE(ProcessExists(scopedPid));
  second.Kill();
  EXPECT_FALSE(ProcessExists(secondPid));
}
