// The real program where there is no display to show it on: it ends at once
// with status 1 and one line on stderr saying why.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/reliability/lines.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace huevane::reliability {
namespace {

using namespace std::chrono_literals;

// A hang check: ending takes milliseconds.
constexpr auto kDeadline = 5s;

bool Served(int display) {
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
  if (std::filesystem::exists(socket)) return true;
  // Servers also listen on an abstract socket of the same name.
  std::ifstream unixSockets("/proc/net/unix");
  std::string line;
  while (std::getline(unixSockets, line)) {
    if (line.ends_with(socket) && line.size() > socket.size() &&
        line[line.size() - socket.size() - 1] == '@') {
      return true;
    }
  }
  return false;
}

// A display number far above those that servers pick for themselves.
std::string UnservedDisplay() {
  std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> number(20000, 59999);
  int display = number(random);
  while (Served(display)) display = number(random);
  std::string name = ":";
  name += std::to_string(display);
  return name;
}

struct Setting {
  const char* what;
  std::vector<std::string> set;
  // Words the line must hold to say what is missing.
  std::vector<std::string> says;
};

TEST(NoDisplay, EndsWithStatusOneAndOneLineSayingWhy) {
  const xtest::TempFolder runtime;  // an empty XDG_RUNTIME_DIR
  const std::string display = UnservedDisplay();
  const Setting settings[] = {
      {"DISPLAY unset", {}, {"DISPLAY"}},
      {"DISPLAY unset, a runtime folder without a Wayland server",
       {"XDG_RUNTIME_DIR=" + runtime.path().string()},
       {"DISPLAY"}},
      {"DISPLAY set to a display nobody serves", {"DISPLAY=" + display}, {display}},
      // Drivers that draw nowhere would run the program invisibly for ever.
      {"SDL_VIDEODRIVER=dummy", {"SDL_VIDEODRIVER=dummy"}, {"DISPLAY", "SDL_VIDEODRIVER=dummy"}},
      {"SDL_VIDEODRIVER=offscreen",
       {"SDL_VIDEODRIVER=offscreen"},
       {"DISPLAY", "SDL_VIDEODRIVER=offscreen"}},
  };
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.what);
    const xtest::ProcessEnd end = xtest::RunToEnd(
        {HUEVANE_PROGRAM},
        {.env = setting.set,
         .unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}},
        kDeadline);
    EXPECT_TRUE(end.exited && end.status == 1) << Describe(end) << "\nstderr:\n" << end.err;
    const auto lines = Lines(end.err);
    ASSERT_EQ(lines.size(), 1u) << "stderr:\n" << end.err;
    EXPECT_TRUE(end.err.ends_with('\n')) << end.err;
    EXPECT_TRUE(lines[0].starts_with("huevane: ")) << lines[0];
    for (const std::string& word : setting.says) {
      EXPECT_NE(lines[0].find(word), std::string::npos)
          << lines[0] << "\ndoes not mention " << word;
    }
    EXPECT_EQ(end.out, "");
    std::cout << setting.what << ": " << lines[0] << " (" << end.took.count() << " ms)\n";
  }
}

}  // namespace
}  // namespace huevane::reliability
