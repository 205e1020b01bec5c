// The page's input and what becomes of it: the browser's events as the
// window's events, and the conditions of exclusive mode in a page.
//
// The browser's callbacks call these and nothing else: they only queue, and
// the handlers run later inside the program's yields, as on the desktop.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/event_queue.h"

namespace huevane::platform::web {

// Exclusive mode in a page: the program asked for it and the page is
// visible. Full screen is part of it while the page has it; leaving it is a
// loss, after which the page goes on as a plain page.
struct PageConditions {
  bool requested = false;
  bool visible = true;
  // Full screen was asked for and not left since; fullscreen: the page
  // shows full screen now.
  bool fullscreenWanted = false;
  bool fullscreen = false;
  // Escape reaches the page in full screen (the Keyboard Lock API).
  bool escapeLocked = false;

  bool held() const { return requested && visible; }
};

struct KeyPress {
  std::string_view code;  // KeyboardEvent.code
  std::string_view key;   // KeyboardEvent.key
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

class PageInput {
 public:
  explicit PageInput(core::EventQueue& events) : events_(events) {}

  PageConditions& conditions() { return conditions_; }

  // The help box, over the page: its keys and clicks are its own.
  void BoxOpened() { boxOpen_ = true; }
  // Keys still down when the box closes pressed it or were pressed for it:
  // they and their auto-repeats are not the program's.
  void BoxClosed();

  // Every keydown, auto-repeats too. True: the browser's own action for the
  // key (scrolling, moving the focus) is not wanted.
  bool KeyDown(const KeyPress& press);
  void KeyUp(std::string_view code);

  // DOM button numbers: 0 left, 1 middle, 2 right. inside: the pointer is
  // over the page's viewport, which the program's window fills.
  void ButtonDown(int domButton);
  void ButtonUp(int domButton, bool inside);
  // The page lost the input focus: a pressed button completes no click.
  void FocusLost();

  void VisibilityChanged(bool visible);
  void FullscreenChanged(bool fullscreen);
  // The page's size or its device pixels changed: the window is drawn anew.
  void Resized();

 private:
  core::EventQueue& events_;
  PageConditions conditions_;
  bool boxOpen_ = false;
  std::set<std::string, std::less<>> down_;
  std::set<std::string, std::less<>> boxKeys_;
};

}  // namespace huevane::platform::web
