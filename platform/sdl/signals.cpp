/*
 * A handler keeps the number of an ending signal in one flag, which ordinary code polls and
 * clears.
 */
#include "platform/sdl/signals.h"

#include <csignal>

namespace huevane::platform::sdl {
namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void Note(int number) {
  // The first signal wins until taken: INT after TERM leaves TERM noted.
  if (noted == 0) noted = number;
}

}  // namespace

void CatchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = &Note;
  sigemptyset(&action.sa_mask);
  // System calls that can restart do so instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

std::optional<int> TakeEndingSignal() {
  const int number = noted;
  if (number == 0) return std::nullopt;
  noted = 0;
  return number;
}

bool EndingSignalNoted() {
  return noted != 0;
}

void IgnoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace huevane::platform::sdl
