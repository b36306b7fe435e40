#include "kivra/child_process.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr mode_t kOutputMode = 0600;

ChildProcess::StartError ErrorOfSpawn(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ChildProcess::StartError::NotFound;
    case EACCES:
    case ENOEXEC:
    case EPERM: return ChildProcess::StartError::NotExecutable;
    default: return ChildProcess::StartError::Failed;
  }
}

// The spawn attributes and file actions, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    m_ready = posix_spawnattr_init(&m_attr) == 0;
    if (m_ready && posix_spawn_file_actions_init(&m_actions) != 0) {
      posix_spawnattr_destroy(&m_attr);
      m_ready = false;
    }
  }
  ~SpawnSetup() {
    if (!m_ready) return;
    posix_spawn_file_actions_destroy(&m_actions);
    posix_spawnattr_destroy(&m_attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The child starts with default signal handling and no blocked signals, whatever the
  // windowing toolkit set up in this process; its output goes to `outputFd`, its input comes
  // from /dev/null, and no other descriptor of this process is passed on.
  bool Prepare(int outputFd) {
    if (!m_ready) return false;
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    return posix_spawnattr_setsigdefault(&m_attr, &all) == 0 && posix_spawnattr_setsigmask(&m_attr, &none) == 0 &&
           posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0 &&
           posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_adddup2(&m_actions, outputFd, STDOUT_FILENO) == 0 &&
           posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1) == 0;
  }

  const posix_spawnattr_t* Attributes() const { return &m_attr; }
  const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

 private:
  bool m_ready = false;
  posix_spawnattr_t m_attr{};
  posix_spawn_file_actions_t m_actions{};
};

}  // namespace

ChildProcess::~ChildProcess() { Kill(); }

ChildProcess::StartError ChildProcess::Start(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments,
                                             const std::filesystem::path& outputFile) {
  if (IsRunning() || !program.is_absolute()) return StartError::Failed;

  // The output file must be new: a file or a link that stands at its path (planted after the
  // caller removed the old one) is never opened, followed or truncated.
  const int outputFd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOutputMode);
  if (outputFd < 0) return StartError::OutputNotCreated;

  std::vector<std::string> argumentCopies;
  argumentCopies.reserve(arguments.size() + 1);
  argumentCopies.push_back(program.string());
  argumentCopies.insert(argumentCopies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argumentCopies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  StartError result = StartError::Failed;
  SpawnSetup setup;
  if (setup.Prepare(outputFd)) {
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp: the program is taken by its path, with no PATH search.
    const int error = ::posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
    if (error == 0) {
      m_pid = pid;
      result = StartError::None;
    } else {
      result = ErrorOfSpawn(error);
    }
  }
  ::close(outputFd);
  return result;
}

std::optional<ChildProcess::Exit> ChildProcess::Poll() {
  if (!IsRunning()) return std::nullopt;
  int status = 0;
  pid_t ended = 0;
  do {
    ended = ::waitpid(m_pid, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return std::nullopt;
  m_pid = -1;
  if (ended < 0) return Exit{Exit::How::Lost, 0};
  if (WIFEXITED(status)) return Exit{Exit::How::Exited, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return Exit{Exit::How::Signalled, WTERMSIG(status)};
  return Exit{Exit::How::Lost, 0};
}

void ChildProcess::Kill() {
  if (!IsRunning()) return;
  ::kill(m_pid, SIGKILL);
  int status = 0;
  while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  m_pid = -1;
}
