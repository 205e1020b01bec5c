// What a child run reports to the test that started it: one line of
// name=value pairs on stdout.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace huevane::reliability {

using Figures = std::map<std::string, long long>;

// "<tag>: a=1 b=2".
std::string FormatFigures(const std::string& tag, const Figures& figures);

// The figures of the first line of output that starts with "<tag>: ";
// nullopt when there is none or it does not parse.
std::optional<Figures> ParseFigures(const std::string& tag, const std::string& output);

}  // namespace huevane::reliability
