// Makes the README's screenshot from the real program: on a 640x480 Xvfb it
// runs huevane with its own pictures, dismisses the help box, tints the
// picture with the offset keys and writes the screen as a PNG.
//
//   huevane_e2e_screenshot OUTPUT.png [0|1]
//
// With 0 or 1, that picture is given under both names, so the shot is the
// same every time; without it the program chooses, as it always does.
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "tests/e2e/png_file.h"
#include "tests/e2e/test_picture.h"
#include "tests/support/child_process.h"
#include "tests/support/help_box.h"
#include "tests/support/poll.h"
#include "tests/support/program_folder.h"
#include "tests/support/x_server.h"

namespace huevane::e2e {
namespace {

using namespace std::chrono_literals;

// A warm evening light: red up, blue down.
constexpr Tint kTint{48, 8, -40};

// A picture through the grey ramp: grey pixels only, and more than the two
// levels of the bare server's root window.
bool GreyPicture(const xtest::Image& image) {
  std::set<std::uint32_t> levels;
  for (std::uint32_t p : image.pixels) {
    if ((p >> 16 & 0xFF) != (p & 0xFF) || (p >> 8 & 0xFF) != (p & 0xFF)) return false;
    levels.insert(p & 0xFF);
  }
  return levels.size() > 2;
}

// The grey screen seen through the tint, pixel by pixel.
xtest::Image TintedScreen(const xtest::Image& grey, const Tint& tint) {
  xtest::Image out = grey;
  for (std::uint32_t& p : out.pixels) p = Tinted(static_cast<std::uint8_t>(p & 0xFF), tint);
  return out;
}

int Run(const std::string& output, const std::string& picture) {
  const std::filesystem::path pictures = HUEVANE_PICTURES;
  const xtest::ProgramFolder folder(HUEVANE_EXECUTABLE);
  for (const std::string n : {"0", "1"}) {
    folder.Copy(pictures / ("backdrop" + (picture.empty() ? n : picture) + ".bmp"),
                "backdrop" + n + ".bmp");
  }
  xtest::XServer server({640, 480, false});
  xtest::XClient x(server.display());
  xtest::ChildProcess program(
      {folder.executable().string()},
      server.ClientOptions({.env = {"SDL_VIDEODRIVER=x11"}, .err = xtest::Sink::kCapture}));
  if (!xtest::DismissHelpBox(x, {.program = &program}).dismissed) {
    throw std::runtime_error("the help box did not go; stderr: " + program.Errors());
  }

  // The picture through the grey ramp, once two looks agree.
  xtest::Image grey;
  if (!xtest::WaitUntil(
          [&] {
            const xtest::Image now = x.Capture();
            const bool settled = now == grey && GreyPicture(now);
            grey = now;
            return settled;
          },
          10s, 50ms)) {
    throw std::runtime_error("the picture did not appear; stderr: " + program.Errors());
  }
  for (int i = 0; i < kTint.red; ++i) x.PressKey("Insert");
  for (int i = 0; i < kTint.green; ++i) x.PressKey("Home");
  for (int i = 0; i < -kTint.blue; ++i) x.PressKey("Next");
  const xtest::Image expected = TintedScreen(grey, kTint);
  if (!xtest::WaitUntil([&] { return x.Capture() == expected; }, 10s, 20ms)) {
    throw std::runtime_error("the tint did not show");
  }
  WritePng(output, expected);
  x.PressKey("Escape");
  program.WaitForExit(10s);
  std::printf("wrote %s\n", output.c_str());
  return 0;
}

}  // namespace
}  // namespace huevane::e2e

int main(int argc, char** argv) {
  const std::string picture = argc > 2 ? argv[2] : "";
  if (argc < 2 || argc > 3 || (argc == 3 && picture != "0" && picture != "1")) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [0|1]\n", argv[0]);
    return 2;
  }
  try {
    return huevane::e2e::Run(argv[1], picture);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "huevane_e2e_screenshot: %s\n", failure.what());
    return 1;
  }
}
