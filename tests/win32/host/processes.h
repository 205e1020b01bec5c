// Child processes of a test: started in a group of their own so that every
// process they start goes with them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace huevane::wine_test {

using Environment = std::map<std::string, std::string>;

class Child {
 public:
  // argv[0] is looked up in PATH; the environment is this process's with
  // `extra` laid over it. Output goes to `log` (appended), input from
  // /dev/null. Throws std::runtime_error when it cannot start.
  Child(const std::vector<std::string>& argv, const Environment& extra, const std::string& log,
        const std::string& folder = {});
  ~Child();  // ends the group if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status (128 + signal for a signal) once it has ended within
  // the time given; none if it still runs.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  // SIGTERM to the group, then SIGKILL if it lingers.
  void End();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a command to its end and gives its exit status.
int RunToEnd(const std::vector<std::string>& argv, const Environment& extra, const std::string& log,
             std::chrono::milliseconds timeout);

}  // namespace huevane::wine_test
