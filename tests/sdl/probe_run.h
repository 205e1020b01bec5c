// One run of huevane_box_probe as a child process, and its report.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace huevane::platform::sdl::testing {

class ProbeRun {
 public:
  // arguments follow the program's name; its standard error is the report.
  ProbeRun(const std::vector<std::string>& arguments, xtest::ChildOptions options = {});
  ProbeRun(const ProbeRun&) = delete;
  ProbeRun& operator=(const ProbeRun&) = delete;

  xtest::ChildProcess& process() { return *process_; }
  // Everything the probe wrote to standard error so far.
  std::string Report() const;
  // Waits for a report line that starts with prefix; its rest, if it came.
  std::optional<std::string> WaitForLine(const std::string& prefix,
                                         std::chrono::milliseconds timeout);
  // The exit status once it has ended by itself within timeout.
  std::optional<int> Exit(std::chrono::milliseconds timeout) {
    return process_->WaitForExit(timeout);
  }

 private:
  std::optional<xtest::ChildProcess> process_;
};

}  // namespace huevane::platform::sdl::testing
