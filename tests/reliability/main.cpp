// The tests, or, started by them with kDrivenProgramFlag, the program itself
// on the real backend in a process of its own: it ends the process itself.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/reliability/driven_window.h"
#include "tests/reliability/self.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == huevane::reliability::kDrivenProgramFlag) {
    huevane::reliability::RunDrivenProgram(huevane::reliability::LongRunPlan{});
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
