#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// One child process started by absolute path with an argument vector (never through a shell or
// a PATH lookup), its standard output going to a file, its standard input from /dev/null.
// The owner polls it for its end; a child still running when the object goes is ended.
// Used from one thread.
class ChildProcess {
 public:
  enum class StartError { None, NotFound, NotExecutable, OutputNotCreated, Failed };

  struct Exit {
    enum class How { Exited, Signalled, Lost };
    How how = How::Lost;
    int value = 0;  // the exit status, or the signal that ended it
  };

  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Creates `outputFile`, which must not exist yet (not even as a link), with mode 0600, and
  // starts `program`, an absolute path, with `arguments` after its own path and the environment
  // of this process.
  [[nodiscard]] StartError Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& outputFile);

  bool IsRunning() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }

  // The child's end once it has ended (it is then reaped); nothing while it runs.
  std::optional<Exit> Poll();

  // Ends the child (this process only, not its group) and reaps it.
  void Kill();

 private:
  pid_t m_pid = -1;
};
