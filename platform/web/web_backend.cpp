#include "platform/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/constants.h"
#include "platform/core/event_queue.h"
#include "platform/core/window_services.h"
#include "platform/failure.h"
#include "platform/web/browser.h"
#include "platform/web/page_input.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_screen.h"

namespace huevane::platform::web {
namespace {

// The page's events, as the browser reports them: each is queued, then the
// program's wait for events ends. The handlers run later, in its yields.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* input) {
  auto& page = *static_cast<PageInput*>(input);
  EM_BOOL ownAction = EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    page.conditions().escapeLocked = browser::EscapeLocked();
    ownAction = page.KeyDown({event->code, event->key, event->shiftKey != 0, event->ctrlKey != 0,
                              event->altKey != 0, event->metaKey != 0})
                    ? EM_TRUE
                    : EM_FALSE;
  } else {
    page.KeyUp(event->code);
  }
  browser::Wake();
  return ownAction;
}

EM_BOOL OnButton(int type, const EmscriptenMouseEvent* event, void* input) {
  auto& page = *static_cast<PageInput*>(input);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    page.ButtonDown(event->button);
  } else {
    page.ButtonUp(event->button, browser::InViewport(static_cast<double>(event->clientX),
                                                     static_cast<double>(event->clientY)));
  }
  browser::Wake();
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* input) {
  static_cast<PageInput*>(input)->FocusLost();
  browser::Wake();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* input) {
  static_cast<PageInput*>(input)->VisibilityChanged(event->hidden == 0);
  browser::Wake();
  return EM_FALSE;
}

EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent* event, void* input) {
  static_cast<PageInput*>(input)->FullscreenChanged(event->isFullscreen != 0);
  browser::Wake();
  return EM_FALSE;
}

class WebBackend final : public core::Backend {
 public:
  void OpenWindow(core::EventQueue& events) override {
    if (input_) throw Failure("Run", status::kGeneric, "the page is running already");
    input_.emplace(events);
    browser::StartPage();
    Listen();
  }

  // The canvas was laid out from the start, hidden, so its size is known.
  void ShowWindow() override { browser::ShowCanvas(); }
  WindowHandle Handle() const override { return input_ ? kPageWindow : 0; }

  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override {
    if (input_) input_->BoxOpened();
    browser::ShowBox(text, title, (style & MB_ICONINFORMATION) == MB_ICONINFORMATION);
    if (input_) input_->BoxClosed();
  }

  void PollEvents() override {
    if (input_ && browser::TakeResized()) input_->Resized();
  }

  void WaitForEvents(std::chrono::milliseconds timeout) override {
    browser::WaitEvents(static_cast<double>(timeout.count()));
  }

  std::shared_ptr<core::Screen> CreateScreen() override {
    if (!input_) throw Failure("DirectDrawCreate", status::kNoDisplay, "the page is not open");
    // The pictures were fetched while the help box was read.
    if (!picturesStored_) {
      browser::StorePictures(browser::PageFolder());
      picturesStored_ = true;
    }
    return std::make_shared<WebScreen>(browser::CanvasPage(), input_->conditions());
  }

  // The program's folder is the page's: its pictures lie beside it.
  std::string ExecutablePath() const override { return browser::PageFolder() + "/huevane"; }
  // The pictures lie beside the page.
  bool InstallsPicturesApart() const override { return false; }

  core::Clock& clock() override { return clock_; }

  // A page has no process to end, and no desktop to go back to: it says
  // that the demo has ended and how to start it again. The program stays
  // suspended, rather than exiting through an exception the page would
  // report as an error.
  [[noreturn]] void EndProcess(int status) override {
    emscripten_html5_remove_all_event_listeners();
    browser::EndPage(status);
    for (;;) browser::Halt();
  }

 private:
  static constexpr WindowHandle kPageWindow = 1;

  // In the capture phase on the window: the page's handlers, the help box's
  // among them, see each event only after it has been counted here.
  void Listen() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    void* input = &*input_;
    emscripten_set_keydown_callback(window, input, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, input, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(window, input, EM_TRUE, OnButton);
    emscripten_set_mouseup_callback(window, input, EM_TRUE, OnButton);
    // Not in the capture phase: there every element's blur passes the
    // window too (the help box's OK button as the box closes).
    emscripten_set_blur_callback(window, input, EM_FALSE, OnBlur);
    emscripten_set_visibilitychange_callback(input, EM_TRUE, OnVisibility);
    emscripten_set_fullscreenchange_callback(document, input, EM_TRUE, OnFullscreen);
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) {
      input_->conditions().visible = now.hidden == 0;
    }
  }

  std::optional<PageInput> input_;
  WebClock clock_;
  bool picturesStored_ = false;
};

}  // namespace

std::shared_ptr<core::Backend> CreateWebBackend() {
  return std::make_shared<WebBackend>();
}

std::unique_ptr<WindowServices> CreateWebPlatform() {
  return core::CreateWindowServices(CreateWebBackend());
}

}  // namespace huevane::platform::web
