// How a run ends: Escape or a click end it normally; a missing or broken
// picture ends it after the help box, with status 1 and one line saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/session.h"

namespace huevane::e2e {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class Exit : public EndToEnd {
 protected:
  // A run whose start-up fails: the help box comes first, then the program
  // ends with status 1 and exactly one line on stderr, which is returned.
  std::string FailedStart() {
    Launch();
    const HelpBoxSeen help = DismissHelp();
    EXPECT_TRUE(help.appeared) << "no help box before the failure";
    EXPECT_TRUE(help.dismissed);
    EXPECT_EQ(WaitForExit(), 1);
    const std::string errors = program().Errors();
    EXPECT_THAT(errors, StartsWith("huevane: "));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_THAT(errors, EndsWith("\n"));
    return errors;
  }
};

TEST_F(Exit, EscapeEndsTheProgramWithStatus0) {
  StartServer(640, 480);
  BothPictures(kPictureA);
  LaunchPastHelp();
  ASSERT_TRUE(Shows(kPictureA, {}));
  Press("Escape");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program().Errors(), "");
  EXPECT_TRUE(x().WaitUntilGone("Huevane", kAppear));
}

TEST_F(Exit, ALeftClickEndsTheProgramWithStatus0) {
  StartServer(640, 480);
  BothPictures(kPictureA);
  LaunchPastHelp();
  ASSERT_TRUE(Shows(kPictureA, {}));
  x().Click(320, 240);
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program().Errors(), "");
}

TEST_F(Exit, WithoutPicturesItEndsAfterTheHelpBoxWithStatus1AndOneLine) {
  StartServer(640, 480);
  EXPECT_THAT(FailedStart(), HasSubstr("cannot open"));
}

TEST_F(Exit, WithTruncatedPicturesItEndsAfterTheHelpBoxWithStatus1AndOneLine) {
  StartServer(640, 480);
  std::vector<std::uint8_t> truncated = PictureFile(kPictureA);
  truncated.resize(truncated.size() / 2);
  folder().Write("backdrop0.bmp", truncated);
  folder().Write("backdrop1.bmp", truncated);
  EXPECT_THAT(FailedStart(), HasSubstr("backdrop"));
}

// A screen of 8 bits per pixel shows a window's pixels through a colour map
// that SDL cannot fill: not even the help box can be drawn there. Refused
// at once, rather than a black screen.
TEST_F(Exit, OnAScreenOfEightBitsItEndsAtOnceWithStatus1AndOneLine) {
  StartServer(640, 480, false, 8);
  BothPictures(kPictureA);
  Launch();
  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_EQ(program().Errors(),
            "huevane: ShowMessageBox: this screen's windows have a pixel format SDL cannot draw "
            "into, such as a colour-mapped one\n");
}

}  // namespace
}  // namespace huevane::e2e
