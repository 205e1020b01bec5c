// Tests on a real X server: each test starts its own Xvfb (optionally with
// openbox), points SDL at it and ends it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/constants.h"
#include "platform/directdraw.h"
#include "tests/support/poll.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"

namespace huevane::platform::sdl::testing {

using namespace std::chrono_literals;

class OnXServer : public ::testing::Test {
 protected:
  void Start(const xtest::XServerOptions& options) {
    server_.emplace(options);
    server_->Export();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    client_.emplace(server_->display());
  }
  xtest::XClient& x() { return *client_; }

  void TearDown() override {
    client_.reset();
    server_.reset();
  }

 private:
  std::optional<xtest::XServer> server_;
  std::optional<xtest::XClient> client_;
};

// Yields until the drawing object reports status, or the deadline passes.
template <typename Yield>
bool WaitForStatus(DirectDraw7& directDraw, std::int32_t status, Yield&& yield,
                   std::chrono::milliseconds timeout = 3000ms) {
  return xtest::WaitUntil(
      [&] {
        yield();
        return directDraw.TestCooperativeLevel() == status;
      },
      timeout, 2ms);
}

}  // namespace huevane::platform::sdl::testing
