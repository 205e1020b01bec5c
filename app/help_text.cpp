/*
 * Builds the start-up help text by joining a fixed table of lines into one string.
 */
#include "app/help_text.h"

#include <array>
#include <string_view>

namespace huevane {

std::string HelpMessage() {
  // The array size must match the list: with fewer entries the rest would be empty views, each
  // adding a bare carriage return.
  static constexpr std::array<std::string_view, 18> kLines = {
      "Controls:",
      "INSERT = Increase amount of red",
      "DELETE = Decrease amount of red",
      " ",
      "HOME = Increase amount of green",
      "END = Decrease amount of green",
      " ",
      "PAGE UP = Increase amount of blue",
      "PAGE DOWN = Decrease the amount of blue",
      " ",
      "UP ARROW = Increase all colours",
      "DOWN ARROW = Decrease all colours",
      " ",
      "ENTER = Reset all values",
      "ESCAPE / Left Mouse Button = Exit Program",
      " ",
      "If you like this example, visit me at:",
      "https://huevane.example/",
  };
  std::string text;
  for (std::string_view line : kLines) {
    text += line;
    // Added after the last line too, so the text ends with a carriage return.
    text += '\r';
  }
  return text;
}

}  // namespace huevane
