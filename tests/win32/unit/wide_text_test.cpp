// The one place the program's UTF-8 meets the window system's UTF-16.
#include "platform/win32/wide_text.h"

#include <gtest/gtest.h>

namespace huevane::platform::win32 {
namespace {

TEST(WideText, RoundTripsEveryKindOfCharacter) {
  const struct {
    const char* utf8;
    const wchar_t* utf16;
  } cases[] = {
      {"", L""},
      {"Z:\\tmp\\backdrop0.bmp", L"Z:\\tmp\\backdrop0.bmp"},
      // Two bytes, three bytes, and a character outside the first plane,
      // a surrogate pair in UTF-16.
      {"C:\\Картинки", L"C:\\\u041a\u0430\u0440\u0442\u0438\u043d\u043a\u0438"},
      {"图片\\huevane.exe", L"\u56fe\u7247\\huevane.exe"},
      {"\xF0\x9F\x8E\xA8", L"\xD83C\xDFA8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(WideText, MalformedTextBecomesReplacementCharacters) {
  // A cut sequence and a byte that starts none, between good characters.
  EXPECT_EQ(Utf16("a\xD0"
                  "b\xFF"
                  "c"),
            L"a\uFFFDb\uFFFDc");
  // A lone surrogate, as a file name from the system may hold.
  EXPECT_EQ(Utf8(std::wstring_view(L"a\xD800"
                                   "b",
                                   3)),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace huevane::platform::win32
