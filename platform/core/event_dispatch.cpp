#include "platform/core/event_dispatch.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "platform/core/display.h"

namespace huevane::platform::core {

void ReportFailure(std::string_view what) {
  std::cerr << "huevane: " << what << std::endl;
}

void EventDispatch::Dispatch(const BackendEvent& event) {
  using Kind = BackendEvent::Kind;
  switch (event.kind) {
    case Kind::kKeyDown:
      events_.KeyDown(event.key, event.shift);
      break;
    case Kind::kButtonDown:
      click_.Press(event.button);
      break;
    case Kind::kButtonUp:
      if (click_.Release(event.button, event.overWindow)) events_.Click();
      break;
    case Kind::kButtonCancel:
      click_.Cancel();
      break;
    case Kind::kExpose:
      // One Paint draws the whole window: exposes still queued are done too.
      session_.events.Drop(Kind::kExpose);
      if (auto display = session_.display.lock()) display->Invalidate();
      Paint();
      break;
    case Kind::kCloseRequest:
      events_.CloseRequest();
      break;
    case Kind::kExclusiveLost:
      if (auto display = session_.display.lock()) display->NoteLoss();
      break;
    case Kind::kDisplayGone:
      // Nothing is left to restore or draw on.
      ReportFailure(event.reason);
      session_.backend->EndProcess(1);
      break;
    case Kind::kSignal:
      EndForSignal(event.key);
      break;
  }
}

// As the program's own end does, the display goes back to the desktop's
// before the process ends the way the signal would have ended it.
void EventDispatch::EndForSignal(int number) {
  if (auto display = session_.display.lock()) {
    try {
      display->RestoreMode();
      display->SetExclusive(false);
    } catch (const std::exception&) {
      // Ending is all that is left to do.
    }
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::signal(number, SIG_DFL);
  std::raise(number);
  session_.backend->EndProcess(128 + number);
  std::abort();  // GCC does not carry [[noreturn]] through a virtual call
}

// The Paint handler yields, so exposes can arrive while it runs. They are
// painted once it has returned, never by a Paint nested in it: however fast
// they come, the nesting stays one deep.
void EventDispatch::Paint() {
  if (painting_) {
    paintAgain_ = true;
    return;
  }
  struct Done {
    bool& painting;
    ~Done() { painting = false; }
  } done{painting_};
  painting_ = true;
  do {
    paintAgain_ = false;
    events_.Paint();
  } while (paintAgain_);
}

}  // namespace huevane::platform::core
