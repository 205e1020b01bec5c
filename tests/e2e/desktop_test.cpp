// The program on an X desktop as it is: quick switching, the signals that
// ask it to end, other programs destroying its windows, the X server and the
// window manager going away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/e2e/session.h"
#include "tests/support/poll.h"

namespace huevane::e2e {
namespace {

using ::testing::StartsWith;

// Counts the openings of the picture files in a folder, as the program
// loads them: each restore loads one.
class PictureLoads {
 public:
  explicit PictureLoads(const std::filesystem::path& folder)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
  }
  ~PictureLoads() {
    if (fd_ >= 0) close(fd_);
  }
  PictureLoads(const PictureLoads&) = delete;
  PictureLoads& operator=(const PictureLoads&) = delete;

  // Loads since the last call.
  int Take() {
    int loads = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) return loads;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::strncmp(event->name, "backdrop", 8) == 0) ++loads;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

// The stderr of a run that ended: exactly one line, which starts "huevane: ".
::testing::AssertionResult OneLine(const std::string& errors) {
  const auto lines = std::count(errors.begin(), errors.end(), '\n');
  if (lines == 1 && errors.starts_with("huevane: ") && errors.ends_with('\n')) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "not one line: \"" << errors << "\"";
}

class Desktop : public EndToEnd {};

// Minimised and restored 50 times while the program is not looking (held
// stopped, as a busy machine might hold it): all those losses and returns
// give one restore, and Escape after them ends the program at once
// (bench/whole_process.sh times that).
TEST_F(Desktop, QuickSwitchesTheProgramDidNotSeeGiveOneRestoreAndEscapeStillEnds) {
  StartServer(640, 480, true);
  BothPictures(kPictureA);
  const xtest::XWindow window = LaunchPastHelp();
  ASSERT_TRUE(Shows(kPictureA, {}));
  PictureLoads loads(folder().folder());
  ASSERT_EQ(kill(program().pid(), SIGSTOP), 0);
  for (int i = 0; i < 50; ++i) {
    x().Minimise(window);
    ASSERT_TRUE(xtest::WaitUntil([&] { return !x().Viewable(window); }, kAppear, 1ms));
    x().Activate(window);
    ASSERT_TRUE(xtest::WaitUntil([&] { return x().Viewable(window); }, kAppear, 1ms));
  }
  ASSERT_EQ(kill(program().pid(), SIGCONT), 0);
  ASSERT_TRUE(Shows(kPictureA, {}));
  EXPECT_EQ(loads.Take(), 1) << "restores for 50 switches in one look";
  Press("Escape");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program().Errors(), "");
}

struct SignalCase {
  int signal;
  bool duringTheBox;
};

class Signalled : public Desktop, public ::testing::WithParamInterface<SignalCase> {};

// A service manager's TERM, a terminal's HUP or INT at any moment: the
// display restored, no window and no process left, the end the signal asks.
TEST_P(Signalled, EndsAsTheSignalAsksLeavingNothingBehind) {
  const SignalCase c = GetParam();
  StartServer(640, 480, true);
  BothPictures(kPictureA);
  if (c.duringTheBox) {
    Launch();
    ASSERT_TRUE(x().WaitForWindow("Info", kAppear)) << program().Errors();
  } else {
    LaunchPastHelp();
    ASSERT_TRUE(Shows(kPictureA, {}));
  }
  const pid_t pid = program().pid();
  ASSERT_EQ(kill(pid, c.signal), 0);
  EXPECT_EQ(WaitForExit(), 128 + c.signal);
  EXPECT_TRUE(x().WaitUntilGone("Info", kAppear));
  EXPECT_TRUE(x().WaitUntilGone("Huevane", kAppear));
  EXPECT_NE(kill(-pid, 0), 0) << "a process of the program's is left";
  EXPECT_EQ(program().Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, Signalled,
                         ::testing::Values(SignalCase{SIGTERM, true}, SignalCase{SIGTERM, false},
                                           SignalCase{SIGINT, true}, SignalCase{SIGINT, false},
                                           SignalCase{SIGHUP, true}, SignalCase{SIGHUP, false}),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                           return std::string(sigabbrev_np(param.param.signal)) +
                                  (param.param.duringTheBox ? "_DuringTheHelpBox"
                                                            : "_DuringTheFrameLoop");
                         });

// What others do to the program's X connection are failures, not the user's
// wish to end: status 1 and exactly one line saying what happened.
TEST_F(Desktop, AnotherProgramDestroyingTheWindowEndsTheRunWithOneLine) {
  StartServer(640, 480, true);
  BothPictures(kPictureA);
  const xtest::XWindow window = LaunchPastHelp();
  ASSERT_TRUE(Shows(kPictureA, {}));
  x().DestroyWindow(window);
  x().Sync();
  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_EQ(program().Errors(), "huevane: the window was closed by another program\n");
}

TEST_F(Desktop, AnotherProgramDestroyingTheHelpBoxEndsTheRunWithOneLine) {
  StartServer(640, 480, true);
  BothPictures(kPictureA);
  Launch();
  const auto box = x().WaitForWindow("Info", kAppear);
  ASSERT_TRUE(box);
  x().DestroyWindow(*box);
  x().Sync();
  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_TRUE(OneLine(program().Errors()));
  EXPECT_THAT(program().Errors(), StartsWith("huevane: ShowMessageBox: "));
}

class ServerGone : public Desktop, public ::testing::WithParamInterface<bool> {};

TEST_P(ServerGone, TheXServerGoingAwayEndsTheRunWithOneLine) {
  const bool duringTheBox = GetParam();
  StartServer(640, 480, false);
  BothPictures(kPictureA);
  if (duringTheBox) {
    Launch();
    ASSERT_TRUE(x().WaitForWindow("Info", kAppear));
  } else {
    LaunchPastHelp();
    ASSERT_TRUE(Shows(kPictureA, {}));
  }
  const std::string display = server().display();
  StopServer();
  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_TRUE(OneLine(program().Errors()));
  EXPECT_THAT(program().Errors(), ::testing::HasSubstr(display));
}

INSTANTIATE_TEST_SUITE_P(When, ServerGone, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "DuringTheHelpBox" : "DuringTheFrameLoop";
                         });

// The window manager's own close request is the user's: an ordinary end.
TEST_F(Desktop, TheWindowManagersCloseRequestEndsWithStatus0) {
  StartServer(640, 480, true);
  BothPictures(kPictureA);
  const xtest::XWindow window = LaunchPastHelp();
  ASSERT_TRUE(Shows(kPictureA, {}));
  x().Close(window);
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program().Errors(), "");
}

// With the window manager gone the program takes the input focus back, as
// it does at a start without one, and shows its picture again.
TEST_F(Desktop, TheWindowManagerGoingAwayLeavesThePictureAndTheKeys) {
  StartServer(640, 480, true);
  BothPictures(kPictureA);
  LaunchPastHelp();
  ASSERT_TRUE(Shows(kPictureA, {}));
  kill(server().windowManagerPid(), SIGTERM);
  ASSERT_TRUE(Shows(kPictureA, {}));
  Press("Insert", 3);
  EXPECT_TRUE(Shows(kPictureA, {3, 0, 0}));
  Press("Escape");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program().Errors(), "");
}

}  // namespace
}  // namespace huevane::e2e
