// A folder of its own for each test, so that tests run side by side.
#pragma once

#include <filesystem>

#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp::fixtures {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to a file of that name in the folder; returns its path.
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace huevane::platform::bmp::fixtures
