// The page's clock: the browser's monotonic time, and waits that end with
// the browser's next animation frame.
#pragma once

#include "platform/core/backend.h"

namespace huevane::platform::web {

class WebClock final : public core::Clock {
 public:
  time_point Now() override;
  // The browser draws once per refresh of the display, after its animation
  // frames: a pass that waits for the next one is paced by the display,
  // whatever its rate. The deadline only bounds the wait of a hidden page,
  // which gets no animation frames. Every wait lets the browser run its
  // events, so that a pass that ran late does not starve them.
  void SleepUntil(time_point deadline) override;
};

}  // namespace huevane::platform::web
