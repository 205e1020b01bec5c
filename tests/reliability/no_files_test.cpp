// A whole run of the real program on an X server (help box, frames, keys,
// Escape) writes no file anywhere and starts no other program: every file
// call is traced with strace, and home, runtime and working folders are
// empty ones of the test's that must stay empty.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "tests/reliability/program_on_x.h"
#include "tests/reliability/trace.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace huevane::reliability {
namespace {

using namespace std::chrono_literals;
using xtest::TempFolder;

// Why strace cannot be used here, or "" when it can.
std::string StraceMissing() {
  const xtest::ProcessEnd end =
      xtest::RunToEnd({"strace", "-qq", "-o", "/dev/null", "true"}, {}, 10s);
  if (end.exited && end.status == 0) return "";
  if (end.exited && end.status == 127) return "strace is not installed";
  return "strace cannot trace here (" + Describe(end) + "): " + end.err;
}

bool Empty(const std::filesystem::path& folder) {
  return std::filesystem::is_empty(folder);
}

TEST(NoFiles, AWholeRunOnXWritesNoFileAndStartsNoOtherProgram) {
  if (const std::string why = StraceMissing(); !why.empty()) GTEST_SKIP() << why;
  const xtest::XServer server({640, 480, false});
  const TempFolder home, runtime, work, traces;
  const std::filesystem::path prefix = traces.path() / "trace";

  ProgramOnX run(
      server,
      {"strace", "-f", "-ff", "-qq", "-o", prefix.string(), "-e", "trace=%file", HUEVANE_PROGRAM},
      {.env = {"HOME=" + home.path().string(), "XDG_RUNTIME_DIR=" + runtime.path().string()},
       .unset = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                 "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"},
       .workingDir = work.path()});
  ASSERT_TRUE(run.DismissHelp(15s)) << "the help box did not come, or Enter left it up";
  ASSERT_TRUE(run.WaitForWindow(10s)) << "the program's window did not come up with the focus";
  EXPECT_TRUE(run.WaitForFrame(10s)) << "no picture on screen";
  for (const char* key : {"Insert", "Insert", "Home", "Prior", "Up", "Down", "Delete", "End",
                          "Next", "Return", "a"}) {
    run.Press(key);
  }
  run.Press("Escape");
  const xtest::ProcessEnd end = run.program().Finish(20s);
  EXPECT_TRUE(end.exited && end.status == 0) << Describe(end) << "\nstderr:\n" << end.err;
  EXPECT_EQ(end.err, "");

  const std::vector<FileCall> calls = ReadTrace(prefix);
  // The trace must have seen the run for its silence to mean anything.
  const auto ran = std::find_if(calls.begin(), calls.end(), [](const FileCall& c) {
    return c.name == "execve" && !c.paths.empty() && c.paths[0] == HUEVANE_PROGRAM;
  });
  ASSERT_NE(ran, calls.end()) << "the trace does not show the program starting";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const FileCall& c) {
    return c.name.starts_with("open") && !c.paths.empty() &&
           c.paths.back().find("/backdrop") != std::string::npos;
  })) << "the trace does not show the picture being read";

  std::string writes;
  std::set<std::string> programs;
  for (const FileCall& call : calls) {
    if (Writes(call) && std::any_of(call.paths.begin(), call.paths.end(), IsFilePath)) {
      writes += call.line + "\n";
    }
    if ((call.name == "execve" || call.name == "execveat") && &call != &*ran) {
      programs.insert(call.paths.empty() ? call.line : call.paths[0]);
    }
  }
  EXPECT_EQ(writes, "") << "calls that may write a file";
  EXPECT_TRUE(programs.empty()) << "other programs started, or tried: "
                                << ::testing::PrintToString(programs);
  EXPECT_TRUE(Empty(home.path())) << "something was written under HOME";
  EXPECT_TRUE(Empty(runtime.path())) << "something was written under XDG_RUNTIME_DIR";
  EXPECT_TRUE(Empty(work.path())) << "something was written in the working folder";
  std::cout << calls.size() << " file calls traced over " << end.took.count() << " ms\n";
}

}  // namespace
}  // namespace huevane::reliability
