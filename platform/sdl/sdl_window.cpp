#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "assets/icon.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/session_bus.h"
#include "platform/sdl/video_drivers.h"
#include "platform/sdl/wayland_seat.h"

namespace huevane::platform::sdl {
namespace {

bool IsWayland(std::string_view driver) {
  return driver.size() == 7 && SDL_strncasecmp(driver.data(), "wayland", 7) == 0;
}

// SDL 2.26 crashes in SDL_Init on a Wayland compositor without a seat.
// The user's SDL_VIDEODRIVER is obeyed as it is, unless it names a driver
// that shows nothing; otherwise only a driver that reaches a screen will do,
// so that no display fails instead of running invisibly.
void StartVideo(bool invisibleDrivers) {
  // SDL opens the session bus as it starts.
  PreventBusAutolaunch();
  // The backend takes the ending signals itself, and the window system's
  // close request is the program's to answer: SDL_QUIT then only comes
  // when the display went away.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The window surface goes straight to the window system (XShm on X11):
  // cheaper than any renderer for a full frame of software pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SDL 2.26 can crash in a libdecor callback for a window it has just
  // destroyed (the help box's); the full-screen window has no decorations
  // to draw anyway.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  // SDL's own reasons ("x11 not available") do not say what was looked for.
  const auto noScreen = [](const std::string& reasons) {
    return Failure("SDL_Init", status::kNoDisplay,
                   NoScreenReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), reasons));
  };
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && *chosen != '\0') {
    if (!invisibleDrivers && !ShowsWindows(chosen)) {
      throw noScreen(std::string("SDL_VIDEODRIVER=") + chosen + " shows windows on no screen");
    }
    if (IsWayland(chosen)) {
      if (auto why = WaylandWithoutSeat()) throw noScreen(*why);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw noScreen(SDL_GetError());
    return;
  }
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
  std::string reasons;
  for (const auto& driver : ScreenDrivers(available, std::getenv("XDG_RUNTIME_DIR") != nullptr)) {
    if (IsWayland(driver)) {
      if (auto why = WaylandWithoutSeat()) {
        reasons += (reasons.empty() ? "" : "; ") + *why;
        continue;
      }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    reasons += (reasons.empty() ? "" : "; ") + std::string(SDL_GetError());
  }
  throw noScreen(reasons.empty() ? "no video driver can show a window" : reasons);
}

// The 32x32 image; SDL gives the window system one icon image.
void SetIcon(SDL_Window* window) {
  std::vector<std::uint32_t> pixels = IconPixels(assets::kIcon32, assets::kIconPalette);
  const int side = assets::kIcon32.size;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32, side * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // a window without its icon still works
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::vector<std::uint32_t> IconPixels(const assets::IconImage& image,
                                      const std::array<assets::IconColour, 16>& palette) {
  const auto count = static_cast<std::size_t>(image.size) * static_cast<std::size_t>(image.size);
  std::vector<std::uint32_t> pixels(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t index = image.indices[i];
    if (index == 0 || index >= palette.size()) continue;  // transparent: alpha 0
    const assets::IconColour c = palette[index];
    pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(c.red) << 16 |
                static_cast<std::uint32_t>(c.green) << 8 | c.blue;
  }
  return pixels;
}

SdlWindow::SdlWindow(bool invisibleDrivers) {
  StartVideo(invisibleDrivers);
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw Failure("SDL_GetDesktopDisplayMode", status::kNoDisplay, reason);
  }
  window_ = SDL_CreateWindow("Huevane", 0, 0, desktop.w, desktop.h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (window_ == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw Failure("SDL_CreateWindow", status::kGeneric, reason);
  }
  SetIcon(window_);
  id_ = SDL_GetWindowID(window_);
  x11_ = x11::Of(window_);
  handle_ = x11_ ? static_cast<WindowHandle>(x11_->window) : id_;
  if (x11_) {
    x11::Watch(*x11_);
    // The X events SDL does not act on itself: the window destroyed by
    // another program, the window manager gone.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

void SdlWindow::TakeFocus() {
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (x11_) {
    x11::RequestFullscreen(*x11_, fullscreen);
    return;
  }
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Contains(int x, int y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return x >= 0 && y >= 0 && x < width && y < height;
}

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace huevane::platform::sdl
