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
#include "tests/support/child_process.h"
#include "tests/support/help_box.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"
#include "wine_prefix.h"

namespace huevane::wine_test {

namespace fs = std::filesystem;

// Generous: a loaded CI machine with two cores runs Wine slowly.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

// The command that starts the program at this path, from its folder.
using Launch = std::function<std::vector<std::string>(const fs::path& program)>;
std::vector<std::string> ThroughWine(const fs::path& program);

// What lies beside the program in its folder.
enum class Pictures {
  kNone,
  kTest,     // the two test pictures, every pixel known
  kFromZip,  // the two the zip holds
};

// One run of the unzipped program, copied into a folder of its own. What
// the launch and the program write is kept, standard error into standard
// output in the order written.
class ProgramRun {
 public:
  // `zipFolder` is the unzipped folder, with its pictures; `name` the name
  // of the run's folder.
  ProgramRun(const fs::path& zipFolder, const fs::path& name, Pictures pictures,
             const WinePrefix& prefix, const Launch& launch);

  xtest::ChildProcess& process() { return process_; }
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    return process_.WaitForExit(timeout);
  }
  std::string Output() const { return process_.Output(); }
  const fs::path& folder() const { return folder_.folder(); }

 private:
  xtest::ProgramFolder folder_;
  xtest::ChildProcess process_;
};

class WineScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static std::unique_ptr<ProgramRun> Start(Pictures pictures = Pictures::kTest);
  // From a folder of this name, started as `launch` says.
  static std::unique_ptr<ProgramRun> StartIn(const fs::path& name, Pictures pictures,
                                             const Launch& launch = ThroughWine);

  static std::optional<xtest::XWindow> WaitForWindow(const std::string& title);
  static std::optional<xtest::XWindow> FindWindow(const std::string& title);
  static Screen ReadScreen();

  // Which of these screens is on screen, exactly; none if none is within
  // the patience (a failure, with how close each came, when `report`).
  static std::optional<int> WaitForScreen(const std::vector<Screen>& screens,
                                          std::chrono::milliseconds patience = kPatience,
                                          bool report = true);
  // Which of the two test pictures the screen shows through these offsets.
  static std::optional<int> WaitForPicture(const Offsets& offsets,
                                           std::chrono::milliseconds patience = kPatience,
                                           bool report = true);
  // Waits until neither picture is on screen through any tint: the program
  // is out of sight.
  static bool WaitForPictureGone();
  // Keys pressed before the window has the keyboard would be lost.
  static bool WaitForFocus(xtest::XWindow window);
  // Presses Enter on the help box until it goes. Wine on two loaded cores
  // may take more than a second to close it.
  static xtest::HelpBoxSeen DismissHelp(ProgramRun& run);
  // Dismisses the help box and waits for the grey picture and for the
  // program's window to have the keyboard.
  static std::optional<int> PastTheHelpBox(ProgramRun& run);

  static void Press(const char* key, int times = 1);
  static void PressWith(const char* modifier, const char* key);

  static inline xtest::TempFolder* unzipped_ = nullptr;
  static inline fs::path* zipFolder_ = nullptr;
  static inline xtest::XServer* server_ = nullptr;
  static inline xtest::XClient* client_ = nullptr;
  static inline WinePrefix* prefix_ = nullptr;
  static inline std::string* setupFailure_ = nullptr;
};

}  // namespace huevane::wine_test
