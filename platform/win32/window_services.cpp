/*
 * Creates one borderless window, pumps its messages and turns them into calls on the program's
 * event handlers. Run has to come first: it stores the handlers, makes the hidden window and calls
 * Load. Messages then travel from DoEvents through DispatchPending to WindowProc, which finds the
 * object in the window's user data, and on to Handle. A handler's exception is parked in pending_
 * by Deliver and thrown again by RethrowPending once the system call has returned. The backend
 * state is also handed to the drawing API's root object, and DoEvents reads it to decide whether
 * it may sleep.
 */
#include "platform/win32/win32_platform.h"

// clang-format off
#include <windows.h>
#include <windowsx.h>
// clang-format on

#include <cstdio>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <utility>

#include "platform/win32/backend_state.h"
#include "platform/win32/directdraw_objects.h"
#include "platform/win32/failure_line.h"
#include "platform/win32/hresult.h"
#include "platform/win32/input.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/run_time.h"
#include "platform/win32/wide_text.h"

namespace huevane::platform::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"HuevaneWindow";
constexpr wchar_t kCaption[] = L"Huevane";
// How long a yield may sleep for the next message while the frame loop
// waits for exclusive mode or the window is minimised, so that the wait
// does not burn a core.
constexpr DWORD kIdleWaitMillis = 10;

// The sign bit of GetKeyState means down; the low bit is the toggle state and must not count. The
// state is that of the message last taken from the queue, so it fits the key press being handled.
bool KeyHeld(int virtualKey) {
  return GetKeyState(virtualKey) < 0;
}

class Win32WindowServices final : public WindowServices {
 public:
  Win32WindowServices() : backend_(std::make_shared<BackendState>()) { Randomize(); }

  ~Win32WindowServices() override {
    // DestroyWindow sends messages to WindowProc before it returns. That works here because the
    // members are destroyed after this body.
    if (window_ != nullptr) DestroyWindow(window_);
  }

  void Run(WindowEvents& events) override {
    try {
      // Set before the window exists, because CreateWindowExW already sends messages, and
      // WindowProc gives them default handling while events_ is null.
      events_ = &events;
      CreateMainWindow();
      events.Load();
    } catch (const std::exception& failure) {
      std::cerr << "huevane: " << failure.what() << std::endl;
      EndProcess(1);
    } catch (...) {
      std::cerr << "huevane: unknown failure" << std::endl;
      EndProcess(1);
    }
  }

  void ShowWindow() override {
    ::ShowWindow(window_, SW_SHOWMAXIMIZED);
    // Showing the window sends messages straight to WindowProc, outside DispatchPending, so a
    // handler's failure has to be picked up here.
    RethrowPending();
  }

  WindowHandle hWnd() const override { return reinterpret_cast<WindowHandle>(window_); }

  void MsgBox(std::string_view text, std::int32_t style, std::string_view title) override {
    const int answer =
        MessageBoxW(window_, Utf16(text).c_str(), Utf16(title).c_str(), static_cast<UINT>(style));
    if (answer == 0) ThrowLastError("MsgBox");
    // The box runs its own message loop, in which handlers can fail; the failure surfaces after
    // the box is dismissed.
    RethrowPending();
  }

  void DoEvents() override {
    if (DispatchPending()) return;
    if (backend_->waitingForExclusiveMode || (window_ != nullptr && IsIconic(window_))) {
      // Returns at the first new message or after 10 ms, whichever comes first. The second pass
      // handles what ended the wait, so that input is not left for the next yield.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWaitMillis, QS_ALLINPUT);
      DispatchPending();
    }
  }

