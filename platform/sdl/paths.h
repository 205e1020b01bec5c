// Where the program lives.
#pragma once

#include <string>
#include <string_view>

namespace huevane::platform::sdl {

// The folder part of an absolute file name, without a trailing separator:
// "/opt/huevane/huevane" gives "/opt/huevane", "/huevane" gives "" (so that
// folder + "/" + name still names the file).
std::string FolderOf(std::string_view path);

// The folder holding the running executable. Throws Failure.
std::string ExecutableFolder();

}  // namespace huevane::platform::sdl
