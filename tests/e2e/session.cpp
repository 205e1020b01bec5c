#include "tests/e2e/session.h"

#include "tests/support/poll.h"

namespace huevane::e2e {

EndToEnd::EndToEnd() : folder_(HUEVANE_EXECUTABLE) {}

EndToEnd::~EndToEnd() {
  // The program first: it is a client of the server.
  run_.reset();
  client_.reset();
  server_.reset();
}

void EndToEnd::StartServer(int width, int height, bool windowManager, int depth) {
  server_.emplace(xtest::XServerOptions{width, height, windowManager, depth});
  client_.emplace(server_->display());
}

void EndToEnd::StopServer() {
  client_.reset();
  server_.reset();
}

void EndToEnd::BothPictures(const Pattern& pattern) const {
  WritePicture("backdrop0.bmp", pattern);
  WritePicture("backdrop1.bmp", pattern);
}

xtest::ChildProcess& EndToEnd::Launch() {
  run_.reset();
  // The X driver by name: the machine may also offer a Wayland session.
  run_.emplace(
      std::vector<std::string>{folder_.executable().string()},
      server_->ClientOptions({.env = {"SDL_VIDEODRIVER=x11"}, .err = xtest::Sink::kCapture}));
  return *run_;
}

xtest::XWindow EndToEnd::LaunchPastHelp() {
  Launch();
  const HelpBoxSeen help = DismissHelp();
  EXPECT_TRUE(help.appeared) << "no help box";
  EXPECT_TRUE(help.dismissed) << "Enter did not dismiss the help box";
  const auto window = ProgramWindow();
  if (!window) {
    ADD_FAILURE() << "the program's window did not appear; stderr: " << program().Errors();
    return 0;
  }
  return *window;
}

::testing::AssertionResult EndToEnd::Shows(const Pattern& pattern, const Tint& tint) {
  const xtest::Geometry screen = x().ScreenSize();
  const xtest::Image expected = ExpectedScreen(pattern, tint, screen.width, screen.height);
  std::string difference;
  const bool shown = xtest::WaitUntil(
      [&] {
        difference = Difference(x().Capture(), expected);
        return difference.empty();
      },
      kAppear, 10ms);
  if (shown) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the screen does not show the picture with tint (" << tint.red << ", " << tint.green
         << ", " << tint.blue << "): " << difference
         << (program().Running() ? "" : "; the program has ended");
}

std::optional<Pattern> EndToEnd::ShownOf(std::initializer_list<Pattern> patterns, const Tint& tint,
                                         std::chrono::milliseconds timeout) {
  const xtest::Geometry screen = x().ScreenSize();
  std::vector<xtest::Image> expected;
  for (const Pattern& p : patterns) {
    expected.push_back(ExpectedScreen(p, tint, screen.width, screen.height));
  }
  std::optional<Pattern> found;
  xtest::WaitUntil(
      [&] {
        const xtest::Image now = x().Capture();
        for (std::size_t i = 0; i < expected.size(); ++i) {
          if (now == expected[i]) found = patterns.begin()[i];
        }
        return found.has_value() || !program().Running();
      },
      timeout, 10ms);
  return found;
}

void EndToEnd::Press(std::string_view key, int times, std::string_view modifier) {
  for (int i = 0; i < times; ++i) {
    if (!modifier.empty()) x().KeyDown(modifier);
    x().PressKey(key);
    if (!modifier.empty()) x().KeyUp(modifier);
  }
  x().Sync();
}

}  // namespace huevane::e2e