  [[noreturn]] void EndProcess(int status) override {
    // ExitProcess does not unwind the stack, so buffered C output is written out first.
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(status));
  }

  std::string ProgramFolder() const override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length =
          GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) ThrowLastError("ProgramFolder");
      // A result equal to the buffer size means the path was cut off. The buffer then doubles, 260
      // to 520 to 1040 characters, until the path fits with its terminator.
      if (length < path.size()) {
        path.resize(length);
        return FolderOf(Utf8(path));
      }
      path.resize(path.size() * 2);
    }
  }

  void Randomize() override {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = static_cast<std::uint64_t>(counter.QuadPart);
    // seed_seq keeps 32 bits of each value, so both 64-bit clocks go in as two halves; passed
    // whole, they would lose their upper bits.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                       static_cast<std::uint32_t>(now.dwLowDateTime),
                       static_cast<std::uint32_t>(now.dwHighDateTime)};
    random_.seed(seed);
  }

  float Rnd() override { return UnitFloat(static_cast<std::uint32_t>(random_())); }

  std::shared_ptr<DirectX7> CreateDirectX() override { return MakeDirectX(backend_); }

 private:
  void CreateMainWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32WindowServices::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = LoadIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    // The class is not unregistered here, and registering the same name twice fails, so this can
    // succeed once per process.
    if (RegisterClassExW(&windowClass) == 0) ThrowLastError("RegisterClassEx");

    // Borderless; maximised when shown. Hidden until then.
    window_ =
        CreateWindowExW(0, kWindowClass, kCaption, WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, this);
    if (window_ == nullptr) ThrowLastError("CreateWindowEx");
  }

  // The icon resource at one size; none (the system's default) when the
  // executable carries no icon.
  static HICON LoadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(HUEVANE_ICON_RESOURCE),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  }

  // True when at least one message was handled.
  bool DispatchPending() {
    bool handled = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      handled = true;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      // Checked after each message, so a failure stops the pump at once and later messages stay
      // queued for the next call.
      RethrowPending();
    }
    return handled;
  }

  // A failure must not unwind through the window system's frames: the
  // handler's failure is kept and rethrown once the pump has control again.
  template <class Handler>
  void Deliver(Handler&& handler) {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      // The first failure wins. When a handler yields and a nested handler fails, the inner pump
      // rethrows, the outer handler unwinds to its own Deliver, and the failure is stored again
      // for the outer pump.
      if (!pending_) pending_ = std::current_exception();
    }
  }

  void RethrowPending() {
    if (!pending_) return;
    // Cleared before the throw, so one failure is not raised a second time by the next call.
    std::exception_ptr failure = std::exchange(pending_, nullptr);
    std::rethrow_exception(failure);
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object pointer given to CreateWindowExW arrives with this message. Earlier ones, such as
    // WM_GETMINMAXINFO, find no object and get default handling.
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32WindowServices*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
        // Read before the handler runs: a handler that yields takes newer messages from the queue,
        // which moves the key state on.
        const std::int16_t shift =
            ShiftState(KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), KeyHeld(VK_MENU));
        Deliver([&] { events_->KeyDown(keyCode, shift); });
        // The system keys keep their meaning (Alt+F4 asks to close).
        if (message == WM_SYSKEYDOWN) return DefWindowProcW(window, message, wParam, lParam);
        return 0;
      }
      case WM_LBUTTONDOWN:
        click_.Press();
        SetCapture(window);
        return 0;
      case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(window, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Decided before ReleaseCapture, which itself sends WM_CAPTURECHANGED and so cancels the
        // press. With the capture held, the point can lie outside the window and be negative,
        // hence the signed coordinate macros.
        const bool click = click_.Release(PtInRect(&client, at) != FALSE);
        ReleaseCapture();
        if (click) Deliver([&] { events_->Click(); });
        return 0;
      }
      case WM_CAPTURECHANGED:
      case WM_CANCELMODE:
        // Once the capture is lost, the button's release may go elsewhere, so the press is
        // dropped.
        click_.Cancel();
        break;
      case WM_PAINT: {
        // Validated before the handler runs: the handler yields, and a
        // region still invalid would raise WM_PAINT again inside it.
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        Deliver([&] { events_->Paint(); });
        return 0;
      }
      case WM_CLOSE:
        // DefWindowProcW would destroy the window on WM_CLOSE; returning 0 leaves the decision to
        // the handler.
        Deliver([&] { events_->QueryUnload(); });
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  std::shared_ptr<BackendState> backend_;
  HWND window_ = nullptr;
  // Not owned; the handlers must outlive the window.
  WindowEvents* events_ = nullptr;
  ClickTracker click_;
  std::exception_ptr pending_;
  std::mt19937 random_;
};

}  // namespace

std::unique_ptr<WindowServices> CreateWin32Platform() {
  RouteFailureLines();
  return std::make_unique<Win32WindowServices>();
}

}  // namespace huevane::platform::win32
