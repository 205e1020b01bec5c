// What the window services and the drawing objects of one run share: the
// backend, the queue of its events, and whether the program is waiting for
// exclusive mode to come back.
#pragma once

#include <memory>

#include "platform/core/backend.h"
#include "platform/core/event_queue.h"

namespace huevane::platform::core {

class Display;

struct Session {
  explicit Session(std::shared_ptr<Backend> b) : backend(std::move(b)) {}

  std::shared_ptr<Backend> backend;
  EventQueue events;
  // The last answer on exclusive mode was "lost": the program's wait for it
  // is a loop of yields, which may then sleep until an event comes.
  bool waitingForExclusive = false;
  // The drawing objects' display, while one exists, for the losses the
  // window system reports.
  std::weak_ptr<Display> display;
};

}  // namespace huevane::platform::core
