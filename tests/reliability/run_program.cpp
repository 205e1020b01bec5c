/*
 * Starts a child in a process group of its own, keeps its output in temporary files and reports
 * how it ended. The constructor forks and execs; Finish polls Ended until the child is over or the
 * deadline passes. Either way Reap kills the group and collects status, time and peak memory in
 * end_, and only then is the output read. A child that was never reaped is killed by the
 * destructor.
 */
#include "tests/reliability/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace huevane::reliability {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::string_view NameOf(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

std::vector<std::string> Environment(const ProgramOptions& options) {
  std::vector<std::string> out = options.set;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view name = NameOf(*e);
    const auto same = [&](std::string_view other) { return NameOf(other) == name; };
    // Inherited entries give way to set ones of the same name, which would otherwise appear twice;
    // a name in both lists stays set, since unset only filters what is inherited.
    if (std::none_of(options.set.begin(), options.set.end(), same) &&
        std::none_of(options.unset.begin(), options.unset.end(), same)) {
      out.emplace_back(*e);
    }
  }
  return out;
}

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// exec; the closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// An unnamed file for the child's output: a pipe could fill up while the test
// is busy driving the program.
int CaptureFile() {
  char name[] = "/tmp/huevane-output-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) Fail("mkstemp");
  // The name goes at once; the file itself lives until the last descriptor to it is closed.
  unlink(name);
  return fd;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  off_t at = 0;
  for (;;) {
    // pread leaves the file offset alone, which the child shares through its duplicated
    // descriptors; moving it would shift where the child writes next.
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

}  // namespace

std::string Describe(const ProgramEnd& end) {
  // Tested first because a child killed at the deadline also carries a signal.
  if (end.timedOut) return "killed at the deadline";
  if (end.exited) return "exit " + std::to_string(end.status);
  if (end.signal != 0)
    return "signal " + std::to_string(end.signal) + " (" + strsignal(end.signal) + ")";
  return "still running";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

RunningProgram::RunningProgram(const ProgramOptions& options) {
  if (options.argv.empty()) throw std::runtime_error("RunningProgram: no program");
  // Built before fork: between fork and exec only async-signal-safe calls.
  std::vector<std::string> args = options.argv;
  std::vector<std::string> environment = Environment(options);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(environment);
  const std::string dir = options.workingDir.string();
  outFd_ = CaptureFile();
  errFd_ = CaptureFile();
  const pid_t parent = getpid();
  started_ = std::chrono::steady_clock::now();

  pid_ = fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before the prctl call, its death sends no signal any more; a changed
    // parent id shows that.
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    dup2(outFd_, STDOUT_FILENO);
    dup2(errFd_, STDERR_FILENO);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    execvpe(argp[0], argp.data(), envp.data());
    // Reached only when exec failed; _exit keeps the forked copy from running the parent's exit
    // handlers.
    _exit(127);
  }
  // Also from this side, so that a kill of the group cannot miss a child
  // that has not run yet.
  setpgid(pid_, pid_);
}

RunningProgram::~RunningProgram() {
  if (!reaped_ && pid_ > 0) {
    kill(-pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (outFd_ >= 0) close(outFd_);
  if (errFd_ >= 0) close(errFd_);
}

// The group is killed while the ended leader is still a zombie, so that its
// id cannot have been reused by then.
void RunningProgram::Reap() {
  kill(-pid_, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid_, &status, 0, &usage);
  reaped_ = true;
  end_.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started_);
  end_.maxRssKiB = usage.ru_maxrss;
  if (WIFEXITED(status)) {
    end_.exited = true;
    end_.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end_.signal = WTERMSIG(status);
  }
}

bool RunningProgram::Ended() {
  if (reaped_) return true;
  siginfo_t info{};
  // WNOWAIT leaves an ended child as the zombie that Reap relies on; with WNOHANG a child still
  // running leaves si_pid at 0.
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
      info.si_pid == pid_) {
    Reap();
  }
  return reaped_;
}

ProgramEnd RunningProgram::Finish(std::chrono::milliseconds deadline) {
  while (!Ended()) {
    // Counted from the start of the program, not from this call: a 10 s deadline passed 8 s into
    // the run leaves about 2 s.
    if (std::chrono::steady_clock::now() - started_ >= deadline) {
      Reap();
      end_.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  end_.out = ReadAll(outFd_);
  end_.err = ReadAll(errFd_);
  return end_;
}

ProgramEnd RunProgram(const ProgramOptions& options, std::chrono::milliseconds deadline) {
  RunningProgram program(options);
  return program.Finish(deadline);
}

}  // namespace huevane::reliability
