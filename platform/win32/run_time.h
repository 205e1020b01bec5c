// Pure helpers behind the run-time services.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace huevane::platform::win32 {

// The folder part of a module path, without the trailing separator:
// "C:\Games\huevane.exe" gives "C:\Games", "C:\huevane.exe" gives "C:".
// Both separators count; a bare file name gives "".
std::string FolderOf(std::string_view modulePath);

// A float in [0, 1) from 32 random bits. Only the top 24 bits are used, so
// the result is exact and never rounds up to 1.
float UnitFloat(std::uint32_t bits);

}  // namespace huevane::platform::win32
