// The real program copied into a temporary folder of its own, where it finds
// the pictures a test puts beside it. Run the copy with ChildProcess.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "tests/support/temp_folder.h"

namespace huevane::xtest {

class ProgramFolder {
 public:
  // A new folder holding a copy of `executable`, under the same name, and
  // nothing else. The folder's own name is `name` (a user's folder may be
  // called anything, in any script). Throws std::runtime_error or
  // std::filesystem_error.
  explicit ProgramFolder(const std::filesystem::path& executable,
                         const std::filesystem::path& name = "program");

  // The folder with the executable and its pictures.
  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& executable() const { return executable_; }

  // Each replaces the file at once (written aside, then renamed), so a
  // program reading it meanwhile sees the old file or the new one.
  void Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
  void Copy(const std::filesystem::path& from, const std::string& name) const;
  // Removes the file (or whatever else has that name).
  void Remove(const std::string& name) const;

 private:
  TempFolder root_;  // the folder, and files being written aside
  std::filesystem::path folder_;
  std::filesystem::path executable_;
};

}  // namespace huevane::xtest
