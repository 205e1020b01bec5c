/*
 * Splits text at newlines and keeps empty lines; a final newline adds none: "a\n\nb\n" gives "a",
 * "" and "b".
 */
#include "tests/reliability/lines.h"

namespace huevane::reliability {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

}  // namespace huevane::reliability
