/*
 * Starts a command in its own process group, polls for its end and signals the whole group when it
 * has to stop. Wait alone collects the exit status and stores it; Running, End and the destructor
 * all build on that.
 */
#include "processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace huevane::wine_test {

Child::Child(const std::vector<std::string>& argv, const Environment& extra, const std::string& log,
             const std::string& folder) {
  // Everything the child needs is prepared before fork.
  std::vector<char*> args;
  // Only pointers are stored, so argv has to outlive the exec.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> settings;
  for (const auto& [name, value] : extra) settings.push_back(name + "=" + value);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) {
    setpgid(0, 0);
    // A test process that is killed takes its children with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in >= 0) dup2(in, 0);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    // putenv keeps the pointer itself, so these strings must stay alive until the exec.
    for (auto& setting : settings) putenv(setting.data());
    // Comes after the log is opened, so a relative log path counts from the parent's folder.
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    execvp(args[0], args.data());
    // A command that cannot be run shows up as status 127 from Wait, not as an exception. _exit
    // skips the exit handlers copied from the parent.
    _exit(127);
  }
  // Set on both sides of the fork, so the group exists whichever process runs first.
  setpgid(pid_, pid_);
}

Child::~Child() {
  End();
}

std::optional<int> Child::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // A stored status is returned without another waitpid, since a child can be collected only once.
  // A zero timeout still polls once.
  while (!status_) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      // A child killed by SIGKILL, signal 9, gives 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

bool Child::Running() {
  return !Wait(std::chrono::milliseconds(0));
}

void Child::End() {
  if (pid_ <= 0 || status_) return;
  // The negative pid addresses the group. Ending takes up to about four seconds, two after each
  // signal.
  kill(-pid_, SIGTERM);
  if (Wait(std::chrono::milliseconds(2000))) return;
  kill(-pid_, SIGKILL);
  Wait(std::chrono::milliseconds(2000));
}

int RunToEnd(const std::vector<std::string>& argv, const Environment& extra, const std::string& log,
             std::chrono::milliseconds timeout) {
  Child child(argv, extra, log);
  const auto status = child.Wait(timeout);
  // Only a missing status throws; a non-zero one is returned for the caller to judge.
  if (!status) {
    child.End();
    throw std::runtime_error(argv[0] + " did not finish in time");
  }
  return *status;
}

}  // namespace huevane::wine_test
