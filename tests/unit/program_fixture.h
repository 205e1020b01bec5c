// A program under test: the window on the recording fake, with both
// pictures in place.
#pragma once

#include <sstream>
#include <string>

#include "app/form1.h"
#include "platform/constants.h"
#include "tests/fake/recording_platform.h"

namespace huevane::testing {

inline const std::string kPicture0 = "/opt/huevane/backdrop0.bmp";
inline const std::string kPicture1 = "/opt/huevane/backdrop1.bmp";

struct ProgramRun {
  fake::RecordingPlatform platform;
  std::ostringstream errors;
  Form1 form{platform, errors};

  ProgramRun() {
    platform.AddPicture(kPicture0, fake::RampPicture());
    platform.AddPicture(kPicture1, fake::FlatPicture(7));
  }

  // Every pass of the frame loop with exclusive mode held yields twice:
  // inside the blit, before it copies, and at the end of the pass. These
  // queue events for the yield at the end of the next pass, after its flip.
  void AfterNextFrame(std::vector<fake::Event> events) {
    platform.QueueIdleYields(1);
    platform.QueueYield(std::move(events));
  }
  // Lets `frames` frames through, then Escape.
  void EndAfterFrames(int frames) {
    for (int i = 1; i < frames; ++i) AfterNextFrame({});
    AfterNextFrame({fake::Key{platform::VK_ESCAPE}});
  }

  // Runs the program to its end and returns the exit status.
  int Run() { return fake::RunToEnd(platform, form); }
};

}  // namespace huevane::testing
