// The scripts' X server (xvfb.sh) is the C++ tests' X server (XServer):
// the same programs with the same flags, ready and ended the same way.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/poll.h"
#include "tests/support/proc_files.h"
#include "tests/support/x_server.h"

namespace huevane::xtest {
namespace {

using namespace std::chrono_literals;

// The command line with what differs from one start to the next left out:
// the descriptor Xvfb reports its display on, the file openbox marks its
// start-up in.
std::vector<std::string> Normalised(std::vector<std::string> args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i - 1] == "-displayfd" || args[i - 1] == "--startup") args[i] = "<varies>";
  }
  return args;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> args;
  std::istringstream words(line);
  for (std::string arg; std::getline(words, arg, '\x1f');) args.push_back(arg);
  return args;
}

std::vector<pid_t> Numbers(const std::string& text) {
  std::vector<pid_t> out;
  std::istringstream in(text);
  for (long n = 0; in >> n;) out.push_back(static_cast<pid_t>(n));
  return out;
}

TEST(XvfbScript, StartsTheServerAndWindowManagerAsTheHarnessDoes) {
  const XServer server({320, 200, true});
  // Each command line on a line of its own, arguments apart by a unit
  // separator; then what the window manager says of itself on the root.
  const ProcessEnd end = RunToEnd(
      {HUEVANE_XVFB_SH, "-w", "-s", "320x200", "sh", "-c",
       "for p in $XVFB_PID $XVFB_WM_PID; do tr '\\0' '\\037' </proc/$p/cmdline; echo; done;"
       " xprop -root _NET_SUPPORTING_WM_CHECK"},
      {}, 30s);
  ASSERT_TRUE(end.exited && end.status == 0) << Describe(end) << "\n" << end.err;
  std::istringstream lines(end.out);
  std::string xvfb, wm, check;
  std::getline(lines, xvfb);
  std::getline(lines, wm);
  std::getline(lines, check);
  EXPECT_EQ(Normalised(Split(xvfb)), Normalised(CommandLine(server.serverPid())));
  EXPECT_EQ(Normalised(Split(wm)), Normalised(CommandLine(server.windowManagerPid())));
  EXPECT_NE(check.find("window id"), std::string::npos)
      << "no window manager on DISPLAY: " << check;
}

TEST(XvfbScript, RunsACommandOnItAndEndsItAfterPassingTheStatusOn) {
  const ProcessEnd end = RunToEnd(
      {HUEVANE_XVFB_SH, "sh", "-c", "echo $XVFB_PID; xprop -root >/dev/null; exit 3"}, {}, 30s);
  EXPECT_TRUE(end.exited && end.status == 3) << Describe(end) << "\n" << end.err;
  const std::vector<pid_t> pids = Numbers(end.out);
  ASSERT_EQ(pids.size(), 1u) << end.out;
  EXPECT_TRUE(Ended(pids[0]));
}

// Killed outright, the script runs no clean-up of its own.
TEST(XvfbScript, AKilledCallerTakesItsServersWithIt) {
  ChildProcess script({HUEVANE_XVFB_SH, "-w", "sh", "-c", "echo $XVFB_PID $XVFB_WM_PID; sleep 60"},
                      {.out = Sink::kCapture});
  std::vector<pid_t> pids;
  ASSERT_TRUE(WaitUntil(
      [&] {
        pids = Numbers(script.Output());
        return pids.size() == 2;
      },
      30s));
  // Only the script: the harness would end its whole group.
  kill(script.pid(), SIGKILL);
  for (const pid_t pid : pids) {
    EXPECT_TRUE(WaitUntil([&] { return Ended(pid); }, 5s)) << pid << " outlived the script";
  }
}

}  // namespace
}  // namespace huevane::xtest
