// The screen journey as a user's Wine draws it: DirectDraw through Wine's
// own renderer (OpenGL) rather than the GDI one the other tests choose for
// their cost. A prefix of its own, on the suite's X server.
#include <gtest/gtest.h>

#include "wine_screen.h"

namespace huevane::wine_test {
namespace {

TEST_F(WineScreen, TheJourneyWithWinesDefaultRenderer) {
  const WinePrefix prefix(Display(), (TestFolder().parent_path() / "default-prefix.log").string(),
                          Renderer::kWineDefault);
  auto run = StartIn("default", true, ThroughWine, &prefix);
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
