// The harness's one way to start a child: what it starts with, where its
// output goes, how its end is told, and that nothing it started outlives it.
#include "tests/support/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/poll.h"
#include "tests/support/proc_files.h"
#include "tests/support/temp_folder.h"

namespace huevane::xtest {
namespace {

using namespace std::chrono_literals;

// RunToEnd captures both streams; a script that hangs is killed after 10 s.
ProcessEnd Shell(const std::string& script, ChildOptions options = {}) {
  return RunToEnd({"sh", "-c", script}, std::move(options), 10s);
}

// Reads up to the newline that echo adds. Text without a number gives 0, which is no process's id.
pid_t FirstNumber(const std::string& text) {
  return static_cast<pid_t>(std::atoi(text.c_str()));
}

// One variable is replaced, one removed and one left alone. ${NAME-none} prints "none" only for a
// variable that is unset, not for an empty one, and read fails at once at the end of /dev/null.
TEST(ChildProcess, StartsWithTheGivenEnvironmentAndFolderAndNoInput) {
  setenv("HUEVANE_TEST_REPLACED", "inherited", 1);
  setenv("HUEVANE_TEST_REMOVED", "inherited", 1);
  setenv("HUEVANE_TEST_KEPT", "inherited", 1);
  const TempFolder folder;
  const ProcessEnd end =
      Shell(R"(echo "$HUEVANE_TEST_REPLACED ${HUEVANE_TEST_REMOVED-none} $HUEVANE_TEST_KEPT"; pwd;)"
            R"( if read -r line; then echo input; else echo no input; fi)",
            {.env = {"HUEVANE_TEST_REPLACED=given"},
             .unset = {"HUEVANE_TEST_REMOVED"},
             .workingDir = folder.path()});
  EXPECT_EQ(end.out, "given none inherited\n" + folder.path().string() + "\nno input\n");
  EXPECT_EQ(end.err, "");
}

// The script writes to the two streams in turn, so the kIntoStdout case also shows that they share
// one offset: "two" lands between "one" and "three".
TEST(ChildProcess, OutputGoesWhereAsked) {
  const std::string script = "echo one; echo two >&2; echo three";
  struct Case {
    Sink out, err;
    const char* output;
    const char* errors;
  };
  const Case cases[] = {
      {Sink::kCapture, Sink::kCapture, "one\nthree\n", "two\n"},
      {Sink::kCapture, Sink::kIntoStdout, "one\ntwo\nthree\n", ""},
      {Sink::kDiscard, Sink::kCapture, "", "two\n"},
      {Sink::kCapture, Sink::kDiscard, "one\nthree\n", ""},
  };
  for (const Case& c : cases) {
    ChildProcess child({"sh", "-c", script}, {.out = c.out, .err = c.err});
    // Only after the exit is all the output sure to be in the files.
    ASSERT_EQ(child.WaitForExit(10s), 0);
    EXPECT_EQ(child.Output(), c.output);
    EXPECT_EQ(child.Errors(), c.errors);
  }
}

// A missing program does not make the constructor throw: exec fails in the child, which exits with
// 127. The sleep case has no status, since WaitForExit gives up on it while it still runs.
TEST(ChildProcess, TellsHowItEnded) {
  struct Case {
    std::vector<std::string> argv;
    std::optional<int> status;  // from WaitForExit
    const char* described;
  };
  const Case cases[] = {
      {{"sh", "-c", "exit 3"}, 3, "exit 3"},
      {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM, "signal 15 (Terminated)"},
      {{"huevane-no-such-program"}, 127, "exit 127"},
      {{"sleep", "60"}, std::nullopt, "killed at the deadline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[0] + " " + c.argv.back());
    ChildProcess child(c.argv);
    EXPECT_EQ(child.WaitForExit(c.status ? 10s : 50ms), c.status);
    // For an ended child this returns the stored end at once. The sleep has used about 50 of the
    // 100 ms, as the deadline counts from the start.
    const ProcessEnd end = child.Finish(100ms);
    EXPECT_EQ(Describe(end), c.described);
    EXPECT_GT(end.maxRssKiB, 0);
    EXPECT_FALSE(child.Running());
  }
}

// The leader ends by itself and leaves a process behind in its group.
TEST(ChildProcess, WhatItLeftInItsGroupEndsWithItUnlessAsked) {
  for (const bool endGroup : {true, false}) {
    SCOPED_TRACE(endGroup ? "ended with it" : "left running");
    // The shell prints the background sleep's id and exits without waiting for it.
    ChildProcess child({"sh", "-c", "sleep 60 & echo $!"},
                       {.out = Sink::kCapture, .endGroupWithChild = endGroup});
    ASSERT_EQ(child.WaitForExit(10s), 0);
    const pid_t left = FirstNumber(child.Output());
    // An id of 0 must not get through: kill with 0 would signal the test's own process group.
    ASSERT_GT(left, 0);
    // The group is killed as the leader is reaped, so it is gone soon or never.
    EXPECT_EQ(WaitUntil([&] { return Ended(left); }, endGroup ? 2s : 200ms), endGroup);
    // Nothing else would end this sleep before its 60 seconds are over.
    if (!endGroup) kill(left, SIGKILL);
  }
}

TEST(ChildProcess, StopEndsTheWholeGroup) {
  // The final wait keeps the leader alive, so Stop finds a running child and has two processes to
  // end.
  ChildProcess child({"sh", "-c", "sleep 60 & echo $!; wait"}, {.out = Sink::kCapture});
  // The id must have been written before it can be read below.
  ASSERT_TRUE(WaitUntil([&] { return !child.Output().empty(); }, 10s));
  const pid_t started = FirstNumber(child.Output());
  child.Stop();
  EXPECT_FALSE(child.Running());
  // The sleep is the shell's child, not the test's, so its end is watched through /proc rather
  // than waited for.
  EXPECT_TRUE(WaitUntil([&] { return Ended(started); }, 2s));
}

// A test process that dies without ending its children still takes them
// along: here one that leaves through _exit, skipping every destructor.
TEST(ChildProcess, DiesWithTheProcessThatStartedIt) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    close(fds[0]);
    const ChildProcess child({"sleep", "60"});
    const pid_t pid = child.pid();
    // The id goes through the pipe because the sleep is a grandchild, unknown to the outer
    // process.
    _exit(write(fds[1], &pid, sizeof pid) == sizeof pid ? 0 : 1);
  }
  // While this process held its own write end, the read could never see end of file if no id came.
  close(fds[1]);
  pid_t pid = -1;
  const bool gotPid = read(fds[0], &pid, sizeof pid) == sizeof pid;
  close(fds[0]);
  int status = 0;
  waitpid(test, &status, 0);
  ASSERT_TRUE(gotPid);
  // The death signal arrives on its own time after the parent's end, hence the polling.
  EXPECT_TRUE(WaitUntil([&] { return Ended(pid); }, 2s)) << "sleep " << pid << " outlived it";
}

TEST(ChildProcess, AMovedChildStaysWithItsNewOwner) {
  std::optional<ChildProcess> owner;
  {
    ChildProcess first({"sleep", "60"});
    // The block's end destroys the moved-from object, which must not stop the sleep.
    owner.emplace(std::move(first));
  }
  EXPECT_TRUE(owner->Running());
  const pid_t pid = owner->pid();
  owner.reset();
  // No polling is needed: the destructor returns only after reaping.
  EXPECT_TRUE(Ended(pid));
}

}  // namespace
}  // namespace huevane::xtest
