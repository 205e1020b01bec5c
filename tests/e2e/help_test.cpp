// The first thing a user sees: the help box, before the program's window.
#include <gtest/gtest.h>

#include "tests/e2e/session.h"

namespace huevane::e2e {
namespace {

// The box draws dark, anti-aliased text on a light background: its dark
// pixels, marked in one colour, are the text.
constexpr std::uint32_t kBoxText = 0x000001;

xtest::Image MarkText(xtest::Image image) {
  for (std::uint32_t& p : image.pixels) {
    if ((p >> 16) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80) p = kBoxText;
  }
  return image;
}

using HelpBox = EndToEnd;

// On the demo's own screen size, where the box fits whole.
TEST_F(HelpBox, ShowsItsEighteenLinesBeforeTheWindowAndEnterDismissesIt) {
  StartServer(640, 480);
  BothPictures(kPictureA);
  Launch();
  const HelpBoxSeen help = DismissHelp();
  ASSERT_TRUE(help.appeared) << "no window titled Info; stderr: " << program().Errors();
  EXPECT_FALSE(help.programWindowWithBox) << "the program's window was up with the help box";

  // Eighteen lines, of which lines 4, 7, 10, 13 and 16 are a single space,
  // then the OK button's text.
  const std::vector<TextBand> bands = TextBands(MarkText(help.box), kBoxText);
  ASSERT_EQ(bands.size(), 13u + 1u) << "bands of text in the box";
  const std::vector<TextBand> lines(bands.begin(), bands.end() - 1);
  EXPECT_EQ(LineNumbers(lines), (std::vector<int>{1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}));

  EXPECT_TRUE(help.dismissed) << "Enter did not dismiss the box";
  EXPECT_LE(help.presses, 3) << "Enter was pressed " << help.presses << " times";
  EXPECT_TRUE(ProgramWindow()) << "no program window after the box";
  EXPECT_TRUE(Shows(kPictureA, {}));
}

}  // namespace
}  // namespace huevane::e2e
