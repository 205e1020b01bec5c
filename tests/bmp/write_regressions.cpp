// Writes the picture decoder's regression inputs into a folder: the target
// regenerate-bmp-regressions writes them into tests/bmp/regressions.
//
//   huevane-bmp-regressions FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/bmp/regression_inputs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const auto& input : huevane::platform::bmp::fixtures::RegressionInputs()) {
    const std::filesystem::path file = folder / input.name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.bytes.data()),
              static_cast<std::streamsize>(input.bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "huevane-bmp-regressions: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
