#include "tests/sdl/probe_run.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

#include "tests/support/poll.h"

namespace huevane::platform::sdl::testing {

ProbeRun::ProbeRun(const std::vector<std::string>& arguments, xtest::ChildOptions options)
    : reportFile_(std::filesystem::temp_directory_path() /
                  ("huevane-probe-" + std::to_string(std::random_device{}()) + ".txt")) {
  std::vector<std::string> argv{HUEVANE_BOX_PROBE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  options.stderrPath = reportFile_.string();
  options.ownProcessGroup = true;
  process_.emplace(argv, options);
}

ProbeRun::~ProbeRun() {
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove(reportFile_, ignored);
}

std::string ProbeRun::Report() const {
  std::ifstream in(reportFile_, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> ProbeRun::WaitForLine(const std::string& prefix,
                                                 std::chrono::milliseconds timeout) {
  std::optional<std::string> found;
  xtest::WaitUntil(
      [&] {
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
