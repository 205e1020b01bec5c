// The program's flags pass to DirectDraw and its key codes come from the
// window system unchanged, so every value must be the Windows one.
#include <gtest/gtest.h>

#include "tests/win32/unit/named_values.h"

namespace huevane::platform::win32::test {
namespace {

TEST(Constants, EveryProgramValueIsTheWindowsValue) {
  const NamedValues program = ProgramValues();
  const NamedValues native = NativeValues();
  ASSERT_EQ(program.size(), native.size());
  for (const auto& [name, value] : program) {
    const auto found = native.find(name);
    ASSERT_NE(found, native.end()) << name;
    EXPECT_EQ(value, found->second) << name;
  }
}

}  // namespace
}  // namespace huevane::platform::win32::test
