#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "tests/support/poll.h"

extern char** environ;

namespace huevane::xtest {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, int keepFd)
    : ChildProcess(argv, ChildOptions{env, keepFd, {}, false}) {}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options) {
  const std::vector<std::string>& env = options.env;
  const int keepFd = options.keepFd;
  if (argv.empty()) throw std::runtime_error("ChildProcess: no program");
  // Everything the child needs is built before fork: between fork and exec
  // only async-signal-safe calls are allowed.
  std::vector<std::string> args = argv;
  // The given entries replace the inherited ones of the same name; a bare
  // name only removes them.
  std::vector<std::string> environment;
  for (const std::string& given : env) {
    if (given.find('=') != std::string::npos) environment.push_back(given);
  }
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const auto name = entry.substr(0, entry.find('=') + 1);
    const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& given) {
      return given.compare(0, name.size(), name) == 0 || given + "=" == name;
    });
    if (!replaced) environment.emplace_back(entry);
  }
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(environment);
  const pid_t parent = getpid();
  const char* errorPath = options.stderrPath.empty() ? "/dev/null" : options.stderrPath.c_str();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) {
    // A test that crashes or is killed must not leave servers behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (options.ownProcessGroup) setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      if (null > STDERR_FILENO) close(null);
    }
    const int errors = open(errorPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors >= 0) {
      dup2(errors, STDERR_FILENO);
      if (errors > STDERR_FILENO) close(errors);
    }
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execvpe(argp[0], argp.data(), envp.data());
    _exit(127);
  }
  if (options.ownProcessGroup) {
    // Also here, so that the group exists before anything may signal it.
    setpgid(pid_, pid_);
    group_ = pid_;
  }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), group_(other.group_), exitStatus_(other.exitStatus_) {
  other.pid_ = -1;
  other.group_ = -1;
}

ChildProcess::~ChildProcess() {
  Stop();
}

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    Reaped(status);
    return false;
  }
  if (r < 0 && errno == ECHILD) {
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::Reaped(int status) {
  pid_ = -1;
  if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) exitStatus_ = 128 + WTERMSIG(status);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([this] { return !Running(); }, timeout, std::chrono::milliseconds(2));
  return Running() ? std::nullopt : exitStatus_;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
  const pid_t target = group_ > 0 ? -group_ : pid_;
  if (Running()) {
    kill(target, SIGTERM);
    if (!WaitUntil([this] { return !Running(); }, grace)) {
      kill(target, SIGKILL);
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_) Reaped(status);
      pid_ = -1;
    }
  }
  // The leader may have ended by itself and left members behind.
  if (group_ > 0) {
    kill(-group_, SIGKILL);
    group_ = -1;
  }
}

}  // namespace huevane::xtest
