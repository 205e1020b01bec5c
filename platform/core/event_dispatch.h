// The backends' events as the window's events: the click rule, one Paint at
// a time, and what the window system says about exclusive mode.
#pragma once

#include "platform/core/click_rule.h"
#include "platform/core/session.h"
#include "platform/window.h"

namespace huevane::platform::core {

class EventDispatch {
 public:
  EventDispatch(Session& session, WindowEvents& events) : session_(session), events_(events) {}

  // Runs the handler the event calls for, if any. A handler may yield, and
  // so come back here for the events after it.
  void Dispatch(const BackendEvent& event);

 private:
  void Paint();
  [[noreturn]] void EndForSignal(int number);

  Session& session_;
  WindowEvents& events_;
  ClickRule click_;
  bool painting_ = false;
  bool paintAgain_ = false;
};

// Writes the one line of a failed run: "huevane: <what>".
void ReportFailure(std::string_view what);

}  // namespace huevane::platform::core
