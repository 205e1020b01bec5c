// The Windows side: the same names, read as the headers' macros.
// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include "tests/win32/unit/named_values.h"

namespace huevane::platform::win32::test {

NamedValues NativeValues() {
  NamedValues values;
#define HUEVANE_SAME_NAME(name) values[#name] = static_cast<std::int64_t>(name);
#define HUEVANE_STATUS(ours, native) values[#native] = static_cast<std::int64_t>(native);
#include "tests/win32/unit/constant_names.inc"
#undef HUEVANE_SAME_NAME
#undef HUEVANE_STATUS
  return values;
}

}  // namespace huevane::platform::win32::test
