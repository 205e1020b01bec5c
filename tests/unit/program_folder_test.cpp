// Where the pictures are looked for: beside the executable when either is
// there, else in the data folder an install puts beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/program_folder.h"
#include "tests/support/temp_folder.h"

namespace huevane::platform::core {
namespace {

struct Case {
  const char* what;
  std::string executableFolder;
  char separator;
  std::set<std::string> names;  // every name that is there
  std::string expected;
};

TEST(ChooseProgramFolder, TheExecutablesFolderOnlyWhenAPictureIsThere) {
  const std::vector<Case> cases = {
      {"both pictures beside it (a build folder)",
       "/work/build",
       '/',
       {"/work/build/backdrop0.bmp", "/work/build/backdrop1.bmp"},
       "/work/build"},
      {"only picture 0 beside it", "/opt/hv", '/', {"/opt/hv/backdrop0.bmp"}, "/opt/hv"},
      // Picture 0 is then missing wherever it is chosen: the data folder is
      // not searched for it.
      {"only picture 1 beside it",
       "/opt/hv",
       '/',
       {"/opt/hv/backdrop1.bmp", "/usr/share/games/huevane/backdrop0.bmp"},
       "/opt/hv"},
      {"an install: the pictures in the data folder",
       "/usr/games",
       '/',
       {"/usr/games/../share/games/huevane/backdrop0.bmp",
        "/usr/games/../share/games/huevane/backdrop1.bmp"},
       "/usr/games/../share/games/huevane"},
      {"no picture anywhere: the data folder, which names them in the failure",
       "/home/u/.local/games",
       '/',
       {},
       "/home/u/.local/games/../share/games/huevane"},
      {"other files beside it do not count",
       "/opt/hv",
       '/',
       {"/opt/hv/huevane", "/opt/hv/backdrop2.bmp", "/opt/hv/backdrop0.bmp.orig"},
       "/opt/hv/../share/games/huevane"},
      // "/huevane" has the folder "", so that folder + "/" + name still
      // names the file.
      {"an executable at the root, picture beside it", "", '/', {"/backdrop1.bmp"}, ""},
      {"an executable at the root, no picture", "", '/', {}, "/../share/games/huevane"},
      {"Windows, an unpacked archive",
       "C:\\Games\\Huevane",
       '\\',
       {"C:\\Games\\Huevane\\backdrop0.bmp", "C:\\Games\\Huevane\\backdrop1.bmp"},
       "C:\\Games\\Huevane"},
      {"Windows, no picture beside it",
       "C:\\Program Files\\Huevane\\games",
       '\\',
       {},
       "C:\\Program Files\\Huevane\\games\\..\\share\\games\\huevane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> asked;
    const auto exists = [&](const std::string& name) {
      asked.push_back(name);
      return c.names.count(name) != 0;
    };
    EXPECT_EQ(ChooseProgramFolder(c.executableFolder, c.separator, exists), c.expected);
    // Only the two pictures beside the executable are ever looked at.
    for (const std::string& name : asked) {
      EXPECT_TRUE(name == c.executableFolder + c.separator + "backdrop0.bmp" ||
                  name == c.executableFolder + c.separator + "backdrop1.bmp")
          << name;
    }
  }
}

// On the real file system a name beside the executable counts whatever it
// is, so that the program reports the bad picture it finds there.
TEST(ProgramFolderBeside, AnythingOfAPicturesNameKeepsTheExecutablesFolder) {
  using Put = std::function<void(const std::filesystem::path&)>;
  const std::vector<std::pair<const char*, Put>> kinds = {
      {"an empty file", [](const auto& at) { std::ofstream out(at); }},
      {"a folder", [](const auto& at) { std::filesystem::create_directory(at); }},
      {"a named pipe", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"a link to nothing",
       [](const auto& at) { std::filesystem::create_symlink(at.string() + ".gone", at); }},
  };
  for (const auto& [what, put] : kinds) {
    SCOPED_TRACE(what);
    const xtest::TempFolder folder;
    const std::string executableFolder = folder.path().string();
    EXPECT_EQ(ProgramFolderBeside(executableFolder), executableFolder + "/../share/games/huevane");
    put(folder.path() / "backdrop1.bmp");
    EXPECT_EQ(ProgramFolderBeside(executableFolder), executableFolder);
  }
}

}  // namespace
}  // namespace huevane::platform::core
