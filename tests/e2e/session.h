// One end-to-end test's world: its own X server (with openbox when asked),
// the program's folder, the running program, and a user's hands and eyes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/test_picture.h"
#include "tests/e2e/text_bands.h"
#include "tests/support/child_process.h"
#include "tests/support/help_box.h"
#include "tests/support/program_folder.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"

namespace huevane::e2e {

using namespace std::chrono_literals;
using xtest::HelpBoxSeen;

// Deadlines for what should take well under a second, generous for a loaded
// two-core machine.
inline constexpr auto kAppear = 10s;
inline constexpr auto kExit = 10s;

class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd();
  ~EndToEnd() override;

  void StartServer(int width, int height, bool windowManager = false, int depth = 24);
  xtest::XServer& server() { return *server_; }
  // The server goes away under the program (the test's own client first).
  void StopServer();
  xtest::XClient& x() { return *client_; }
  // The program's copy, beside which it finds its pictures.
  xtest::ProgramFolder& folder() { return folder_; }
  void WritePicture(const std::string& name, const Pattern& pattern) const {
    folder_.Write(name, PictureFile(pattern));
  }
  // Both picture files show the same pattern, so every load is certain.
  void BothPictures(const Pattern& pattern) const;

  // Starts the program (ending a previous run first), in a process group of
  // its own that ends with the run: the message box's helper cannot outlive
  // a failed test. Its standard error is kept.
  xtest::ChildProcess& Launch();
  xtest::ChildProcess& program() { return *run_; }
  // Launch, dismiss the help box, and wait for the program's window.
  // Returns the window, or fails the test.
  xtest::XWindow LaunchPastHelp();
  HelpBoxSeen DismissHelp() {
    return xtest::DismissHelpBox(x(), {.appear = kAppear, .program = &program()});
  }
  std::optional<xtest::XWindow> ProgramWindow() { return x().WaitForWindow("Huevane", kAppear); }

  // Whether the whole screen comes to show the pattern through the tint.
  ::testing::AssertionResult Shows(const Pattern& pattern, const Tint& tint);
  // What the screen shows through the tint: the pattern, if it is one of
  // those given, once the screen settles on it.
  std::optional<Pattern> ShownOf(std::initializer_list<Pattern> patterns, const Tint& tint,
                                 std::chrono::milliseconds timeout);

  // A key press, optionally with a modifier held (X keysym names:
  // "Shift_L", "Control_L", "Alt_L").
  void Press(std::string_view key, int times = 1, std::string_view modifier = {});

  // Waits for the program to end by itself: its status, or nullopt.
  std::optional<int> WaitForExit() { return program().WaitForExit(kExit); }

 private:
  std::optional<xtest::XServer> server_;
  std::optional<xtest::XClient> client_;
  xtest::ProgramFolder folder_;
  std::optional<xtest::ChildProcess> run_;
};

}  // namespace huevane::e2e
