// Rasterises the dialog font and writes it as C++ source into one folder:
//   huevane-font-assets <font file> <folder>
// writes font_data.cpp. The output is the same bytes on every run with the
// same FreeType and font, so the committed copy can be checked against it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "assets/generator/font_raster.h"
#include "assets/generator/font_source.h"

namespace {

// 13 pixels per em is 10 points on a 96-dpi screen, a desktop dialog's size.
constexpr int kPixelSize = 13;

void Write(const std::string& fontPath, const std::filesystem::path& folder) {
  // Read before anything is written, so a bad font leaves no output.
  const std::string source =
      huevane::assets::FontSource(huevane::assets::RasteriseFont(fontPath, kPixelSize));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "font_data.cpp";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << source;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: huevane-font-assets <font file> <output folder>\n");
    return 2;
  }
  try {
    Write(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "huevane-font-assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
