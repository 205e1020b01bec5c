// A constant's name and value, read from one side of the boundary.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace huevane::platform::win32::test {

using NamedValues = std::map<std::string, std::int64_t>;

// From platform/constants.h.
NamedValues ProgramValues();
// From the Windows headers.
NamedValues NativeValues();

}  // namespace huevane::platform::win32::test
