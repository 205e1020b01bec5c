/*
 * Cuts a path at its last separator, then trims what the cut leaves.
 */
#include "platform/core/folder.h"

namespace huevane::platform::core {

std::string FolderOf(std::string_view path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  if (last == std::string_view::npos) return ".";
  std::string_view folder = path.substr(0, last);
  // Repeated separators remain after the cut: "/opt//huevane" gives "/opt/", then "/opt".
  while (!folder.empty() && separators.find(folder.back()) != std::string_view::npos) {
    folder.remove_suffix(1);
  }
  return std::string(folder);
}

}  // namespace huevane::platform::core
