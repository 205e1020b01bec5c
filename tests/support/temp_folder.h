// A folder of a test's own, so that tests run side by side; it goes, with
// everything in it, when the object does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace huevane::xtest {

class TempFolder {
 public:
  // A new empty folder STEM.XXXXXX under the system's temporary folder
  // (TMPDIR). Throws std::runtime_error.
  explicit TempFolder(std::string_view stem = "huevane-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to a file of that name in the folder; returns its path.
  // Throws std::runtime_error.
  std::filesystem::path Write(const std::string& name, std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace huevane::xtest
