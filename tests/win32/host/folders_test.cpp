// The program as a user unzips and keeps it: one folder holding the program
// and its two pictures, the very files the build made; run from there, or
// from a folder whose name the ANSI code page cannot spell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "wine_screen.h"
#include "x_window.h"

namespace huevane::wine_test {
namespace {

TEST(WindowsZip, HoldsOneFolderWithTheProgramAndItsTwoPicturesAsBuilt) {
  const char* zip = std::getenv("HUEVANE_ZIP");
  const char* built = std::getenv("HUEVANE_EXE");
  if (zip == nullptr || built == nullptr) GTEST_SKIP() << "HUEVANE_ZIP or HUEVANE_EXE unset";
  const char* base = std::getenv("TMPDIR");
  std::string into = std::string(base != nullptr ? base : "/tmp") + "/huevane-zip.XXXXXX";
  ASSERT_NE(mkdtemp(into.data()), nullptr);

  const fs::path program = Unzip(zip, into, "/dev/null");
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(into)) {
    entries.insert(fs::relative(entry.path(), into).string());
  }
  const std::string folder = fs::path(zip).stem().string();
  EXPECT_EQ(entries, (std::set<std::string>{folder, folder + "/huevane.exe",
                                            folder + "/backdrop0.bmp", folder + "/backdrop1.bmp"}));

  const fs::path buildFolder = fs::path(built).parent_path();
  EXPECT_TRUE(ReadFile(program) == ReadFile(built)) << "the zip holds another huevane.exe";
  for (const char* picture : {"backdrop0.bmp", "backdrop1.bmp"}) {
    EXPECT_TRUE(ReadFile(program.parent_path() / picture) == ReadFile(buildFolder / picture))
        << picture;
  }
  fs::remove_all(into);
}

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
