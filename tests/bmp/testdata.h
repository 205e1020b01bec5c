// The shared picture suite, which lives outside the repository.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp::fixtures {

// The suite folder (bmpsuite/) under HUEVANE_TESTDATA.
std::filesystem::path SuiteFolder();

// The *.bmp files of a folder, sorted; empty when it is absent.
std::vector<std::filesystem::path> BmpFiles(const std::filesystem::path& folder);

Bytes ReadBytes(const std::filesystem::path& path);

}  // namespace huevane::platform::bmp::fixtures

// Skips the test when the suite is not there, saying where it was looked for.
#define HUEVANE_REQUIRE_SUITE()                                                              \
  do {                                                                                       \
    if (!std::filesystem::is_directory(::huevane::platform::bmp::fixtures::SuiteFolder())) { \
      GTEST_SKIP() << "picture suite not found at "                                          \
                   << ::huevane::platform::bmp::fixtures::SuiteFolder()                      \
                   << " (set HUEVANE_TESTDATA to the shared test data folder)";              \
    }                                                                                        \
  } while (false)
