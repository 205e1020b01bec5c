/*
 * Starts the probe with its standard error captured, and searches that growing text for report
 * lines by polling.
 */
#include "tests/sdl/probe_run.h"

#include <sstream>

#include "tests/support/poll.h"

namespace huevane::platform::sdl::testing {

ProbeRun::ProbeRun(const std::vector<std::string>& arguments, xtest::ChildOptions options) {
  std::vector<std::string> argv{HUEVANE_BOX_PROBE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Replaces whatever sink the caller chose, because Report reads the captured text.
  options.err = xtest::Sink::kCapture;
  process_.emplace(argv, options);
}

std::string ProbeRun::Report() const {
  return process_->Errors();
}

std::optional<std::string> ProbeRun::WaitForLine(const std::string& prefix,
                                                 std::chrono::milliseconds timeout) {
  std::optional<std::string> found;
  xtest::WaitUntil(
      [&] {
        // Each poll reads the report from its start, so a line written before the call is found
        // too, and the first match wins.
        std::istringstream lines(Report());
        for (std::string line; std::getline(lines, line);) {
          if (line.rfind(prefix, 0) == 0) {
            found = line.substr(prefix.size());
            return true;
          }
        }
        return false;
      },
      timeout, std::chrono::milliseconds(10));
  return found;
}

}  // namespace huevane::platform::sdl::testing
