// The fixture of the tests that run huevane.exe under Wine on a virtual X
// server of their own: one X server and one Wine prefix for the suite, the
// program as the zip holds it, and what a user does and sees.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pictures.h"
#include "processes.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"
#include "wine_prefix.h"

namespace huevane::wine_test {

namespace fs = std::filesystem;

// Generous: a loaded CI machine with two cores runs Wine slowly.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

std::string ReadFile(const fs::path& path);

// The Windows name of a file of this machine: Wine's drive Z: is its root.
std::string WindowsPath(const fs::path& path);

// The zip's one folder, unpacked into `into` as a user unzips it; the path
// of the program in it. Throws std::runtime_error.
fs::path Unzip(const fs::path& zip, const fs::path& into, const std::string& log);

// The command that starts the program at this path from its folder.
using Launch = std::function<std::vector<std::string>(const fs::path& program)>;
std::vector<std::string> ThroughWine(const fs::path& program);

// One run of the program from a folder of its own, with the unzipped
// program copied in and the test pictures beside it when asked for.
class ProgramRun {
 public:
  ProgramRun(const fs::path& folder, const fs::path& program, const Environment& environment,
             bool withPictures, const Launch& launch = ThroughWine);

  std::optional<int> Wait(std::chrono::milliseconds timeout) { return child_->Wait(timeout); }
  // What it wrote to its standard output and error.
  std::string Output() const { return ReadFile(folder_ / "output.log"); }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
  std::unique_ptr<Child> child_;
};

class WineScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // A run from the test's own folder (named after the test), or from a
  // folder of that name inside it.
  std::unique_ptr<ProgramRun> Start(bool withPictures = true);
  std::unique_ptr<ProgramRun> StartIn(const std::string& folder, bool withPictures,
                                      const Launch& launch = ThroughWine);
  // The test's own folder, for what it keeps beside its runs.
  static fs::path TestFolder();
  // The unzipped program, in the folder the zip made.
  static const fs::path& UnzippedProgram() { return *unzipped_; }

  static std::optional<xtest::XWindow> WaitForWindow(const std::string& title);
  static std::optional<xtest::XWindow> FindWindow(const std::string& title);
  static Screen ReadScreen();

  // Which of the two pictures the screen shows through these offsets,
  // exactly; none if neither does within the patience.
  static std::optional<int> WaitForPicture(const Offsets& offsets,
                                           std::chrono::milliseconds patience = kPatience,
                                           bool report = true);
  // Waits until neither picture is on screen through any tint: the program
  // is out of sight.
  static bool WaitForPictureGone();
  // Keys pressed before the window has the keyboard would be lost.
  static bool WaitForFocus(xtest::XWindow window);
  // Enter on the help box, once it has the keyboard.
  static bool DismissHelpBox();
  // Dismisses the help box with Enter and waits for the grey picture and
  // for the program's window to have the keyboard.
  static std::optional<int> PastTheHelpBox();

  static void Press(const char* key, int times = 1);
  static void PressWith(const char* modifier, const char* key);

  static inline fs::path* work_ = nullptr;
  static inline fs::path* unzipped_ = nullptr;
  static inline xtest::XServer* server_ = nullptr;
  static inline xtest::XClient* client_ = nullptr;
  static inline WinePrefix* prefix_ = nullptr;
  static inline std::string* setupFailure_ = nullptr;
};

}  // namespace huevane::wine_test
