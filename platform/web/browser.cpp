/*
 * Carries calls between the C++ program and the page's huevanePage object. The JavaScript bodies
 * read and write the program's memory directly, and the C++ functions below turn strings, sizes
 * and flags into the pointers and numbers those bodies take. No state is kept on this side: what
 * lasts between calls lives in the page. The web backend runs StartPage before it stores pictures
 * or creates a screen.
 */
#include "platform/web/browser.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace huevane::platform::web::browser {
namespace {

// clang-format off
EM_JS(void, js_start_page, (), { huevanePage.start(); });
// The text is allocated on the program's heap and is the caller's to free. lengthBytesUTF8 leaves
// out the closing zero, so a folder of 5 bytes takes 6.
EM_JS(char*, js_page_folder, (), {
  const folder = huevanePage.folder();
  const size = lengthBytesUTF8(folder) + 1;
  const text = _malloc(size);
  stringToUTF8(folder, text, size);
  return text;
});
EM_ASYNC_JS(void, js_store_pictures, (const char* folder), {
  await huevanePage.storePictures(UTF8ToString(folder));
});
EM_JS(void, js_show_canvas, (), { huevanePage.showCanvas(); });
EM_JS(int, js_take_resized, (), { return huevanePage.takeResized(); });
EM_JS(int, js_escape_locked, (), { return huevanePage.escapeLocked(); });
EM_JS(int, js_in_viewport, (double x, double y), {
  return x >= 0 && y >= 0 && x < innerWidth && y < innerHeight;
});
// A string_view need not end in a zero byte, so the lengths bound the reading.
EM_ASYNC_JS(void, js_show_box, (const char* text, int textLength, const char* title,
                                int titleLength, int information), {
  await huevanePage.showBox(UTF8ToString(title, titleLength), UTF8ToString(text, textLength),
                            information !== 0);
});
EM_ASYNC_JS(void, js_wait_frame, (double ms), { await huevanePage.waitFrame(ms); });
EM_ASYNC_JS(void, js_wait_events, (double ms), { await huevanePage.waitEvents(ms); });
// Not an async binding: browser callbacks call it while the program is suspended in a wait, and
// ASYNCIFY cannot suspend a second time then.
EM_JS(void, js_wake, (), { huevanePage.wake(); });
EM_JS(void, js_end_page, (int status), { huevanePage.end(status); });
EM_ASYNC_JS(void, js_halt, (), { await new Promise(() => {}); });

// HEAP32 counts in 4-byte ints, so the byte address is divided by 4: address 1024 gives elements
// 256 and 257.
EM_JS(void, js_canvas_box, (int* size), {
  const box = huevanePage.canvasBox();
  HEAP32[size >> 2] = box.width;
  HEAP32[(size >> 2) + 1] = box.height;
});
EM_JS(void, js_clear_canvas, (int width, int height), {
  huevanePage.clearCanvas(width, height);
});
// The array is a view of the program's memory, not a copy, and its length comes from width and
// height alone: rgba must hold at least width x height pixels.
EM_JS(void, js_draw_pixels, (const void* rgba, int left, int top, int width, int height), {
  huevanePage.drawPixels(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                         left, top, width, height);
});
EM_JS(void, js_request_fullscreen, (), { huevanePage.requestFullscreen(); });
EM_JS(void, js_exit_fullscreen, (), { huevanePage.exitFullscreen(); });
// clang-format on

class CanvasOfPage final : public Page {
 public:
  PixelSize CanvasBox() override {
    int size[2] = {0, 0};
    js_canvas_box(size);
    return {size[0], size[1]};
  }
  void ClearCanvas(PixelSize size) override { js_clear_canvas(size.width, size.height); }
  void DrawPixels(std::span<const std::uint32_t> rgba, int left, int top, int width,
                  int height) override {
    js_draw_pixels(rgba.data(), left, top, width, height);
  }
  void RequestFullscreen() override { js_request_fullscreen(); }
  void ExitFullscreen() override { js_exit_fullscreen(); }
};

}  // namespace

void StartPage() {
  js_start_page();
}

std::string PageFolder() {
  char* text = js_page_folder();
  std::string folder(text);
  std::free(text);
  return folder;
}

void StorePictures(const std::string& folder) {
  js_store_pictures(folder.c_str());
}

void ShowCanvas() {
  js_show_canvas();
}
bool TakeResized() {
  return js_take_resized() != 0;
}
bool EscapeLocked() {
  return js_escape_locked() != 0;
}
bool InViewport(double x, double y) {
  return js_in_viewport(x, y) != 0;
}

void ShowBox(std::string_view text, std::string_view title, bool information) {
  js_show_box(text.data(), static_cast<int>(text.size()), title.data(),
              static_cast<int>(title.size()), information ? 1 : 0);
}

void WaitFrame(double ms) {
  js_wait_frame(ms);
}
void WaitEvents(double ms) {
  js_wait_events(ms);
}
void Wake() {
  js_wake();
}
void EndPage(int status) {
  js_end_page(status);
}
void Halt() {
  js_halt();
}

std::shared_ptr<Page> CanvasPage() {
  return std::make_shared<CanvasOfPage>();
}

}  // namespace huevane::platform::web::browser
