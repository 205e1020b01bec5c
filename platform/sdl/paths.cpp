/*
 * Finds the folder of the running executable, asking /proc first and SDL second, and cuts either
 * answer with the same function so that both come out without a trailing slash.
 */
#include "platform/sdl/paths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane::platform::sdl {

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  // A path that already ends in a slash loses only that: SDL's "/opt/huevane/" gives
  // "/opt/huevane". The loop also strips doubled separators, so "/opt//huevane" gives "/opt".
  std::string_view folder = path.substr(0, slash);
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

std::string ExecutableFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return FolderOf(self.string());
  // Without /proc, SDL knows other ways to find it.
  char* base = SDL_GetBasePath();
  if (base == nullptr) {
    throw Failure("ProgramFolder", status::kGeneric,
                  "cannot find the executable: " + error.message());
  }
  std::string folder = base;
  SDL_free(base);
  return FolderOf(folder);
}

}  // namespace huevane::platform::sdl
