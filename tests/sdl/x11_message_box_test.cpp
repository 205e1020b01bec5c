// The message box on a real X server: the program's CR-only help text shows
// as its 18 lines, and Enter dismisses the box.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "tests/sdl/in_window.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

using MessageBoxOnX = OnXServer;

// SDL's default message box colours: light text on a dark background.
constexpr std::uint32_t kText = 0xD1CFCD;

std::string EighteenLines(const char* end) {
  std::string text;
  for (int i = 1; i <= 18; ++i) {
    text += i % 4 == 0 ? std::string(" ") : "Line " + std::to_string(i) + " of the help text";
    text += end;
  }
  return text;
}

// Bands of rows with text in them, top to bottom.
int TextBands(const xtest::Image& image) {
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height; ++y) {
    bool text = false;
    for (int x = 0; x < image.width && !text; ++x) text = image.at(x, y) == kText;
    bands += text && !inBand;
    inBand = text;
  }
  return bands;
}

struct Shown {
  bool appeared = false;
  bool dismissed = false;
  xtest::Image box;
};

// Like a user: waits for the box, reads it once drawn, points at it and
// presses Enter.
void Dismiss(const std::string& display, Shown& shown) {
  xtest::XClient x(display);
  const auto box = x.WaitForWindow("Info", 5000ms);
  if (!box) return;
  shown.appeared = true;
  // Drawn once two looks in a row agree and show text.
  xtest::WaitUntil(
      [&] {
        const xtest::Image now = x.CaptureWindow(*box);
        const bool settled = now == shown.box && TextBands(now) > 0;
        shown.box = now;
        return settled;
      },
      3000ms, 30ms);
  const auto g = x.GeometryOf(*box);
  if (g) x.MovePointer(g->x + g->width / 2, g->y + g->height / 2);
  x.PressKey("Return");
  shown.dismissed = x.WaitUntilGone("Info", 5000ms);
}

// Shows a box with text from inside Run while a second connection dismisses it.
Shown ShowAndDismiss(WindowServices& window, const std::string& display, const std::string& text) {
  Shown shown;
  std::thread user([&] {
    try {
      Dismiss(display, shown);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  });
  window.MsgBox(text, MB_ICONINFORMATION, "Info");
  user.join();
  return shown;
}
TEST_F(MessageBoxOnX, CrOnlyTextShowsItsEighteenLinesAndEnterDismissesIt) {
  Start({640, 480, false});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    const std::string display = getenv("DISPLAY");
    const Shown cr = ShowAndDismiss(window, display, EighteenLines("\r"));
    ASSERT_TRUE(cr.appeared) << "no window titled Info";
    EXPECT_TRUE(cr.dismissed) << "Enter did not dismiss the box";
    // 14 lines of text (every fourth is a single space) and the OK button.
    EXPECT_EQ(TextBands(cr.box), 14 + 1);

    // The same lines ended by LF, which SDL breaks at itself, look the same.
    const Shown lf = ShowAndDismiss(window, display, EighteenLines("\n"));
    ASSERT_TRUE(lf.appeared);
    EXPECT_TRUE(cr.box == lf.box) << "the CR box differs from the LF box";
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing
