// The failure line on its way out of a window program.
#include "platform/win32/failure_line.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace huevane::platform::win32 {
namespace {

struct Collected {
  std::vector<std::string> pieces;
  LineBuffer buffer{[this](std::string_view text) { pieces.emplace_back(text); }};
  std::ostream stream{&buffer};
};

// std::cerr flushes after each insertion; the line must still arrive whole.
TEST(LineBuffer, HandsOnWholeLinesOnlyAtTheFlushAfterTheirEnd) {
  Collected out;
  out.stream << std::unitbuf;
  out.stream << "huevane: "
             << "SetDisplayMode"
             << ": "
             << "DDERR_UNSUPPORTED" << std::endl;
  EXPECT_EQ(out.pieces, std::vector<std::string>{"huevane: SetDisplayMode: DDERR_UNSUPPORTED\n"});

  // Two lines and the start of a third: the third waits for its end.
  out.pieces.clear();
  out.stream << std::nounitbuf << "one\ntwo\nthr" << std::flush;
  EXPECT_EQ(out.pieces, std::vector<std::string>{"one\ntwo\n"});
  out.stream << "ee\n" << std::flush;
  EXPECT_EQ(out.pieces, (std::vector<std::string>{"one\ntwo\n", "three\n"}));
}

TEST(LineBuffer, ALineWithoutFlushIsNotHandedOn) {
  Collected out;
  out.stream << "huevane: unknown failure\n";
  EXPECT_TRUE(out.pieces.empty());
}

TEST(WindowsLineEnds, AddsTheCarriageReturnsTheCRuntimeWould) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"", ""},
      {"huevane: x\n", "huevane: x\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"already\r\n", "already\r\n"},
      {"no end", "no end"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsLineEnds(c.text), c.written) << c.text;
}

// A standard error redirected to a file gets the line as UTF-8 with the
// system's line end, whatever the ANSI code page.
TEST(ShowFailureText, WritesUtf8ToARedirectedStandardError) {
  wchar_t folder[MAX_PATH], name[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  ASSERT_NE(GetTempFileNameW(folder, L"hue", 0, name), 0u);
  const HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, file);
  ShowFailureText("huevane: cannot open C:\\Картинки\\backdrop0.bmp\n");
  SetStdHandle(STD_ERROR_HANDLE, saved);
  CloseHandle(file);

  std::ifstream in(name, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  in.close();
  DeleteFileW(name);
  EXPECT_EQ(written.str(), "huevane: cannot open C:\\Картинки\\backdrop0.bmp\r\n");
}

}  // namespace
}  // namespace huevane::platform::win32
