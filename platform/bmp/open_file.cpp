/*
 * Makes paths from UTF-8 names and opens them in binary mode, so that no byte is translated on
 * reading.
 */
#include "platform/bmp/open_file.h"

#include <string_view>

namespace huevane::platform::bmp {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  // The char8_t view is what tells the path constructor the encoding.
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::FILE* OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace huevane::platform::bmp
