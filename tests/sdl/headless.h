// Headless tests: SDL's dummy video driver, whose window surface is plain
// memory the tests can read, and events pushed as the window system would
// send them.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window.h"

namespace huevane::platform::sdl::testing {

class Headless : public ::testing::Test {
 protected:
  // SDL reads this variable when its video part starts, so it has to be set before a test creates
  // a platform. The final 1 replaces a value already in the environment.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

// Relies on Handle() carrying SDL's own window ID, as the event helpers below do.
inline SDL_Window* WindowOf(const WindowServices& services) {
  return SDL_GetWindowFromID(static_cast<Uint32>(services.Handle()));
}

// A copy of the pixels, row by row without padding: at width 640, at(2, 1) reads entry 642.
// Coordinates are not range-checked.
struct WindowImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// What the window surface holds, as colours.
inline WindowImage ReadWindow(const WindowServices& services) {
  // The surface belongs to the window, so it is not freed here, and it is fetched anew on each
  // call because a resize invalidates it.
  SDL_Surface* s = SDL_GetWindowSurface(WindowOf(services));
  WindowImage image;
  if (s == nullptr) {
    ADD_FAILURE() << "no window surface: " << SDL_GetError();
    return image;
  }
  image.width = s->w;
  image.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes and may exceed the visible row, so rows are found through it and not
    // through the width.
    const auto* row = reinterpret_cast<const std::uint8_t*>(s->pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // Zeroed first because the copy fills only BytesPerPixel bytes of it.
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + static_cast<std::size_t>(x) * s->format->BytesPerPixel,
                  s->format->BytesPerPixel);
      std::uint8_t r = 0, g = 0, b = 0;
      SDL_GetRGB(pixel, s->format, &r, &g, &b);
      image.rgb.push_back(static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
                          b);
    }
  }
  return image;
}

// Scribbles over the window surface, so a test sees whether the next flip
// presented anything.
inline void Scribble(const WindowServices& services) {
  SDL_Surface* s = SDL_GetWindowSurface(WindowOf(services));
  // In a helper, ASSERT ends only the helper; the calling test runs on.
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x12, 0x34, 0x56));
}
// Scribble's three components as ReadWindow packs them: 0x12 << 16 | 0x34 << 8 | 0x56. Change both
// together.
constexpr std::uint32_t kScribble = 0x123456;

// Only queues the event; a test must then yield to events before it checks the effect.
inline void PushWindowEvent(const WindowServices& services, SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = static_cast<Uint32>(services.Handle());
  e.window.event = static_cast<Uint8>(what);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The modifiers travel in the event alone; SDL's own keyboard state does not change. No matching
// key-up is pushed.
inline void PushKey(const WindowServices& services, SDL_Scancode scancode, SDL_Keycode key,
                    std::uint16_t mod, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = static_cast<Uint32>(services.Handle());
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void PushButton(const WindowServices& services, bool down, std::uint8_t button, int x,
                       int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = static_cast<Uint32>(services.Handle());
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace huevane::platform::sdl::testing
