// Runs a program as a child process and reports how it ended: status or
// signal, what it printed, how long it took and how much memory it held.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace huevane::reliability {

struct ProgramOptions {
  std::vector<std::string> argv{};     // argv[0] is looked up in PATH
  std::vector<std::string> set{};      // "NAME=value", over the inherited environment
  std::vector<std::string> unset{};    // names removed from it
  std::filesystem::path workingDir{};  // empty: this process's
};

struct ProgramEnd {
  bool exited = false;  // ended by exit, with `status`
  int status = -1;
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // killed at the deadline
  std::string out;        // what it wrote to stdout and stderr
  std::string err;
  long maxRssKiB = 0;  // its peak resident memory (that of its children when larger)
  std::chrono::milliseconds took{0};
};

// How a child ended, for test messages: "exit 1", "signal 11", "killed at the deadline".
std::string Describe(const ProgramEnd& end);

// The lines of text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

class RunningProgram {
 public:
  // Starts the program in a process group of its own, with stdin on
  // /dev/null; it is killed if this process dies first. Throws
  // std::runtime_error.
  explicit RunningProgram(const ProgramOptions& options);
  // Kills the group if it is still running.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Whether it has ended (it is reaped then; Finish reports how).
  bool Ended();
  // Waits until it ends or `deadline` has passed since the start; at the
  // deadline the whole group is killed.
  ProgramEnd Finish(std::chrono::milliseconds deadline);

 private:
  void Reap();

  pid_t pid_ = -1;
  bool reaped_ = false;
  int outFd_ = -1;
  int errFd_ = -1;
  std::chrono::steady_clock::time_point started_;
  ProgramEnd end_;
};

// Starts, waits, reports.
ProgramEnd RunProgram(const ProgramOptions& options, std::chrono::milliseconds deadline);

}  // namespace huevane::reliability
