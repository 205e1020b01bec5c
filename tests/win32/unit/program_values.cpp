// The program's side: platform/constants.h alone, no Windows header, so the
// names mean the program's constants.
#include "platform/constants.h"
#include "tests/win32/unit/named_values.h"

namespace huevane::platform::win32::test {

NamedValues ProgramValues() {
  NamedValues values;
#define HUEVANE_SAME_NAME(name) values[#name] = static_cast<std::int64_t>(platform::name);
#define HUEVANE_STATUS(ours, native) \
  values[#native] = static_cast<std::int64_t>(platform::status::ours);
#include "tests/win32/unit/constant_names.inc"
#undef HUEVANE_SAME_NAME
#undef HUEVANE_STATUS
  return values;
}

}  // namespace huevane::platform::win32::test
