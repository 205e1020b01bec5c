// The real program as a native Wayland client: weston on its X11 backend,
// as a window on an X server of the test's own; the program sees only the
// Wayland socket (DISPLAY unset), the test reads the screen and sends keys
// through the X server. Skipped without weston (Debian package weston).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/session.h"
#include "tests/support/poll.h"
#include "tests/support/weston.h"

namespace huevane::e2e {
namespace {

// Not a whole multiple of 640x480: the picture scaled by 1.25, nearest.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class OnWayland : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::Weston::Installed()) GTEST_SKIP() << "weston is not installed (package weston)";
    server_.emplace(xtest::XServerOptions{kWidth, kHeight, false});
    weston_.emplace(*server_, kWidth, kHeight);
    x_.emplace(server_->display());
    x_->MovePointer(kWidth - 1, kHeight - 1);
  }
  void TearDown() override {
    run_.reset();
    x_.reset();
    weston_.reset();
    server_.reset();
  }

  void BothPictures(const Pattern& pattern) const {
    folder_.Write("backdrop0.bmp", PictureFile(pattern));
    folder_.Write("backdrop1.bmp", PictureFile(pattern));
  }
  xtest::ChildProcess& Launch() {
    run_.emplace(std::vector<std::string>{folder_.executable().string()},
                 weston_->ClientOptions({.err = xtest::Sink::kCapture}));
    return *run_;
  }
  xtest::ChildProcess& program() { return *run_; }

  // Keys go to weston's window, which passes them to its focused client.
  void Press(const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) x_->PressKey(key);
    x_->Sync();
  }

  bool Shows(const Pattern& pattern, const Tint& tint,
             std::chrono::milliseconds timeout = kAppear) {
    const xtest::Image expected = ExpectedScreen(pattern, tint, kWidth, kHeight);
    return xtest::WaitUntil([&] { return Output() == expected; }, timeout, 20ms);
  }
  // Weston draws the pointer into its output; the program hides it over
  // its picture.
  xtest::Image Output() { return x_->Capture(); }

  // The help box comes on weston's desktop; Enter dismisses it and the
  // picture fills the output.
  void PastHelp(const Pattern& pattern) {
    const xtest::Image desktop = Output();
    Launch();
    ASSERT_TRUE(
        xtest::WaitUntil([&] { return Output() != desktop || !run_->Running(); }, 20s, 50ms));
    ASSERT_TRUE(run_->Running()) << "no help box: " << run_->Errors();
    ASSERT_FALSE(Shows(pattern, {}, 200ms)) << "the picture came before the help box went";
    // A press may come before the box reads its keys: a few are tried.
    for (int i = 0; i < 10 && !Shows(pattern, {}, 1s); ++i) Press("Return");
    ASSERT_TRUE(Shows(pattern, {}))
        << "the picture is not on the output: "
        << Difference(Output(), ExpectedScreen(pattern, {}, kWidth, kHeight)) << run_->Errors();
  }

  std::optional<xtest::XServer> server_;
  std::optional<xtest::Weston> weston_;
  std::optional<xtest::XClient> x_;
  xtest::ProgramFolder folder_{HUEVANE_EXECUTABLE};
  std::optional<xtest::ChildProcess> run_;
};

TEST_F(OnWayland, HelpThenThePictureFillingTheOutputThenKeysThenEscape) {
  BothPictures(kPictureA);
  PastHelp(kPictureA);
  Press("Insert", 3);
  Press("Next", 2);
  EXPECT_TRUE(Shows(kPictureA, {3, 0, -2}));
  Press("Return");
  EXPECT_TRUE(Shows(kPictureA, {}));
  Press("Escape");
  EXPECT_EQ(program().WaitForExit(kExit), 0);
  EXPECT_EQ(program().Errors(), "");
}

TEST_F(OnWayland, AClickEndsTheProgram) {
  BothPictures(kPictureA);
  PastHelp(kPictureA);
  x_->Click(kWidth / 2, kHeight / 2);
  EXPECT_EQ(program().WaitForExit(kExit), 0);
  EXPECT_EQ(program().Errors(), "");
}

// Another client takes the keyboard focus, then goes: the program restores
// and loads its picture again (replaced meanwhile, so the reload shows).
TEST_F(OnWayland, AnotherClientTakingTheFocusAndGoingBringsThePictureBack) {
  BothPictures(kPictureA);
  PastHelp(kPictureA);
  {
    xtest::ChildProcess other({"weston-flower"}, weston_->ClientOptions());
    ASSERT_TRUE(
        xtest::WaitUntil([&] { return !Shows(kPictureA, {}, 0ms) || !other.Running(); }, kAppear));
    BothPictures(kPictureC);
  }
  EXPECT_TRUE(Shows(kPictureC, {})) << program().Errors();
  Press("Escape");
  EXPECT_EQ(program().WaitForExit(kExit), 0);
}

TEST_F(OnWayland, TheCompositorGoingAwayEndsTheRunWithOneLine) {
  BothPictures(kPictureA);
  PastHelp(kPictureA);
  weston_.reset();
  EXPECT_EQ(program().WaitForExit(kExit), 1);
  EXPECT_EQ(program().Errors(), "huevane: the Wayland compositor wayland-test went away\n");
}

// Weston's headless backend offers no seat, and SDL would crash starting on
// it: refused with one line instead.
TEST(OnWaylandWithoutASeat, TheProgramRefusesTheCompositorWithOneLine) {
  if (!xtest::Weston::Installed()) GTEST_SKIP() << "weston is not installed (package weston)";
  const xtest::TempFolder runtime("huevane-runtime");
  std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
  xtest::ChildProcess weston({"weston", "--backend=headless-backend.so", "--socket=seatless",
                              "--idle-time=0", "--no-config"},
                             {.env = {"XDG_RUNTIME_DIR=" + runtime.path().string()},
                              .unset = {"WAYLAND_DISPLAY", "DISPLAY"}});
  ASSERT_TRUE(
      xtest::WaitUntil([&] { return std::filesystem::exists(runtime.path() / "seatless"); }, 10s));
  const xtest::ProcessEnd end = xtest::RunToEnd(
      {HUEVANE_EXECUTABLE},
      {.env = {"XDG_RUNTIME_DIR=" + runtime.path().string(), "WAYLAND_DISPLAY=seatless"},
       .unset = {"DISPLAY", "SDL_VIDEODRIVER"}},
      kExit);
  EXPECT_TRUE(end.exited && end.status == 1) << xtest::Describe(end);
  EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
  EXPECT_TRUE(end.err.starts_with("huevane: SDL_Init: ")) << end.err;
  EXPECT_NE(end.err.find("seatless has no seat"), std::string::npos) << end.err;
}

}  // namespace
}  // namespace huevane::e2e
