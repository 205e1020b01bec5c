// The installed program as a user starts it: from the Debian package
// unpacked into a folder of its own (not /usr, so the install must find its
// pictures relative to itself), and from an install into a prefix. On its
// own Xvfb it shows the help box, then one of the pictures it installed, and
// ends with status 0 on Escape. Its menu entry starts that same program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bmp/picture.h"
#include "tests/e2e/test_picture.h"
#include "tests/support/child_process.h"
#include "tests/support/help_box.h"
#include "tests/support/poll.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"

namespace huevane::package_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path kStage = HUEVANE_PACKAGE_STAGE;

struct Install {
  const char* name;
  fs::path prefix;   // where the install's files are on this machine
  std::string exec;  // what its menu entry must start
};

// Names the case in the test's title, rather than dumping its bytes.
void PrintTo(const Install& install, std::ostream* out) {
  *out << install.name;
}

// The Exec line of the menu entry, without "Exec=".
std::string ExecOf(const fs::path& entry) {
  std::ifstream in(entry);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Exec=")) return line.substr(5);
  }
  return "";
}

// A picture as the screen shows it at start: through the grey ramp, and at
// 640x480 on a 640x480 screen, pixel for pixel.
xtest::Image ScreenOf(const fs::path& picture) {
  const platform::bmp::GreyPicture grey =
      platform::bmp::LoadGreyPicture(picture.string(), e2e::kPictureWidth, e2e::kPictureHeight);
  xtest::Image image{e2e::kPictureWidth, e2e::kPictureHeight, {}};
  for (const std::uint8_t index : grey.indices) image.pixels.push_back(e2e::Tinted(index, {}));
  return image;
}

class Installed : public ::testing::TestWithParam<Install> {};

TEST_P(Installed, ShowsTheHelpBoxThenItsPictureAndEndsWithStatus0OnEscape) {
  const Install& install = GetParam();
  const fs::path executable = install.prefix / "games/huevane";
  const fs::path data = install.prefix / "share/games/huevane";
  ASSERT_TRUE(fs::is_regular_file(executable)) << executable;
  EXPECT_FALSE(fs::exists(executable.parent_path() / "backdrop0.bmp"));
  EXPECT_EQ(ExecOf(install.prefix / "share/applications/huevane.desktop"), install.exec);

  const std::vector<xtest::Image> pictures{ScreenOf(data / "backdrop0.bmp"),
                                           ScreenOf(data / "backdrop1.bmp")};
  ASSERT_NE(pictures[0], pictures[1]);
  const xtest::XServer server({e2e::kPictureWidth, e2e::kPictureHeight, false});
  xtest::XClient x(server.display());
  xtest::ChildProcess program(
      {executable.string()},
      server.ClientOptions({.env = {"SDL_VIDEODRIVER=x11"}, .err = xtest::Sink::kCapture}));

  const xtest::HelpBoxSeen help = xtest::DismissHelpBox(x, {.program = &program});
  ASSERT_TRUE(help.appeared) << "no help box; stderr: " << program.Errors();
  ASSERT_TRUE(help.dismissed) << "Enter did not dismiss the help box";
  bool shown = false;
  xtest::WaitUntil(
      [&] {
        const xtest::Image now = x.Capture();
        shown = now == pictures[0] || now == pictures[1];
        return shown || !program.Running();
      },
      10s, 20ms);
  EXPECT_TRUE(shown) << "neither installed picture is on screen; stderr: " << program.Errors();
  x.PressKey("Escape");
  x.Sync();
  EXPECT_EQ(program.WaitForExit(10s), 0);
  EXPECT_EQ(program.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Both, Installed,
    ::testing::Values(Install{"Package", kStage / "root/usr", "/usr/games/huevane"},
                      Install{"Prefix", kStage / "prefix",
                              (kStage / "prefix/games/huevane").string()}),
    [](const ::testing::TestParamInfo<Install>& param) { return param.param.name; });

}  // namespace
}  // namespace huevane::package_test
