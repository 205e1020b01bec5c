#include "platform/core/program_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/bmp/open_file.h"
#include "platform/window.h"

namespace huevane::platform::core {

std::string ChooseProgramFolder(const std::string& executableFolder, char separator,
                                const std::function<bool(const std::string&)>& exists) {
  for (const char* picture : {"backdrop0.bmp", "backdrop1.bmp"}) {
    if (exists(executableFolder + separator + picture)) return executableFolder;
  }
  // Relative to the executable, so that an install may be moved anywhere.
  std::string folder = executableFolder;
  for (const char* part : {"..", "share", "games", "huevane"}) {
    folder += separator;
    folder += part;
  }
  return folder;
}

std::string ProgramFolderBeside(const std::string& executableFolder) {
  return ChooseProgramFolder(executableFolder, kDirectorySeparator, [](const std::string& name) {
    std::error_code error;
    try {
      // By its UTF-8 name, as the pictures are opened: on Windows a narrow
      // name would mean the ANSI code page, which cannot spell every folder.
      // Not followed: a link counts as there even when it leads nowhere.
      return std::filesystem::exists(
          std::filesystem::symlink_status(bmp::PathFromUtf8(name), error));
    } catch (const std::filesystem::filesystem_error&) {
      return false;  // no such name can be on this system
    }
  });
}

}  // namespace huevane::platform::core
