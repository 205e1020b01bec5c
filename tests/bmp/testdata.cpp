/*
 * Finds and reads the picture suite's files; a missing folder or file gives an empty result
 * instead of an exception.
 */
#include "tests/bmp/testdata.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace huevane::platform::bmp::fixtures {

std::filesystem::path SuiteFolder() {
  return std::filesystem::path(HUEVANE_TESTDATA) / "bmpsuite";
}

std::vector<std::filesystem::path> BmpFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".bmp") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators keep whitespace bytes, which istream_iterator would skip.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace huevane::platform::bmp::fixtures
