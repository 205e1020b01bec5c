// Where a user keeps the program: a folder whose name the ANSI code page
// cannot spell, and the folder the zip unpacked, pictures and all.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "wine_screen.h"
#include "x_window.h"

namespace huevane::wine_test {
namespace {

// Under Wine's U.S. English (code page 1252) neither name survives the
// narrow calls: they turn into question marks.
TEST_F(WineScreen, RunsFromAFolderTheAnsiCodePageCannotSpell) {
  for (const char* folder : {"Картинки", "图片"}) {
    SCOPED_TRACE(folder);
    auto run = StartIn(folder, true);
    EXPECT_TRUE(PastTheHelpBox()) << run->Output();
    Press("Escape");
    EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
  }
}

TEST_F(WineScreen, TheUnzippedProgramShowsItsOwnPictures) {
  const fs::path folder = TestFolder() / UnzippedProgram().parent_path().filename();
  fs::create_directories(folder);
  for (const char* picture : {"backdrop0.bmp", "backdrop1.bmp"}) {
    fs::copy_file(UnzippedProgram().parent_path() / picture, folder / picture);
  }
  auto run = StartIn(folder.filename().string(), false);
  ASSERT_TRUE(DismissHelpBox()) << run->Output();
  const auto window = WaitForWindow("Huevane");
  ASSERT_TRUE(window) << run->Output();
  ASSERT_TRUE(WaitForFocus(*window));
  // A picture on screen, not the black of an empty window: grey levels of
  // its own, many of them.
  std::set<std::uint32_t> colours;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (colours.size() < 64 && std::chrono::steady_clock::now() < deadline) {
    const Screen screen = ReadScreen();
    colours = std::set<std::uint32_t>(screen.begin(), screen.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_GE(colours.size(), 64u);
  // A picture that failed to load would have ended the run with status 1.
  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

}  // namespace
}  // namespace huevane::wine_test
