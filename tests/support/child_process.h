// A child process that the test harness starts and always ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace huevane::xtest {

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH) with the given extra environment
  // entries ("NAME=value"). keepFd, when not -1, stays open in the child under
  // the same number. The child's output goes to /dev/null, and it is killed if
  // the test process dies first. Throws std::runtime_error.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               int keepFd = -1);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Stops the child if it still runs.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool Running();
  // SIGTERM, then SIGKILL if it has not ended within grace; reaps it.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

 private:
  pid_t pid_ = -1;
};

}  // namespace huevane::xtest
