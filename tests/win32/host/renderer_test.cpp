// The screen journey as a user's Wine draws it: DirectDraw through Wine's
// own renderer (OpenGL) rather than the GDI one the other tests choose for
// their cost.
#include <gtest/gtest.h>

#include <stdexcept>

#include "wine_screen.h"

namespace huevane::wine_test {
namespace {

// The suite's prefix without its renderer setting for this one run.
class DefaultRenderer {
 public:
  explicit DefaultRenderer(WinePrefix& prefix) : prefix_(prefix) {
    prefix_.SetRenderer(Renderer::kWineDefault);
  }
  ~DefaultRenderer() {
    try {
      prefix_.SetRenderer(Renderer::kGdi);
    } catch (const std::exception& failure) {
      ADD_FAILURE() << failure.what();
    }
  }
  DefaultRenderer(const DefaultRenderer&) = delete;
  DefaultRenderer& operator=(const DefaultRenderer&) = delete;

 private:
  WinePrefix& prefix_;
};

TEST_F(WineScreen, TheJourneyWithWinesDefaultRenderer) {
  const DefaultRenderer renderer(*prefix_);
  auto run = Start();
  const auto which = PastTheHelpBox();
  ASSERT_TRUE(which) << run->Output();

  Press("Up", 4);
  Press("Delete", 2);
  Press("Next", 1);
  EXPECT_EQ(WaitForPicture({2, 4, 3}), which);
  Press("Return");
  EXPECT_EQ(WaitForPicture({}), which);

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

}  // namespace
}  // namespace huevane::wine_test
