// Run's backstop: a failure escaping Load is one line on stderr and status 1.
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/win32/win32_backend.h"

namespace huevane::platform::win32 {
namespace {

class FailingLoad final : public WindowEvents {
 public:
  void Load() override { throw Failure("SetDisplayMode", -2005532082, "DDERR_UNSUPPORTEDMODE"); }
  void KeyDown(std::int16_t, std::int16_t) override {}
  void Click() override {}
  void Paint() override {}
  void CloseRequest() override {}
};

TEST(RunDeathTest, AFailureEscapingLoadEndsTheProcessWithOneLineAndStatusOne) {
  EXPECT_EXIT(
      {
        auto services = CreateWin32Platform();
        FailingLoad events;
        services->Run(events);
      },
      ::testing::ExitedWithCode(1), "^huevane: SetDisplayMode: DDERR_UNSUPPORTEDMODE\n$");
}

}  // namespace
}  // namespace huevane::platform::win32
