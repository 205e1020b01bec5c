#include "tests/support/weston.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

#include "tests/support/poll.h"
#include "tests/support/x_client.h"

namespace huevane::xtest {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool Weston::Installed() {
  return OnPath("weston");
}

Weston::Weston(const XServer& server, int width, int height) {
  // A runtime folder of the test's own: the socket lives there, and weston
  // wants it private.
  runtimeDir_ = std::filesystem::temp_directory_path() /
                ("huevane-weston-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(runtimeDir_);
  std::filesystem::permissions(runtimeDir_, std::filesystem::perms::owner_all);
  socket_ = "wayland-test";
  weston_.emplace(
      std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman",
                               "--socket=" + socket_, "--width=" + std::to_string(width),
                               "--height=" + std::to_string(height), "--idle-time=0",
                               "--no-config"},
      ChildOptions{
          .env = {"DISPLAY=" + server.display(), "XDG_RUNTIME_DIR=" + runtimeDir_.string()},
          .unset = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"}});
  // Ready once its socket is there and its output's window is on the screen
  // with the X keyboard focus. The focus is given once, before any client:
  // weston forgets its clients' keyboard focus when it sees the X focus
  // leave, and under load it may miss the focus coming back, so a test
  // that moved the X focus around a client would lose that client's keys.
  XClient x(server.display());
  const bool ready = WaitUntil(
      [&] {
        if (!std::filesystem::exists(runtimeDir_ / socket_)) return false;
        const auto output = x.FindWindows("Weston Compositor - screen0");
        if (output.empty() || !x.Viewable(output.front())) return false;
        if (x.FocusedWindow() == output.front()) return true;
        x.Focus(output.front());
        x.Sync();
        return x.FocusedWindow() == output.front();
      },
      kStartTimeout);
  if (!ready) {
    weston_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
    throw std::runtime_error("weston did not start on " + server.display());
  }
}

Weston::~Weston() {
  weston_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(runtimeDir_, ignored);
}

ChildOptions Weston::ClientOptions(ChildOptions options) const {
  options.env.push_back("WAYLAND_DISPLAY=" + socket_);
  options.env.push_back("XDG_RUNTIME_DIR=" + runtimeDir_.string());
  options.unset.push_back("DISPLAY");
  options.unset.push_back("SDL_VIDEODRIVER");
  return options;
}

}  // namespace huevane::xtest
