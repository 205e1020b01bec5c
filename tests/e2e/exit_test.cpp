// How a run ends: Escape or a click end it normally; a missing or broken
// picture ends it after the help box, with status 1 and one line saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/session.h"

namespace huevane::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Exit = EndToEnd;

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

// What a failed start-up leaves: the help box came first, then the program
// ended with status 1 and exactly one line on stderr naming the picture.
void ExpectFailedStart(Exit& test, const HelpBoxSeen& help, std::optional<int> status,
                       const std::string& errors) {
  static_cast<void>(test);
  EXPECT_TRUE(help.appeared) << "no help box before the failure";
  EXPECT_TRUE(help.dismissed);
  EXPECT_EQ(status, 1);
  EXPECT_THAT(errors, StartsWith("huevane: "));
  EXPECT_THAT(errors, HasSubstr("backdrop"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(errors.back(), '\n');
}

TEST_F(Exit, WithoutPicturesItEndsAfterTheHelpBoxWithStatus1AndOneLine) {
  StartServer(640, 480);
  Launch();
  const HelpBoxSeen help = DismissHelp();
  const auto status = WaitForExit();
  ExpectFailedStart(*this, help, status, program().Errors());
  EXPECT_THAT(program().Errors(), HasSubstr("cannot open"));
}

TEST_F(Exit, WithTruncatedPicturesItEndsAfterTheHelpBoxWithStatus1AndOneLine) {
  StartServer(640, 480);
  std::vector<std::uint8_t> truncated = PictureFile(kPictureA);
  truncated.resize(truncated.size() / 2);
  folder().Write("backdrop0.bmp", truncated);
  folder().Write("backdrop1.bmp", truncated);
  Launch();
  const HelpBoxSeen help = DismissHelp();
  const auto status = WaitForExit();
  ExpectFailedStart(*this, help, status, program().Errors());
}

}  // namespace
}  // namespace huevane::e2e
