// The window's events, as backends report them and in the order the window
// system gave them. Backends only queue; the handlers run later, inside the
// program's yields, on the one thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace huevane::platform::core {

struct BackendEvent {
  enum class Kind : std::uint8_t {
    kKeyDown,        // key (a virtual-key code) and shift; every auto-repeat too
    kButtonDown,     // button (1 is the left one)
    kButtonUp,       // button, and whether the pointer is over the window
    kButtonCancel,   // a pressed button will not complete a click
    kExpose,         // the window's contents must be drawn again
    kCloseRequest,   // the window system asks the window to close
    kExclusiveLost,  // what exclusive mode needs went: focus, visibility, size
    kDisplayGone,    // the window system went away; reason says how
    kSignal,         // the process was asked to end: key is the signal's number
  };

  Kind kind = Kind::kExpose;
  std::int16_t key = 0;
  std::int16_t shift = 0;
  int button = 0;
  bool overWindow = false;
  std::string reason;

  static BackendEvent KeyDown(std::int16_t key, std::int16_t shift) {
    BackendEvent e;
    e.kind = Kind::kKeyDown;
    e.key = key;
    e.shift = shift;
    return e;
  }
  static BackendEvent ButtonDown(int button) {
    BackendEvent e;
    e.kind = Kind::kButtonDown;
    e.button = button;
    return e;
  }
  static BackendEvent ButtonUp(int button, bool overWindow) {
    BackendEvent e;
    e.kind = Kind::kButtonUp;
    e.button = button;
    e.overWindow = overWindow;
    return e;
  }
  static BackendEvent Of(Kind kind) {
    BackendEvent e;
    e.kind = kind;
    return e;
  }
  static BackendEvent Signal(int number) {
    BackendEvent e;
    e.kind = Kind::kSignal;
    e.key = static_cast<std::int16_t>(number);
    return e;
  }
  static BackendEvent DisplayGone(std::string why) {
    BackendEvent e;
    e.kind = Kind::kDisplayGone;
    e.reason = std::move(why);
    return e;
  }
};

class EventQueue {
 public:
  void Push(BackendEvent event) { events_.push_back(std::move(event)); }
  std::optional<BackendEvent> Pop() {
    if (events_.empty()) return std::nullopt;
    BackendEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
  }
  bool empty() const { return events_.empty(); }
  // Drops the queued events of a kind.
  void Drop(BackendEvent::Kind kind) {
    std::erase_if(events_, [kind](const BackendEvent& e) { return e.kind == kind; });
  }
  // Takes the first queued event that ends the run, if any.
  std::optional<BackendEvent> TakeEnding() {
    const auto found = std::find_if(events_.begin(), events_.end(), [](const BackendEvent& e) {
      return e.kind == BackendEvent::Kind::kDisplayGone || e.kind == BackendEvent::Kind::kSignal;
    });
    if (found == events_.end()) return std::nullopt;
    BackendEvent e = std::move(*found);
    events_.erase(found);
    return e;
  }

 private:
  std::deque<BackendEvent> events_;
};

}  // namespace huevane::platform::core
