#include "unzip.h"

#include <chrono>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace huevane::wine_test {

namespace fs = std::filesystem;

fs::path Unzip(const fs::path& zip, const fs::path& into) {
  using namespace std::chrono_literals;
  // The build's own CMake: on every machine that built the zip, and it
  // reads zips without another tool.
  const xtest::ProcessEnd end =
      xtest::RunToEnd({HUEVANE_CMAKE, "-E", "tar", "xf", fs::absolute(zip).string()},
                      {.workingDir = into, .err = xtest::Sink::kIntoStdout}, 60s);
  if (!end.exited || end.status != 0) {
    throw std::runtime_error("cannot unpack " + zip.string() + " (" + Describe(end) +
                             "): " + end.out);
  }
  const fs::path program = into / zip.stem() / "huevane.exe";
  if (!fs::is_regular_file(program)) {
    throw std::runtime_error(zip.string() + " holds no " + (zip.stem() / "huevane.exe").string());
  }
  return program;
}

}  // namespace huevane::wine_test
