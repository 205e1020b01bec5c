// The keyboard and mouse commands.
#include "app/form1.h"
#include "app/offsets.h"
#include "platform/constants.h"

namespace huevane {

using namespace platform;

// The offset keys change only state_ and draw nothing. The loop in Init carries the new values
// through RangeStep and ModifyPalette on its next pass.
void Form1::KeyDown(std::int16_t keyCode, std::int16_t /*shift: every variant acts alike*/) {
  ProgramState& s = state_;
  switch (keyCode) {
    case VK_PRIOR:
      s.blueOffset = StepOffset(s.blueOffset, +1);
      break;
    case VK_NEXT:
      s.blueOffset = StepOffset(s.blueOffset, -1);
      break;
    case VK_END:
      s.greenOffset = StepOffset(s.greenOffset, -1);
      break;
    case VK_HOME:
      s.greenOffset = StepOffset(s.greenOffset, +1);
      break;
    case VK_INSERT:
      s.redOffset = StepOffset(s.redOffset, +1);
      break;
    case VK_DELETE:
      s.redOffset = StepOffset(s.redOffset, -1);
      break;
    // Each channel is stepped and clamped by itself: offsets of 10, 0 and -5 become 11, 1 and -4.
    case VK_UP:
      s.redOffset = StepOffset(s.redOffset, +1);
      s.greenOffset = StepOffset(s.greenOffset, +1);
      s.blueOffset = StepOffset(s.blueOffset, +1);
      break;
    case VK_DOWN:
      s.redOffset = StepOffset(s.redOffset, -1);
      s.greenOffset = StepOffset(s.greenOffset, -1);
      s.blueOffset = StepOffset(s.blueOffset, -1);
      break;
    // Zero is also what Init gives each offset before the frame loop starts.
    case VK_RETURN:
      s.redOffset = 0;
      s.greenOffset = 0;
      s.blueOffset = 0;
      break;
    case VK_ESCAPE:
      // EndIt takes its default status 0, restores the display mode if the drawing object exists,
      // and does not return.
      EndIt();
      break;
    default:
      break;
  }
}

void Form1::Click() {
  EndIt();
}

// Closing the window by the window system's own means ends the program as
// Escape does.
void Form1::CloseRequest() {
  EndIt();
}

}  // namespace huevane
