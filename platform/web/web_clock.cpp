/*
 * Reads the browser's millisecond timer as the core's clock and passes each wait to the page as
 * the milliseconds left, negative once the deadline has passed.
 */
#include "platform/web/web_clock.h"

#include <emscripten/emscripten.h>

#include "platform/web/browser.h"

namespace huevane::platform::web {

core::Clock::time_point WebClock::Now() {
  const std::chrono::duration<double, std::milli> ms(emscripten_get_now());
  return time_point(std::chrono::duration_cast<duration>(ms));
}

void WebClock::SleepUntil(time_point deadline) {
  const std::chrono::duration<double, std::milli> left = deadline - Now();
  browser::WaitFrame(left.count());
}

}  // namespace huevane::platform::web
