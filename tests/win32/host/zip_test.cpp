// The Windows download as a user unzips it: one folder holding the program
// and its two pictures, the very files the build made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "wine_screen.h"

namespace huevane::wine_test {
namespace {

// Unpacks the zip named by HUEVANE_ZIP into a fresh temporary folder, compares the complete set of
// entries with the expected one, then compares the three files with those beside HUEVANE_EXE; it
// skips unless both variables are set.
TEST(WindowsZip, HoldsOneFolderWithTheProgramAndItsTwoPicturesAsBuilt) {
  const char* zip = std::getenv("HUEVANE_ZIP");
  const char* built = std::getenv("HUEVANE_EXE");
  if (zip == nullptr || built == nullptr) GTEST_SKIP() << "HUEVANE_ZIP or HUEVANE_EXE unset";
  const char* base = std::getenv("TMPDIR");
  std::string into = std::string(base != nullptr ? base : "/tmp") + "/huevane-zip.XXXXXX";
  // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer;
  // afterwards into names the created folder.
  ASSERT_NE(mkdtemp(into.data()), nullptr);

  const fs::path program = Unzip(zip, into, "/dev/null");
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(into)) {
    entries.insert(fs::relative(entry.path(), into).string());
  }
  // stem() drops only the last extension: a.1.zip must unpack to a folder a.1.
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

}  // namespace
}  // namespace huevane::wine_test
