/*
 * Gives a copied executable a folder of its own and changes the files beside it by rename. New
 * contents are first written to root_, the parent of folder_, so the program's folder never shows
 * a half-written file.
 */
#include "tests/support/program_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace huevane::xtest {
namespace fs = std::filesystem;

ProgramFolder::ProgramFolder(const fs::path& executable, const fs::path& name)
    : root_("huevane-program"),
      folder_(root_.path() / name),
      executable_(folder_ / executable.filename()) {
  fs::create_directory(folder_);
  fs::copy_file(executable, executable_);
}

void ProgramFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  fs::rename(root_.Write(name + ".new", bytes), folder_ / name);
}

// An unreadable source throws before the existing file is touched.
void ProgramFolder::Copy(const fs::path& from, const std::string& name) const {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  Write(name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

// A missing name is no error.
void ProgramFolder::Remove(const std::string& name) const {
  fs::remove_all(folder_ / name);
}

}  // namespace huevane::xtest
