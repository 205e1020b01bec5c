// huevane.exe under Wine on a virtual X server of the test's own: what the
// user sees and does, read back from the screen pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "assets/icon.h"
#include "window_icon.h"
#include "wine_screen.h"

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

TEST_F(WineScreen, HelpBoxComesFirstAndEnterStartsTheGreyPicture) {
  auto run = Start();
  ASSERT_TRUE(WaitForWindow("Info")) << run->Output();
  // The full-screen window is not shown while the box is up.
  EXPECT_FALSE(FindWindow("Huevane"));
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();
  EXPECT_TRUE(FindWindow("Huevane"));

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

// ARGB as the window manager gets it: index 0 transparent, others opaque.
std::vector<std::uint32_t> IconPixels(const assets::IconImage& image) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < image.size * image.size; ++i) {
    const std::uint8_t index = image.indices[i];
    const assets::IconColour colour = assets::kIconPalette[index];
    pixels.push_back(index == 0 ? 0u
                                : 0xFF000000u | std::uint32_t{colour.red} << 16 |
                                      std::uint32_t{colour.green} << 8 | colour.blue);
  }
  return pixels;
}

TEST_F(WineScreen, TheWindowCarriesTheProgramsIconInBothSizes) {
  auto run = Start();
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();
  const auto window = FindWindow("Huevane");
  ASSERT_TRUE(window);

  const std::vector<WindowIcon> icons = Icons(*client_, *window);
  for (const assets::IconImage* image : {&assets::kIcon32, &assets::kIcon16}) {
    const auto found = std::find_if(icons.begin(), icons.end(), [&](const WindowIcon& icon) {
      return icon.width == image->size && icon.height == image->size;
    });
    ASSERT_NE(found, icons.end()) << "no " << image->size << " x " << image->size << " icon";
    EXPECT_EQ(found->pixels, IconPixels(*image)) << image->size << " x " << image->size;
  }

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, KeysTintThePictureEnterResetsItAndAClickEnds) {
  auto run = Start();
  const auto which = PastTheHelpBox(*run);
  ASSERT_TRUE(which) << run->Output();

  Press("Insert", 3);
  Press("Home", 2);
  Press("Next", 4);
  EXPECT_EQ(WaitForPicture({3, 2, -4}), which);

  // Up and Down move all three; Shift, Ctrl and Alt do not change a key;
  // keys outside the table do nothing.
  Press("Up", 2);
  Press("Delete", 1);
  Press("End", 1);
  Press("Prior", 1);
  PressWith("Shift_L", "Insert");
  PressWith("Control_L", "Insert");
  PressWith("Alt_L", "Insert");
  Press("Down", 1);
  Press("Left", 1);
  Press("space", 1);
  Press("a", 1);
  EXPECT_EQ(WaitForPicture({6, 2, -2}), which);

  Press("Return");
  EXPECT_EQ(WaitForPicture({}), which);

  client_->Click(kWidth / 2, kHeight / 2);
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, AHeldKeyRepeats) {
  auto run = Start();
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();

  client_->KeyDown("Insert");
  std::this_thread::sleep_for(1500ms);
  client_->KeyUp("Insert");
  // Index 0 sits at the top left of both pictures: its red is the offset.
  std::this_thread::sleep_for(200ms);
  const int red = static_cast<int>(ReadScreen()[0] >> 16);
  EXPECT_GT(red, 1) << "no auto-repeat reached the program";
  EXPECT_TRUE(WaitForPicture({red, 0, 0}));

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, SwitchingAwayAndBackRestoresThePicture) {
  auto run = Start();
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();
  Press("Insert", 5);
  ASSERT_TRUE(WaitForPicture({5, 0, 0}));
  const auto window = FindWindow("Huevane");
  ASSERT_TRUE(window);

  client_->Minimise(*window);
  ASSERT_TRUE(WaitForPictureGone()) << "minimised, the picture stays on screen";
  // Wine minimises the window itself when it loses exclusive mode, and an
  // activation that comes in between is lost or leaves the keyboard with
  // the window manager: like a user, the test asks again until the window
  // is back with the keyboard.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::optional<int> back;
  bool focused = false;
  while (!(back && focused) && std::chrono::steady_clock::now() < deadline) {
    if (!back || !focused) client_->Activate(*window);
    back = WaitForPicture({5, 0, 0}, 1s, false);
    focused = client_->HasFocus(*window);
  }
  // The tint it had comes back, on whichever picture it loaded again.
  EXPECT_TRUE(back || WaitForPicture({5, 0, 0}, 0ms, true)) << run->Output();
  ASSERT_TRUE(focused) << "the window never gets the keyboard back";

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, MissingPicturesEndTheRunWithStatusOne) {
  auto run = Start(Pictures::kNone);
  ASSERT_TRUE(DismissHelp(*run).appeared) << run->Output();
  EXPECT_EQ(run->Wait(kPatience), 1) << run->Output();
  EXPECT_NE(run->Output().find("huevane: CreateSurfaceFromFile: cannot open"), std::string::npos)
      << run->Output();
}

// The suite's prefix without its renderer setting for one run.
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

// The screen journey as a user's Wine draws it: DirectDraw through Wine's
// own renderer (OpenGL) rather than the GDI one the other tests choose for
// their cost.
TEST_F(WineScreen, TheJourneyWithWinesDefaultRenderer) {
  const DefaultRenderer renderer(*prefix_);
  auto run = Start();
  const auto which = PastTheHelpBox(*run);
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
