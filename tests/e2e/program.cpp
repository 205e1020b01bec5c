#include "tests/e2e/program.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace huevane::e2e {
namespace fs = std::filesystem;

ProgramFolder::ProgramFolder(const fs::path& executable) {
  std::string pattern = (fs::temp_directory_path() / "huevane-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  folder_ = root_ / "program";
  fs::create_directory(folder_);
  fs::copy_file(executable, this->executable());
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ProgramFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const fs::path aside = root_ / (name + ".new");
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + aside.string());
  }
  fs::rename(aside, folder_ / name);
}

void ProgramFolder::Copy(const fs::path& from, const std::string& name) const {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  Write(name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

void ProgramFolder::Remove(const std::string& name) const {
  fs::remove(folder_ / name);
}

ProgramRun::ProgramRun(const ProgramFolder& folder, const std::string& display)
    : errorsFile_(folder.errorsFile()),
      // The X driver by name: the machine may also offer a Wayland session.
      process_({folder.executable().string()},
               xtest::ChildOptions{{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"},
                                   -1,
                                   folder.errorsFile().string(),
                                   true}) {}

std::string ProgramRun::Errors() const {
  std::ifstream in(errorsFile_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace huevane::e2e
