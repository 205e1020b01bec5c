// Where the failure line of a window program goes: to a redirected
// standard error, else to the console of the shell that started it, else
// to the debugger. Each run fails the same way, for want of pictures, from
// a folder whose name tests the text on its way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "wine_screen.h"

namespace huevane::wine_test {
namespace {

// What a terminal showed, as text: escape sequences and line breaks gone,
// so that a line the console wrapped at its width reads whole again.
std::string TerminalText(const std::string& stream) {
  std::string text;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == '\x1b' && i + 1 < stream.size() && stream[i + 1] == '[') {
      i += 2;
      while (i < stream.size() && !(stream[i] >= '@' && stream[i] <= '~')) ++i;
      continue;
    }
    if (stream[i] != '\r' && stream[i] != '\n') text += stream[i];
  }
  return text;
}

// The command run on a terminal of its own (script(1)), from the folder:
// Wine makes the terminal the console of the programs it starts there.
std::vector<std::string> OnATerminal(const std::string& command) {
  return {"script", "--quiet", "--flush", "--return", "--command", command, "/dev/null"};
}

std::string Launcher() {
  const char* launcher = std::getenv("HUEVANE_LAUNCH");
  return launcher != nullptr ? launcher : "";
}

struct WayIn {
  const char* how;
  const char* folder;
  Launch launch;
  // What comes before the line where it arrives.
  const char* lead;
  // It arrives on a terminal, which wraps it and adds escape sequences.
  bool terminal;
};

TEST_F(WineScreen, TheFailureLineReachesWhereverTheProgramWasStartedFrom) {
  if (Launcher().empty()) GTEST_SKIP() << "HUEVANE_LAUNCH names no launcher";
  const WayIn ways[] = {
      // A redirect: UTF-8 with the system's line end.
      {"redirected", "Картинки", ThroughWine, "", false},
      // Wine gives the program cmd's console as its standard error.
      {"from cmd", "Картинки",
       [](const fs::path&) { return OnATerminal("wine cmd /c huevane.exe"); }, "", true},
      // As cmd.exe on Windows starts a window program: no standard handles,
      // the console is the parent's.
      {"from a console without handles", "图片",
       [](const fs::path& program) {
         return OnATerminal("wine '" + Launcher() + "' console '" + WindowsPath(program) + "'");
       },
       "", true},
      // Neither: the debugger's output. It arrives in the ANSI code page.
      {"with no console", "plain",
       [](const fs::path& program) {
         return std::vector<std::string>{"wine", Launcher(), "debugger", WindowsPath(program)};
       },
       "debugger: ", false},
  };
  for (const WayIn& start : ways) {
    SCOPED_TRACE(start.how);
    auto run = StartIn(start.folder, Pictures::kNone, start.launch);
    EXPECT_TRUE(DismissHelp(*run).dismissed) << run->Output();
    EXPECT_EQ(run->Wait(kPatience), 1) << run->Output();

    // On Windows the pictures sit beside the program, so the line names
    // its own folder.
    const std::string line = std::string(start.lead) +
                             "huevane: CreateSurfaceFromFile: cannot open " +
                             WindowsPath(run->folder()) + "\\backdrop";
    const std::string output = start.terminal ? TerminalText(run->Output()) : run->Output();
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    EXPECT_NE(output.find(".bmp: No such file or directory"), std::string::npos) << output;
    if (!start.terminal && start.lead[0] == '\0') {
      EXPECT_NE(output.find("No such file or directory\r\n"), std::string::npos) << output;
    }
  }
}

}  // namespace
}  // namespace huevane::wine_test
