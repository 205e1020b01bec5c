// A child process that the test harness starts and always ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace huevane::xtest {

struct ChildOptions {
  // Extra environment entries ("NAME=value"); they replace inherited ones.
  // A bare "NAME" takes the inherited NAME away.
  std::vector<std::string> env;
  // When not -1, stays open in the child under the same number.
  int keepFd = -1;
  // Where the child's standard error goes; /dev/null when empty.
  std::string stderrPath;
  // The child leads a process group of its own, and Stop ends the whole
  // group: whatever it started (a message box's helper) dies with it.
  bool ownProcessGroup = false;
};

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH). Its output goes to /dev/null unless
  // options say otherwise, and it is killed if the test process dies first.
  // Throws std::runtime_error.
  ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options);
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               int keepFd = -1);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Stops the child (and its group) if it still runs.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool Running();
  // Waits up to timeout for the child to end by itself. Its exit status, or
  // 128 + the signal that ended it; nullopt while it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // How it ended, once it has (by itself or through Stop).
  std::optional<int> exitStatus() const { return exitStatus_; }
  // SIGTERM, then SIGKILL if it has not ended within grace; reaps it.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

 private:
  void Reaped(int status);

  pid_t pid_ = -1;
  pid_t group_ = -1;  // the group to sweep at Stop, when the child leads one
  std::optional<int> exitStatus_;
};

}  // namespace huevane::xtest
