/*
 * Gives a test a scratch folder that exists from construction to destruction, so a path returned
 * by Write is good only while the TempFolder lives.
 */
#include "tests/bmp/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace huevane::platform::bmp::fixtures {

TempFolder::TempFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "huevane-bmp-";
  // Outside a running test there is no test info, and the random number alone tells folders apart.
  if (test != nullptr) name += std::string(test->test_suite_name()) + "-" + test->name() + "-";
  name += std::to_string(std::random_device{}());
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error_code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& name, const Bytes& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace huevane::platform::bmp::fixtures
