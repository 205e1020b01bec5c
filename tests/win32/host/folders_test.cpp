// The program as a user unzips and keeps it: one folder holding the program
// and its two pictures, the very files the build made; run from there, or
// from a folder whose name the ANSI code page cannot spell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/temp_folder.h"
#include "unzip.h"
#include "wine_screen.h"

namespace huevane::wine_test {
namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowsZip, HoldsOneFolderWithTheProgramAndItsTwoPicturesAsBuilt) {
  const char* zip = std::getenv("HUEVANE_ZIP");
  const char* built = std::getenv("HUEVANE_EXE");
  if (zip == nullptr || built == nullptr) GTEST_SKIP() << "HUEVANE_ZIP or HUEVANE_EXE unset";
  const xtest::TempFolder into("huevane-zip");

  const fs::path program = Unzip(zip, into.path());
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(into.path())) {
    entries.insert(fs::relative(entry.path(), into.path()).string());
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
}

// Under Wine's U.S. English (code page 1252) neither name survives the
// narrow calls: they turn into question marks.
TEST_F(WineScreen, RunsFromAFolderTheAnsiCodePageCannotSpell) {
  for (const char* folder : {"Картинки", "图片"}) {
    SCOPED_TRACE(folder);
    auto run = StartIn(folder, Pictures::kTest);
    EXPECT_TRUE(PastTheHelpBox(*run)) << run->Output();
    Press("Escape");
    EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
  }
}

TEST_F(WineScreen, TheUnzippedProgramShowsItsOwnPictures) {
  const fs::path zipFolder = *zipFolder_;
  std::vector<Screen> pictures;
  for (const char* picture : {"backdrop0.bmp", "backdrop1.bmp"}) {
    pictures.push_back(Expected(ReadGreyBmp(zipFolder / picture), {}));
  }
  auto run = StartIn(zipFolder.filename(), Pictures::kFromZip);
  ASSERT_TRUE(DismissHelp(*run).dismissed) << run->Output();
  // One of them, pixel for pixel through the grey ramp: a picture that
  // failed to load would have ended the run with status 1 instead.
  EXPECT_TRUE(WaitForScreen(pictures)) << run->Output();
  const auto window = FindWindow("Huevane");
  ASSERT_TRUE(window) << run->Output();
  ASSERT_TRUE(WaitForFocus(*window));
  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

}  // namespace
}  // namespace huevane::wine_test
