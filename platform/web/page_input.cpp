#include "platform/web/page_input.h"

#include "platform/constants.h"
#include "platform/web/key_map.h"

namespace huevane::platform::web {
namespace {

using core::BackendEvent;

// The core's buttons are numbered as the desktop's: 1 left, 2 middle, 3 right.
int CoreButton(int domButton) {
  switch (domButton) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return domButton + 1;
  }
}

// Keys whose browser action (scrolling, moving the focus, activating a
// button) would act on the page as well as the program. Browser shortcuts
// (anything with Ctrl, Alt or Meta, the function keys) stay the browser's.
bool PageKey(std::int16_t code, const KeyPress& press) {
  if (press.ctrl || press.alt || press.meta) return false;
  switch (code) {
    case VK_TAB:
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PageInput::BoxClosed() {
  boxOpen_ = false;
  boxKeys_.insert(down_.begin(), down_.end());
}

bool PageInput::KeyDown(const KeyPress& press) {
  down_.emplace(press.code);
  if (boxOpen_) return false;  // the box handles its own keys
  if (boxKeys_.contains(press.code)) return true;
  const std::int16_t code = VirtualKey(press.code, press.key);
  if (code == 0) return false;
  // Without the keyboard lock, Escape in full screen is the browser's: it
  // leaves full screen, and that is a loss of exclusive mode.
  if (code == VK_ESCAPE && conditions_.fullscreen && !conditions_.escapeLocked) return false;
  events_.Push(BackendEvent::KeyDown(code, ShiftState(press.shift, press.ctrl, press.alt)));
  return PageKey(code, press);
}

void PageInput::KeyUp(std::string_view code) {
  if (auto it = down_.find(code); it != down_.end()) down_.erase(it);
  if (auto it = boxKeys_.find(code); it != boxKeys_.end()) boxKeys_.erase(it);
}

void PageInput::ButtonDown(int domButton) {
  if (!boxOpen_) events_.Push(BackendEvent::ButtonDown(CoreButton(domButton)));
}

void PageInput::ButtonUp(int domButton, bool inside) {
  if (!boxOpen_) events_.Push(BackendEvent::ButtonUp(CoreButton(domButton), inside));
}

void PageInput::FocusLost() {
  events_.Push(BackendEvent::Of(BackendEvent::Kind::kButtonCancel));
  // Keys released while the page had no focus send no keyup.
  down_.clear();
  boxKeys_.clear();
}

void PageInput::VisibilityChanged(bool visible) {
  const bool held = conditions_.held();
  conditions_.visible = visible;
  if (held && !conditions_.held())
    events_.Push(BackendEvent::Of(BackendEvent::Kind::kExclusiveLost));
  if (visible) Resized();
}

void PageInput::FullscreenChanged(bool fullscreen) {
  const bool left = conditions_.fullscreen && !fullscreen;
  conditions_.fullscreen = fullscreen;
  if (!fullscreen) conditions_.escapeLocked = false;  // the lock ends with full screen
  if (left && conditions_.fullscreenWanted) {
    conditions_.fullscreenWanted = false;
    if (conditions_.held()) events_.Push(BackendEvent::Of(BackendEvent::Kind::kExclusiveLost));
  }
}

void PageInput::Resized() {
  events_.Push(BackendEvent::Of(BackendEvent::Kind::kExpose));
}

}  // namespace huevane::platform::web
