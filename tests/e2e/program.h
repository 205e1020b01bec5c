// The real program, copied into a folder of its own with the pictures a test
// gives it, and its runs on a test's X server.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/test_picture.h"
#include "tests/support/child_process.h"

namespace huevane::e2e {

class ProgramFolder {
 public:
  // A new temporary folder holding a copy of the executable and nothing else.
  explicit ProgramFolder(const std::filesystem::path& executable);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // The folder with the executable and its pictures.
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path executable() const { return folder_ / "huevane"; }
  // Beside the program's folder, so that it never sees the file.
  std::filesystem::path errorsFile() const { return root_ / "stderr.txt"; }

  // Each replaces the file at once (written aside, then renamed), so a
  // program reading it meanwhile sees the old file or the new one.
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  void WritePicture(const std::string& name, const Pattern& pattern) const {
    Write(name, PictureFile(pattern));
  }
  void Copy(const std::filesystem::path& from, const std::string& name) const;
  void Remove(const std::string& name) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path folder_;
};

// One run of the program, in its own process group; ending the object ends
// the group, so the message box's helper cannot outlive a failed test.
class ProgramRun {
 public:
  ProgramRun(const ProgramFolder& folder, const std::string& display);

  pid_t pid() const { return process_.pid(); }
  bool Running() { return process_.Running(); }
  // Its exit status once it has ended by itself; nullopt if it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
    return process_.WaitForExit(timeout);
  }
  // What it wrote to its standard error so far.
  std::string Errors() const;

 private:
  std::filesystem::path errorsFile_;
  xtest::ChildProcess process_;
};

}  // namespace huevane::e2e
