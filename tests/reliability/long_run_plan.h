// What a long run of the driven program does, frame by frame.
#pragma once

namespace huevane::reliability {

struct LongRunPlan {
  int frames = 5000;
  // The heap is measured at the start of this frame and of the last one.
  int sampleFrame = 1000;
  // Every so many frames: a key, an expose, a loss of exclusive mode.
  int keyEvery = 7;
  int exposeEvery = 13;
  int lossEvery = 100;
  // Yields after a loss until exclusive mode comes back: the first two are
  // those of the frame it happens in, the rest the wait for the mode.
  int yieldsLost = 5;
};

}  // namespace huevane::reliability
