// Picture files by their UTF-8 names on every system. On Windows a narrow
// name means the ANSI code page, which cannot spell every folder a user
// may have (Картинки, 图片); there the wide calls take the name.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace huevane::platform::bmp {

// Throws std::filesystem::filesystem_error when the name is not UTF-8 and
// the system's names are UTF-16 (Windows); elsewhere the bytes pass as
// they are.
std::filesystem::path PathFromUtf8(const std::string& utf8);

// The file opened for reading bytes, or null with errno set.
std::FILE* OpenForReading(const std::filesystem::path& path);

}  // namespace huevane::platform::bmp
