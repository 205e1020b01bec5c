// Child processes of a test: the program under test, X servers, Wine. Each
// leads a process group of its own, dies if the test process dies first, and
// is always ended and reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace huevane::xtest {

// Where a child's standard output or error goes.
enum class Sink {
  kDiscard,     // /dev/null
  kCapture,     // an unnamed file of the test's, read with Output() or Errors()
  kIntoStdout,  // (standard error only) wherever standard output goes, interleaved
};

struct ChildOptions {
  // "NAME=value" entries; they replace inherited ones of the same name.
  std::vector<std::string> env{};
  // Names removed from the inherited environment.
  std::vector<std::string> unset{};
  // Where the child starts; empty: this process's working folder.
  std::filesystem::path workingDir{};
  Sink out = Sink::kDiscard;
  Sink err = Sink::kDiscard;
  // When not -1, stays open in the child under the same number.
  int keepFd = -1;
  // Whatever the child started in its group is killed when it ends: a
  // message box's helper cannot outlive a failed test. Off for launchers
  // whose helpers are meant to stay (Wine's, ended with their prefix).
  bool endGroupWithChild = true;
};

// How a child ended.
struct ProcessEnd {
  bool exited = false;  // ended by exit, with `status`
  int status = -1;
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // killed at the deadline of Finish
  std::string out;        // what it wrote, where captured
  std::string err;
  long maxRssKiB = 0;  // its peak resident memory (that of a child of its, when larger)
  std::chrono::milliseconds took{0};
};

// For test messages: "exit 1", "signal 11 (Segmentation fault)", "killed at
// the deadline".
std::string Describe(const ProcessEnd& end);

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH) with standard input on /dev/null.
  // Throws std::runtime_error.
  explicit ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options = {});
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Stops the child if it still runs.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  // False once it has ended; it is reaped then.
  bool Running();
  // Waits up to timeout for the child to end by itself: its exit status, or
  // 128 + the signal that ended it; nullopt while it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // Waits until it ends or `deadline` has passed since the start; at the
  // deadline its whole group is killed. How it ended, with what it wrote.
  ProcessEnd Finish(std::chrono::milliseconds deadline);
  // SIGTERM to its group, then SIGKILL if it has not ended within grace.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

  // What it has written so far to a captured standard output or error.
  std::string Output() const;
  std::string Errors() const;

 private:
  void Reap();

  pid_t pid_ = -1;
  bool endGroup_ = true;
  int outFd_ = -1;
  int errFd_ = -1;
  std::chrono::steady_clock::time_point started_;
  std::optional<ProcessEnd> end_;  // once reaped
};

// Runs a program to its end, or kills it at the deadline: how it ended.
// What it writes is captured (standard error apart, unless options send it
// into standard output).
ProcessEnd RunToEnd(const std::vector<std::string>& argv, ChildOptions options,
                    std::chrono::milliseconds deadline);

}  // namespace huevane::xtest
