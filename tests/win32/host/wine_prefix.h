// A Wine prefix made for one test run, in a temporary folder.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_server.h"

namespace huevane::wine_test {

// How Wine's DirectDraw draws: through GDI, cheap on a virtual X server, or
// Wine's own choice (OpenGL), as a user's Wine does.
enum class Renderer { kGdi, kWineDefault };

// The Windows name of a file of this machine: Wine's drive Z: is its root.
std::string WindowsPath(const std::filesystem::path& path);

class WinePrefix {
 public:
  // Creates and initialises the prefix for programs on the given X server
  // (the first start of a fresh prefix takes several seconds), and keeps its
  // wineserver running so each later start is quick. DirectDraw draws
  // through GDI in it. Throws std::runtime_error, with what Wine said.
  explicit WinePrefix(const xtest::XServer& server);
  // Ends every Wine process of the prefix before its folder goes.
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // For the programs started from now on. Throws std::runtime_error.
  void SetRenderer(Renderer renderer);

  // `options` for a program of this prefix on its X server: the prefix's
  // environment added.
  xtest::ChildOptions Options(xtest::ChildOptions options = {}) const;

 private:
  void EndServer();

  xtest::TempFolder folder_;
  xtest::ChildOptions base_;
};

}  // namespace huevane::wine_test
