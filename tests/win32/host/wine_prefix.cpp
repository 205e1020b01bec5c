#include "wine_prefix.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

// Runs a command of the prefix's own to its end. Its helpers stay: they
// belong to the prefix (wineboot may still be writing it), which ends them
// all.
xtest::ProcessEnd RunWine(const std::vector<std::string>& argv, xtest::ChildOptions options,
                          std::chrono::milliseconds deadline) {
  options.err = xtest::Sink::kIntoStdout;
  options.endGroupWithChild = false;
  return xtest::RunToEnd(argv, options, deadline);
}

void Require(const xtest::ProcessEnd& end, const std::string& what) {
  if (end.exited && end.status == 0) return;
  throw std::runtime_error(what + " (" + Describe(end) + "): " + end.out);
}

}  // namespace

std::string WindowsPath(const std::filesystem::path& path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

WinePrefix::WinePrefix(const xtest::XServer& server)
    : folder_("huevane-prefix"),
      base_(server.ClientOptions({.env = {
                                      "WINEPREFIX=" + folder_.path().string(),
                                      "WINEDEBUG=-all",
                                      // No Mono or Gecko installer dialogs on the first start.
                                      "WINEDLLOVERRIDES=mscoree,mshtml=",
                                      // The same on every machine: file names in UTF-8, and
                                      // Windows in U.S. English, whose ANSI code page (1252)
                                      // spells neither Cyrillic nor Chinese folder names.
                                      "LC_ALL=C.UTF-8",
                                  }})) {
  try {
    // Started first, so that it is this server that stays for the whole run:
    // it outlives each program by 10 s, and so ends by itself even if this
    // test process is killed.
    Require(RunWine({"wineserver", "-p10"}, Options(), 30s), "cannot keep the wineserver running");
    // This first command also creates the prefix.
    SetRenderer(Renderer::kGdi);
  } catch (...) {
    EndServer();
    throw;
  }
}

WinePrefix::~WinePrefix() {
  EndServer();
}

// Without the setting Wine draws DirectDraw through OpenGL, which on a
// virtual X server is a software rasteriser costing more than a core per
// frame loop.
void WinePrefix::SetRenderer(Renderer renderer) {
  const std::string key = "HKCU\\Software\\Wine\\Direct3D";
  const std::vector<std::string> command =
      renderer == Renderer::kGdi
          ? std::vector<std::string>{"wine", "reg",    "add", key,   "/v", "renderer",
                                     "/t",   "REG_SZ", "/d",  "gdi", "/f"}
          : std::vector<std::string>{"wine", "reg", "delete", key, "/v", "renderer", "/f"};
  Require(RunWine(command, Options(), 120s),
          "cannot choose the renderer in the Wine prefix " + folder_.path().string());
}

xtest::ChildOptions WinePrefix::Options(xtest::ChildOptions options) const {
  options.env.insert(options.env.end(), base_.env.begin(), base_.env.end());
  options.unset.insert(options.unset.end(), base_.unset.begin(), base_.unset.end());
  return options;
}

void WinePrefix::EndServer() {
  RunWine({"wineserver", "-k"}, Options(), 30s);
  RunWine({"wineserver", "-w"}, Options(), 30s);
}

}  // namespace huevane::wine_test
