// The program's help box as a user meets it: wait for the box titled
// "Info", let it be drawn, press Enter until it goes.
#pragma once

#include <chrono>

#include "tests/support/child_process.h"
#include "tests/support/x_client.h"

namespace huevane::xtest {

struct HelpBoxSeen {
  bool appeared = false;
  // Whether the program's own window ("Huevane") was on screen with the box.
  bool programWindowWithBox = false;
  Image box;  // what the box showed once drawn
  bool dismissed = false;
  int presses = 0;  // of Enter, until the box went
};

struct HelpBoxWait {
  std::chrono::milliseconds appear{10000};  // for the box to come
  std::chrono::milliseconds press{1000};    // for it to go after each press
  // When given, the wait for the box ends once this program has ended.
  ChildProcess* program = nullptr;
};

// Waits for the box, reads it once two looks agree and show more than a
// background, then presses Enter on it, with the focus on it the way a user
// would give it (through the window manager when one runs), until it goes.
// A press can come before the box reads its keys, so up to ten are tried; a
// box that will not go is closed, so that the program is never left waiting.
HelpBoxSeen DismissHelpBox(XClient& x, const HelpBoxWait& wait = {});

}  // namespace huevane::xtest
