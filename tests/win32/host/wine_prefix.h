// A Wine prefix made for one test run, in a temporary folder.
#pragma once

#include <string>

#include "processes.h"

namespace huevane::wine_test {

// How Wine's DirectDraw draws: through GDI, cheap on a virtual X server,
// or Wine's own choice (OpenGL), as a user's Wine does.
enum class Renderer { kGdi, kWineDefault };

class WinePrefix {
 public:
  // Creates and initialises the prefix for the given X display (the first
  // start of a fresh prefix takes several seconds), and keeps its
  // wineserver running so each later start is quick.
  // DirectDraw draws through GDI in it.
  WinePrefix(const std::string& display, const std::string& log);
  // Ends every Wine process of the prefix and removes it.
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // For the programs started from now on. Throws std::runtime_error.
  void SetRenderer(Renderer renderer);

  // The environment a Wine program of this prefix runs with.
  const Environment& environment() const { return environment_; }

 private:
  void Remove();

  std::string folder_;
  std::string log_;
  Environment environment_;
};

}  // namespace huevane::wine_test
