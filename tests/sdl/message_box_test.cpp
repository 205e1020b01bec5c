#include "platform/sdl/message_box.h"

#include <SDL2/SDL_messagebox.h>
#include <gtest/gtest.h>

#include "platform/constants.h"

namespace huevane::platform::sdl {
namespace {

TEST(ToLineFeeds, EveryCrAndCrLfBecomesOneLineFeed) {
  struct Case {
    std::string_view text;
    std::string_view expected;
  };
  const Case cases[] = {
      {"", ""},
      {"no breaks", "no breaks"},
      {"a\rb\r", "a\nb\n"},      // the help text's own form: CR after every line
      {"a\r\nb\r\n", "a\nb\n"},  // CRLF is one break, not two
      {"a\nb", "a\nb"},          // LF stays
      {"\r\r", "\n\n"},          // an empty line between two CRs survives
      {"a\r\r\nb", "a\n\nb"},    // CR, then CRLF
      {"a\n\rb", "a\n\nb"},      // LF CR is two breaks, unlike CR LF
      {"\r", "\n"},
      {"end\r\n", "end\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToLineFeeds(c.text), c.expected) << "text: " << ::testing::PrintToString(c.text);
  }
}

TEST(ToLineFeeds, EighteenCrTerminatedLinesGiveEighteenLines) {
  std::string text;
  for (int i = 0; i < 18; ++i) text += (i % 3 == 0 ? " " : "line " + std::to_string(i)) + "\r";
  const std::string out = ToLineFeeds(text);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 18);
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_EQ(out.size(), text.size());
}

TEST(MessageBoxKind, InformationUnlessTheStyleAsksForAnErrorOrWarningIcon) {
  EXPECT_EQ(MessageBoxKind(MB_ICONINFORMATION), SDL_MESSAGEBOX_INFORMATION);
  EXPECT_EQ(MessageBoxKind(0), SDL_MESSAGEBOX_INFORMATION);
  EXPECT_EQ(MessageBoxKind(16), SDL_MESSAGEBOX_ERROR);
  EXPECT_EQ(MessageBoxKind(48), SDL_MESSAGEBOX_WARNING);
  // Button bits (OK/Cancel = 1) do not change the kind.
  EXPECT_EQ(MessageBoxKind(MB_ICONINFORMATION | 1), SDL_MESSAGEBOX_INFORMATION);
  EXPECT_EQ(MessageBoxKind(16 | 1), SDL_MESSAGEBOX_ERROR);
}

}  // namespace
}  // namespace huevane::platform::sdl
