/*
 * Writes named figures as one tagged line and reads them back from output that may hold other
 * lines too.
 */
#include "tests/reliability/figures.h"

#include <sstream>

#include "tests/reliability/lines.h"

namespace huevane::reliability {

std::string FormatFigures(const std::string& tag, const Figures& figures) {
  std::string line = tag + ":";
  for (const auto& [name, value] : figures) line += " " + name + "=" + std::to_string(value);
  return line;
}

std::optional<Figures> ParseFigures(const std::string& tag, const std::string& output) {
  const std::string start = tag + ": ";
  for (const std::string& line : Lines(output)) {
    if (line.compare(0, start.size(), start) != 0) continue;
    Figures figures;
    std::istringstream words(line.substr(start.size()));
    std::string word;
    while (words >> word) {
      const std::size_t eq = word.find('=');
      if (eq == std::string::npos || eq == 0) return std::nullopt;
      try {
        // For "frames=5000" eq is 6: the name is "frames", the value 5000. A repeated name keeps
        // its last value; a value that is no number or overflows throws, which discards the whole
        // line.
        figures[word.substr(0, eq)] = std::stoll(word.substr(eq + 1));
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }
    return figures;
  }
  return std::nullopt;
}

}  // namespace huevane::reliability
