/*
 * Starts a program with fork and exec and turns its end into a ProcessEnd. The constructor
 * prepares arguments, environment and descriptors, then forks; Running looks without blocking and
 * hands an ended child to Reap, which fills end_, and later calls answer from that. WaitForExit,
 * Finish and Stop poll Running, and the last two fall back on SIGKILL and a direct Reap. Captured
 * output lies in files whose descriptors the object holds, so it can be read before and after the
 * end.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "tests/support/poll.h"

extern char** environ;

namespace huevane::xtest {
namespace {

using namespace std::chrono_literals;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Without a '=' the whole entry is the name, so "A=1" from env and a bare "A" from unset compare
// alike.
std::string_view NameOf(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// The given entries, then the inherited ones neither replaced nor removed.
std::vector<std::string> Environment(const ChildOptions& options) {
  std::vector<std::string> out = options.env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view name = NameOf(*e);
    const auto same = [&](std::string_view other) { return NameOf(other) == name; };
    if (std::none_of(options.env.begin(), options.env.end(), same) &&
        std::none_of(options.unset.begin(), options.unset.end(), same)) {
      out.emplace_back(*e);
    }
  }
  return out;
}

// The pointers lead into the strings themselves, so the given vector must outlive the result and
// stay unchanged. The closing null is how exec finds the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// An unnamed file for captured output: a pipe could fill up while the test
// is busy driving the program, and a file can be read at any time.
int CaptureFile() {
  std::string name = (std::filesystem::temp_directory_path() / "huevane-output.XXXXXX").string();
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) Fail("mkostemp " + name);
  // The open descriptor keeps the file alive without a name, so nothing is left to delete, even
  // after a crash.
  unlink(name.c_str());
  return fd;
}

std::string ReadAll(int fd) {
  std::string text;
  if (fd < 0) return text;
  char buffer[4096];
  off_t at = 0;
  for (;;) {
    // The child writes through the same open file description, so a plain read would move the
    // offset it writes at. pread leaves that alone, and starting at 0 gives the whole text on each
    // call.
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::string Describe(const ProcessEnd& end) {
  // Comes first because a child killed at the deadline also has a signal recorded.
  if (end.timedOut) return "killed at the deadline";
  if (end.exited) return "exit " + std::to_string(end.status);
  if (end.signal != 0) {
    return "signal " + std::to_string(end.signal) + " (" + strsignal(end.signal) + ")";
  }
  return "ended, how is unknown";
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options)
    : endGroup_(options.endGroupWithChild) {
  if (argv.empty()) throw std::runtime_error("ChildProcess: no program");
  // Everything the child needs is built before fork: between fork and exec
  // only async-signal-safe calls are allowed.
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = Environment(options);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(environment);
  const std::string dir = options.workingDir.string();
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) Fail("open /dev/null");
  // The destructor does not run for a constructor that throws, so what is already open is closed
  // here.
  try {
    if (options.out == Sink::kCapture) outFd_ = CaptureFile();
    if (options.err == Sink::kCapture) errFd_ = CaptureFile();
  } catch (...) {
    close(null);
    Close(outFd_);
    throw;
  }
  const int outTo = outFd_ >= 0 ? outFd_ : null;
  const bool errWithOut = options.err == Sink::kIntoStdout;
  const int errTo = errFd_ >= 0 ? errFd_ : null;
  const int keepFd = options.keepFd;
  const pid_t parent = getpid();
  started_ = std::chrono::steady_clock::now();

  pid_ = fork();
  if (pid_ < 0) {
    close(null);
    Close(outFd_);
    Close(errFd_);
    Fail("fork");
  }
  if (pid_ == 0) {
    setpgid(0, 0);
    // A test that crashes or is killed must not leave processes behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // shows that.
    if (getppid() != parent) _exit(127);
    dup2(null, STDIN_FILENO);
    dup2(outTo, STDOUT_FILENO);
    // Standard output must already be in place here. Copying it shares one file offset, so the two
    // streams interleave instead of overwriting each other.
    dup2(errWithOut ? STDOUT_FILENO : errTo, STDERR_FILENO);
    // dup2 onto itself would keep close-on-exec.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) fcntl(fd, F_SETFD, 0);
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    // The search uses this process's PATH, not one given in envp.
    execvpe(argp[0], argp.data(), envp.data());
    // Reached only when exec failed. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  close(null);
  // Also from this side, so that a signal to the group cannot miss a child
  // that has not run yet.
  setpgid(pid_, pid_);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_),
      endGroup_(other.endGroup_),
      outFd_(other.outFd_),
      errFd_(other.errFd_),
      started_(other.started_),
      end_(std::move(other.end_)) {
  // Without a pid, Running is false, so the moved-from object's destructor signals nothing.
  other.pid_ = -1;
  other.outFd_ = -1;
  other.errFd_ = -1;
}

ChildProcess::~ChildProcess() {
  Stop();
  Close(outFd_);
  Close(errFd_);
}

// The group is killed while the ended leader is still a zombie, so that its
// id cannot have been reused by then.
void ChildProcess::Reap() {
  if (pid_ <= 0) return;
  if (endGroup_) kill(-pid_, SIGKILL);
  int status = 0;
  rusage usage{};
  ProcessEnd end;
  if (wait4(pid_, &status, 0, &usage) == pid_) {
    end.maxRssKiB = usage.ru_maxrss;
    if (WIFEXITED(status)) {
      end.exited = true;
      end.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      end.signal = WTERMSIG(status);
    }
  }
  // Counted up to the reaping, so a child that nobody polls seems to take longer.
  end.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started_);
  end_ = std::move(end);
}

bool ChildProcess::Running() {
  if (end_ || pid_ <= 0) return false;
  siginfo_t info{};
  // WNOWAIT leaves the zombie for Reap. With WNOHANG and nothing ended, si_pid stays 0, which is
  // why info starts zeroed.
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    // Not ours to wait for any more: someone else reaped it.
    end_ = ProcessEnd{};
    return false;
  }
  if (info.si_pid != pid_) return true;
  Reap();
  return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([this] { return !Running(); }, timeout, 2ms);
  // A child reaped elsewhere also gives nullopt, as its status is lost. Otherwise exit 3 gives 3
  // and SIGTERM (15) gives 143.
  if (Running() || !(end_->exited || end_->signal != 0)) return std::nullopt;
  return end_->exited ? end_->status : 128 + end_->signal;
}

ProcessEnd ChildProcess::Finish(std::chrono::milliseconds deadline) {
  // Time already spent counts: 80 ms after the start, a deadline of 100 ms leaves 20. Once it has
  // passed, 0 still allows one look.
  const auto left = deadline - std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - started_);
  if (!WaitUntil([this] { return !Running(); }, std::max(left, 0ms), 2ms)) {
    kill(-pid_, SIGKILL);
    Reap();
    end_->timedOut = true;
  }
  ProcessEnd end = end_.value_or(ProcessEnd{});
  end.out = Output();
  end.err = Errors();
  return end;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
  // A child that has already ended gets no signal, so helpers left running with endGroup_ off stay
  // untouched.
  if (!Running()) return;
  kill(-pid_, SIGTERM);
  if (!WaitUntil([this] { return !Running(); }, grace, 2ms)) {
    kill(-pid_, SIGKILL);
    Reap();
  }
}

std::string ChildProcess::Output() const {
  return ReadAll(outFd_);
}

std::string ChildProcess::Errors() const {
  return ReadAll(errFd_);
}

ProcessEnd RunToEnd(const std::vector<std::string>& argv, ChildOptions options,
                    std::chrono::milliseconds deadline) {
  options.out = Sink::kCapture;
  // A request to discard standard error is overridden too; only kIntoStdout is kept.
  if (options.err != Sink::kIntoStdout) options.err = Sink::kCapture;
  ChildProcess child(argv, options);
  return child.Finish(deadline);
}

}  // namespace huevane::xtest
