// The folder part of a file name.
#pragma once

#include <string>
#include <string_view>

#include "platform/window.h"

namespace huevane::platform::core {

// What separates folders in a file name here: '/' everywhere, and '\' too
// where the system has it.
inline constexpr std::string_view kPathSeparators =
    kDirectorySeparator == '/' ? std::string_view("/") : std::string_view("/\\");

// The folder of an absolute file name, without the trailing separator, so
// that folder + separator + name names a file in it: "/opt/huevane/huevane"
// gives "/opt/huevane", "/huevane" gives "", "C:\Games\huevane.exe" gives
// "C:\Games". A bare file name gives ".".
std::string FolderOf(std::string_view path, std::string_view separators = kPathSeparators);

}  // namespace huevane::platform::core
