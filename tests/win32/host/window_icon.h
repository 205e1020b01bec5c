// What the tests read about a window beyond the shared X helpers: its icon.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/x_client.h"

namespace huevane::wine_test {

// One image of a window's icon as the window manager gets it: ARGB pixels.
struct WindowIcon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The images of the window's icon (_NET_WM_ICON), in the order given.
std::vector<WindowIcon> Icons(xtest::XClient& client, xtest::XWindow window);

}  // namespace huevane::wine_test
