// The page's clock: the browser's monotonic time, and the waits between
// frames that the page chooses (huevane_page.js, waitFrame).
#pragma once

#include "platform/core/backend.h"

namespace huevane::platform::web {

class WebClock final : public core::Clock {
 public:
  time_point Now() override;
  // After a pass that drew, until the browser's next animation frame: the
  // browser shows a drawing once per refresh of the display, so the frames
  // are paced by the display, whatever its rate. After a pass that drew
  // nothing, until the deadline. Every wait lets the browser run its
  // events, so that a pass that ran late does not starve them.
  void SleepUntil(time_point deadline) override;
};

}  // namespace huevane::platform::web
