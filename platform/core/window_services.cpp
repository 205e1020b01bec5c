#include "platform/core/window_services.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>

#include "platform/core/drawing.h"
#include "platform/core/event_dispatch.h"
#include "platform/core/folder.h"
#include "platform/core/program_folder.h"
#include "platform/core/random.h"
#include "platform/core/session.h"

namespace huevane::platform::core {
namespace {

// While the program waits for exclusive mode to come back, its wait is a
// loop of yields: each may sleep this long for the window system's next event.
constexpr std::chrono::milliseconds kIdleWait(10);

class CoreWindowServices final : public WindowServices {
 public:
  explicit CoreWindowServices(std::shared_ptr<Backend> backend)
      : session_(std::make_shared<Session>(std::move(backend))) {}

  void Run(WindowEvents& events) override {
    try {
      session_->backend->OpenWindow(session_->events);
      dispatch_.emplace(*session_, events);
      events.Load();
    } catch (const std::exception& failure) {
      Backstop(failure.what());
    } catch (...) {
      Backstop("a failure of unknown kind");
    }
    dispatch_.reset();
  }

  void ShowWindow() override { session_->backend->ShowWindow(); }
  WindowHandle Handle() const override { return session_->backend->Handle(); }

  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override {
    session_->backend->ShowMessageBox(text, style, title);
    session_->backend->PollEvents();
    // A signal or the display's end while the box was up ends the run now.
    if (auto ending = session_->events.TakeEnding(); ending && dispatch_) {
      dispatch_->Dispatch(*ending);
    }
    // What was typed or clicked for the box is not meant for the program.
    for (auto kind : {BackendEvent::Kind::kKeyDown, BackendEvent::Kind::kButtonDown,
                      BackendEvent::Kind::kButtonUp}) {
      session_->events.Drop(kind);
    }
  }

  void YieldToEvents() override {
    if (DispatchPending() || !dispatch_ || !session_->waitingForExclusive) return;
    session_->backend->WaitForEvents(kIdleWait);
    DispatchPending();
  }

  [[noreturn]] void EndProcess(int status) override {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    session_->backend->EndProcess(status);
    std::abort();  // GCC does not carry [[noreturn]] through a virtual call
  }

  std::string ProgramFolder() const override {
    const std::string beside = FolderOf(session_->backend->ExecutablePath());
    return session_->backend->InstallsPicturesApart() ? ProgramFolderBeside(beside) : beside;
  }
  void SeedRandomFromClock() override { random_.SeedFromClock(); }
  float NextRandom() override { return random_.Next(); }
  std::shared_ptr<DirectX7> CreateDirectX() override { return MakeDirectX(session_); }

 private:
  // True when at least one event was handled. Each event leaves the queue
  // before its handler runs, so handlers may yield again themselves.
  bool DispatchPending() {
    if (!dispatch_) return false;
    session_->backend->PollEvents();
    bool handled = false;
    while (dispatch_) {
      std::optional<BackendEvent> event = session_->events.Pop();
      if (!event) break;
      dispatch_->Dispatch(*event);
      handled = true;
    }
    return handled;
  }

  [[noreturn]] void Backstop(const char* what) {
    ReportFailure(what);
    EndProcess(1);
  }

  std::shared_ptr<Session> session_;
  std::optional<EventDispatch> dispatch_;
  RandomNumbers random_;
};

}  // namespace

std::unique_ptr<WindowServices> CreateWindowServices(std::shared_ptr<Backend> backend) {
  return std::make_unique<CoreWindowServices>(std::move(backend));
}

}  // namespace huevane::platform::core
