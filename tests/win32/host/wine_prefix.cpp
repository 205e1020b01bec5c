#include "wine_prefix.h"

#include <chrono>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

// Runs a Wine command to its end. Its helpers stay: they belong to the
// prefix (wineboot may still be writing it), which ends them all.
xtest::ProcessEnd RunWine(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment,
                          std::chrono::milliseconds deadline) {
  return xtest::RunToEnd(
      argv, {.env = environment, .err = xtest::Sink::kIntoStdout, .endGroupWithChild = false},
      deadline);
}

void Require(const xtest::ProcessEnd& end, const std::string& what) {
  if (end.exited && end.status == 0) return;
  throw std::runtime_error(what + " (" + Describe(end) + "): " + end.out);
}

}  // namespace

WinePrefix::WinePrefix(const std::string& display) : folder_("huevane-prefix") {
  environment_ = {
      "WINEPREFIX=" + folder_.path().string(),
      "WINEDEBUG=-all",
      // No Mono or Gecko installer dialogs on the first start.
      "WINEDLLOVERRIDES=mscoree,mshtml=",
      "DISPLAY=" + display,
  };
  try {
    // Started first, so that it is this server that stays for the whole run:
    // it outlives each program by 10 s, and so ends by itself even if this
    // test process is killed.
    Require(RunWine({"wineserver", "-p10"}, environment_, 30s),
            "cannot keep the wineserver running");
    // DirectDraw through GDI rather than OpenGL: on a virtual X server OpenGL
    // is a software rasteriser that costs more than a core per frame loop.
    // This first command also creates the prefix.
    Require(RunWine({"wine", "reg", "add", "HKCU\\Software\\Wine\\Direct3D", "/v", "renderer", "/t",
                     "REG_SZ", "/d", "gdi", "/f"},
                    environment_, 120s),
            "cannot set up the Wine prefix " + folder_.path().string());
  } catch (...) {
    EndServer();
    throw;
  }
}

WinePrefix::~WinePrefix() {
  EndServer();
}

void WinePrefix::EndServer() {
  RunWine({"wineserver", "-k"}, environment_, 30s);
  RunWine({"wineserver", "-w"}, environment_, 30s);
}

}  // namespace huevane::wine_test
