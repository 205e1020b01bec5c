// A stand-in for the program around the SDL backend's message box and window
// canvas, run by the tests as a child process on an X server or a Wayland
// compositor. It reports on standard error, one line each:
//
//   huevane_box_probe box [TEXT_FILE]
//     Inside the backend's Run, like the program, shows the message box with
//     the program's help text (or the file's), then pumps the program's
//     events for a moment. Reports "dismissed: HOW" and "program input:
//     KEYS keys, CLICKS clicks" (what reached the program's window
//     handlers), or the failure; exit status 0, or 1 on a failure.
//
//   huevane_box_probe canvas WIDTH HEIGHT [surface|renderer]
//     A window of that size with a canvas showing the test pattern; reports
//     "shown: PATH" and waits for Return, or the window's close.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "app/help_text.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_canvas.h"
#include "tests/sdl/test_pattern.h"

namespace huevane::platform::sdl::testing {
namespace {

void Report(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

class CountingEvents final : public WindowEvents {
 public:
  std::function<void()> onLoad;
  int keys = 0;
  int clicks = 0;

  void Load() override { onLoad(); }
  void KeyDown(std::int16_t, std::int16_t) override { ++keys; }
  void Click() override { ++clicks; }
  void Paint() override {}
  void CloseRequest() override {}
};

int Box(const std::string& text) {
  auto platform = CreateSdlPlatform();
  CountingEvents events;
  int status = 0;
  events.onLoad = [&] {
    try {
      const Dismissal how = ShowMessageBox(text, MB_ICONINFORMATION, "Info", nullptr);
      // Whatever the box left in the queue reaches the program now.
      for (int i = 0; i < 20; ++i) {
        platform->YieldToEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      Report(std::string("dismissed: ") + DismissalName(how));
      Report("program input: " + std::to_string(events.keys) + " keys, " +
             std::to_string(events.clicks) + " clicks");
    } catch (const Failure& failure) {
      Report(std::string("huevane_box_probe: ") + failure.what());
      status = 1;
    }
  };
  platform->Run(events);
  return status;
}

int Canvas(int width, int height, std::optional<CanvasPath> path) {
  // As the backend starts video: the window surface over shared memory on X11.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Report(std::string("huevane_box_probe: SDL_Init: ") + SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Canvas", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  int status = 0;
  try {
    if (window == nullptr) throw Failure("SDL_CreateWindow", status::kGeneric, SDL_GetError());
    WindowCanvas canvas(window, "Canvas", path);
    SDL_ShowWindow(window);
    bool draw = true, reported = false;
    for (;;) {
      if (draw) {
        const CanvasPixels pixels = canvas.Pixels();
        for (int y = 0; y < pixels.height; ++y) {
          for (int x = 0; x < pixels.width; ++x) {
            pixels.Row(y)[x] = canvas.packing().Pack(PatternPixel(x, y));
          }
        }
        canvas.Present();
        if (!reported) {
          Report(std::string("shown: ") +
                 (canvas.path() == CanvasPath::kWindowSurface ? "surface" : "renderer"));
          reported = true;
        }
      }
      SDL_Event event;
      if (SDL_WaitEvent(&event) == 0) break;
      if (event.type == SDL_QUIT ||
          (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        break;
      }
      draw = event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
    }
  } catch (const Failure& failure) {
    Report(std::string("huevane_box_probe: ") + failure.what());
    status = 1;
  }
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

int main(int argc, char** argv) {
  using namespace huevane::platform::sdl;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "box" && argc <= 3) {
    std::string text = huevane::HelpMessage();
    if (argc == 3) {
      std::ifstream in(argv[2], std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return testing::Box(text);
  }
  if (mode == "canvas" && (argc == 4 || argc == 5)) {
    std::optional<CanvasPath> path;
    if (argc == 5) {
      path =
          std::string(argv[4]) == "renderer" ? CanvasPath::kRenderer : CanvasPath::kWindowSurface;
    }
    return testing::Canvas(std::atoi(argv[2]), std::atoi(argv[3]), path);
  }
  std::fprintf(stderr,
               "usage: huevane_box_probe box [TEXT_FILE] | canvas WIDTH HEIGHT "
               "[surface|renderer]\n");
  return 2;
}
