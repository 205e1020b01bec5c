#include "wine_prefix.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

std::string MakeTemporaryFolder(const char* stem) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/" + stem + ".XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

WinePrefix::WinePrefix(const std::string& display, const std::string& log)
    : folder_(MakeTemporaryFolder("huevane-prefix")), log_(log) {
  environment_ = {
      {"WINEPREFIX", folder_},
      {"WINEDEBUG", "-all"},
      // No Mono or Gecko installer dialogs on the first start.
      {"WINEDLLOVERRIDES", "mscoree,mshtml="},
      {"DISPLAY", display},
      // The same on every machine: file names in UTF-8, and Windows in U.S.
      // English, whose ANSI code page (1252) spells neither Cyrillic nor
      // Chinese folder names.
      {"LC_ALL", "C.UTF-8"},
  };
  try {
    // Started first, so that it is this server that stays for the whole run:
    // it outlives each program by 10 s, and so ends by itself even if this
    // test process is killed.
    if (RunToEnd({"wineserver", "-p10"}, environment_, log_, 30s) != 0) {
      throw std::runtime_error("cannot keep the wineserver running");
    }
    // This first command also creates the prefix.
    SetRenderer(Renderer::kGdi);
  } catch (...) {
    Remove();
    throw;
  }
}

// DirectDraw through GDI rather than OpenGL: on a virtual X server OpenGL is
// a software rasteriser that costs more than a core per frame loop. Without
// the setting Wine chooses OpenGL.
void WinePrefix::SetRenderer(Renderer renderer) {
  const std::string key = "HKCU\\Software\\Wine\\Direct3D";
  const std::vector<std::string> command =
      renderer == Renderer::kGdi
          ? std::vector<std::string>{"wine", "reg",    "add", key,   "/v", "renderer",
                                     "/t",   "REG_SZ", "/d",  "gdi", "/f"}
          : std::vector<std::string>{"wine", "reg", "delete", key, "/v", "renderer", "/f"};
  if (RunToEnd(command, environment_, log_, 120s) != 0) {
    throw std::runtime_error("cannot choose the renderer in the Wine prefix " + folder_);
  }
}

WinePrefix::~WinePrefix() {
  Remove();
}

void WinePrefix::Remove() {
  try {
    RunToEnd({"wineserver", "-k"}, environment_, log_, 30s);
    RunToEnd({"wineserver", "-w"}, environment_, log_, 30s);
  } catch (...) {
    // Removing the folder is still worth trying.
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace huevane::wine_test
