#pragma once

// Runs a piece of a test as an ordinary user, for checks that permissions decide: root, whom
// permissions do not stop, runs it in a child process that has dropped to the user nobody.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

struct OrdinaryUserRun {
  std::string skipped;  // why the piece could not run as an ordinary user; empty when it ran
  std::string failure;  // what the piece found wrong; empty when nothing
};

// Runs `body` in a child process as an ordinary user with `folder` (and what it holds) made the
// user's own. `body` returns what went wrong, empty when nothing did; it must not use the test
// framework's assertions, which would be counted in the child only.
inline OrdinaryUserRun RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNoGroup = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (::lchown(it->path().c_str(), kNobody, kNoGroup) != 0) return {"cannot give the test's files to nobody", {}};
    if (::chown(folder.c_str(), kNobody, kNoGroup) != 0) return {"cannot give the test's folder to nobody", {}};
  }
  int channel[2];
  if (::pipe(channel) != 0) return {"no pipe to the child", {}};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return {"no child process", {}};
  }
  if (child == 0) {
    ::close(channel[0]);
    // First byte: 'S' skipped, 'R' ran; the text follows.
    std::string report;
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
      report = "Sroot cannot become nobody here";
    else
      report = "R" + body();
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(channel[1], report.data() + done, report.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    report.append(buffer, static_cast<size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (report.empty()) return {{}, "the child ended without a report (status " + std::to_string(status) + ")"};
  if (report[0] == 'S') return {report.substr(1), {}};
  return {{}, report.substr(1)};
}
