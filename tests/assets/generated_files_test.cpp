// The committed pictures and icon are exactly what the generator draws, so
// they can always be rebuilt from source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/assets/file_bytes.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace huevane::assets::test {
namespace {

namespace fs = std::filesystem;

// A path for the shell. (Built by appending: GCC 12 misreads the same
// concatenation written with + as an overlapping copy.)
std::string Quoted(const fs::path& path) {
  std::string quoted = "\"";
  quoted.append(path.string()).append("\"");
  return quoted;
}

// The generator's exit status, run through the shell with one argument.
int RunGenerator(const std::string& arguments) {
  const std::string command = Quoted(HUEVANE_ASSETS_GENERATOR) + " " + arguments;
  const int status = std::system(command.c_str());
#ifdef _WIN32
  return status;
#else
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// A fresh empty folder of this test's own, removed afterwards, so parallel
// runs never share one.
class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("huevane-assets-" + std::string(info->name()) + "-" +
                                           std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
};

TEST_F(GeneratorTest, RedrawsTheCommittedFilesByteForByte) {
  ASSERT_EQ(RunGenerator(Quoted(folder_ / "out")), 0);
  for (const char* name :
       {"backdrop0.bmp", "backdrop1.bmp", "icon_data.cpp", "huevane.ico",
        "hicolor/16x16/apps/huevane.png", "hicolor/32x32/apps/huevane.png",
        "hicolor/48x48/apps/huevane.png", "hicolor/64x64/apps/huevane.png",
        "hicolor/128x128/apps/huevane.png", "hicolor/256x256/apps/huevane.png"}) {
    SCOPED_TRACE(name);
    const Bytes fresh = ReadBytes(folder_ / "out" / name);
    const Bytes committed = ReadBytes(Committed(name));
    ASSERT_EQ(fresh.size(), committed.size());
    // The first differing byte says more than a dump of two whole files.
    const auto [at, unused] = std::mismatch(fresh.begin(), fresh.end(), committed.begin());
    EXPECT_TRUE(at == fresh.end()) << "first difference at byte " << (at - fresh.begin())
                                   << "; rebuild the target regenerate-assets and commit";
  }
}

TEST_F(GeneratorTest, FailsWithoutWritingWhenItCannotMakeTheFolder) {
  // A folder cannot be made below a plain file, not even by root.
  const fs::path file = folder_ / "plain";
  std::ofstream(file) << "x";
  EXPECT_EQ(RunGenerator(Quoted(file / "out")), 1);
  EXPECT_FALSE(fs::exists(file / "out"));
}

TEST_F(GeneratorTest, WantsExactlyOneFolder) {
  EXPECT_EQ(RunGenerator(""), 2);
  EXPECT_EQ(RunGenerator(Quoted(folder_ / "a") + " " + Quoted(folder_ / "b")), 2);
  EXPECT_FALSE(fs::exists(folder_ / "a"));
}

}  // namespace
}  // namespace huevane::assets::test
