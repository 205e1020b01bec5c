/*
 * Runs the program's window and feeds its messages to the core as events. OpenWindow comes first,
 * since showing the window, message boxes and the screen all use the handle it creates. PollEvents
 * dispatches waiting messages to WindowProc, which finds the backend object through the window's
 * user data and passes them to its Handle overload. That overload only queues events; the core
 * acts on them later.
 */
#include "platform/win32/win32_backend.h"

// clang-format off
#include <windows.h>
#include <windowsx.h>
#include <ddraw.h>
// clang-format on

#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_queue.h"
#include "platform/core/window_services.h"
#include "platform/failure.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/failure_line.h"
#include "platform/win32/hresult.h"
#include "platform/win32/input.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_screen.h"

namespace huevane::platform::win32 {
namespace {

using core::BackendEvent;

constexpr wchar_t kWindowClass[] = L"HuevaneWindow";
constexpr wchar_t kCaption[] = L"Huevane";

bool KeyHeld(int virtualKey) {
  // GetKeyState sets the top bit of its 16-bit result while a key is down, which makes it
  // negative. It reports the state as of the last message retrieved, so it fits the key message
  // being handled.
  return GetKeyState(virtualKey) < 0;
}

// The window stores a raw pointer to this object, so the object must stay at one address for as
// long as the window exists.
class Win32Backend final : public core::Backend {
 public:
  ~Win32Backend() override {
    // DestroyWindow sends messages to WindowProc before it returns, so the event queue must still
    // exist at this point.
    if (window_ != nullptr) DestroyWindow(window_);
  }

  void OpenWindow(core::EventQueue& events) override {
    // Set before the window is created, because CreateWindowExW already sends messages to
    // WindowProc before it returns.
    events_ = &events;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32Backend::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = LoadIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0) ThrowLastError("RegisterClassEx");

    // Borderless; maximised when shown. Hidden until then.
    window_ =
        CreateWindowExW(0, kWindowClass, kCaption, WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, this);
    if (window_ == nullptr) ThrowLastError("CreateWindowEx");
  }

  void ShowWindow() override { ::ShowWindow(window_, SW_SHOWMAXIMIZED); }

  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(window_); }

  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override {
    // Zero is the failure result; a pressed button gives a positive number, which is dropped. The
    // box runs its own message loop, so events can still be queued while it is open.
    const int answer =
        MessageBoxW(window_, Utf16(text).c_str(), Utf16(title).c_str(), static_cast<UINT>(style));
    if (answer == 0) ThrowLastError("ShowMessageBox");
  }

  // The window procedure queues the events of the messages dispatched here.
  void PollEvents() override {
    MSG message;
    // The null window takes messages for every window of this thread. The loop ends when none is
    // waiting and does not block.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  void WaitForEvents(std::chrono::milliseconds timeout) override {
    // Waits with no handles, so new input or the timeout ends it. Messages stay queued for
    // PollEvents, which should run before the next wait because input already looked at does not
    // wake it.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeout.count()), QS_ALLINPUT);
  }

  std::shared_ptr<core::Screen> CreateScreen() override {
    void* created = nullptr;
    Check(DirectDrawCreateEx(nullptr, &created, IID_IDirectDraw7, nullptr), "DirectDrawCreate");
    return std::make_shared<Win32Screen>(AdoptCom(static_cast<IDirectDraw7*>(created)), window_);
  }

  // In UTF-8, whatever the folder's script.
  std::string ExecutablePath() const override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      // A buffer that is too small gives a cut path and a length equal to the buffer size, so only
      // a shorter length is a complete path. Otherwise the buffer doubles and the call repeats:
      // 260, 520, 1040 characters.
      const DWORD length =
          GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) ThrowLastError("ProgramFolder");
      if (length < path.size()) {
        path.resize(length);
        return Utf8(path);
      }
      path.resize(path.size() * 2);
    }
  }

  bool InstallsPicturesApart() const override { return false; }

  core::Clock& clock() override { return clock_; }

  [[noreturn]] void EndProcess(int status) override { ExitProcess(static_cast<UINT>(status)); }

 private:
  // The icon resource at one size; none (the system's default) when the
  // executable carries no icon.
  static HICON LoadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(HUEVANE_ICON_RESOURCE),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The creation parameters carry the object pointer given to CreateWindowExW. Messages arriving
    // before it is stored find null below and get the default handling.
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->events_ == nullptr) {
      return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(window, message, wParam, lParam);
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        const auto keyCode = static_cast<std::int16_t>(wParam & 0xFFFF);
        // Holding a key repeats the message, so one long press can queue several KeyDown events.
        events_->Push(BackendEvent::KeyDown(
            keyCode, ShiftState(KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), KeyHeld(VK_MENU))));
        // The system keys keep their meaning (Alt+F4 asks to close).
        if (message == WM_SYSKEYDOWN) return DefWindowProcW(window, message, wParam, lParam);
        return 0;
      }
      case WM_LBUTTONDOWN:
        events_->Push(BackendEvent::ButtonDown(1));
        // Capture brings the release to this window even when the pointer has left it.
        SetCapture(window);
        return 0;
      case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(window, &client);
        // These macros keep the sign: under capture the pointer can be left of or above the
        // window, and -1 must not turn into 65535.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // PtInRect leaves out the right and bottom edges: in a client area 640 wide, x = 639 is
        // inside and 640 is not. The push comes before ReleaseCapture, so the queue holds the
        // release ahead of the cancel.
        events_->Push(BackendEvent::ButtonUp(1, PtInRect(&client, at) != FALSE));
        ReleaseCapture();  // its WM_CAPTURECHANGED comes after the release
        return 0;
      }
      case WM_CAPTURECHANGED:
      case WM_CANCELMODE:
        // Losing the capture for whatever reason ends a press, so a button is not left held when
        // its release goes elsewhere.
        events_->Push(BackendEvent::Of(BackendEvent::Kind::kButtonCancel));
        break;
      case WM_PAINT: {
        // Validated at once: the Paint handler runs later, in a yield.
        PAINTSTRUCT paint;
        // This pair clears the update region. Without it Windows would keep producing WM_PAINT and
        // the loop in PollEvents would not run dry.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        events_->Push(BackendEvent::Of(BackendEvent::Kind::kExpose));
        return 0;
      }
      case WM_CLOSE:
        // The default handling would destroy the window at once; returning 0 leaves that decision
        // to the program.
        events_->Push(BackendEvent::Of(BackendEvent::Kind::kCloseRequest));
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  // Borrowed from the caller of OpenWindow, never deleted here.
  core::EventQueue* events_ = nullptr;
  core::SystemClock clock_;
};

}  // namespace

std::shared_ptr<core::Backend> CreateWin32Backend() {
  return std::make_shared<Win32Backend>();
}

std::unique_ptr<WindowServices> CreateWin32Platform() {
  // A window program has no console: the run's one failure line goes where
  // a user can see it.
  RouteFailureLines();
  return core::CreateWindowServices(CreateWin32Backend());
}

}  // namespace huevane::platform::win32
