// What the window services and the drawing API of one process share.
#pragma once

namespace huevane::platform::win32 {

struct BackendState {
  // The drawing API's last answer on exclusive mode was "lost": the frame
  // loop is waiting for it to come back, so a yield may sleep briefly.
  bool waitingForExclusiveMode = false;
};

}  // namespace huevane::platform::win32
