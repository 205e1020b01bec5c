// A Wine prefix made for one test run, in a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace huevane::wine_test {

class WinePrefix {
 public:
  // Creates and initialises the prefix for the given X display (the first
  // start of a fresh prefix takes several seconds), and keeps its
  // wineserver running so each later start is quick. Throws
  // std::runtime_error, with what Wine said.
  explicit WinePrefix(const std::string& display);
  // Ends every Wine process of the prefix before its folder goes.
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // The environment ("NAME=value") a Wine program of this prefix runs with.
  const std::vector<std::string>& environment() const { return environment_; }

 private:
  void EndServer();

  xtest::TempFolder folder_;
  std::vector<std::string> environment_;
};

}  // namespace huevane::wine_test
