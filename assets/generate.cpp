// Draws the program's pictures and icon and writes them into one folder:
//   huevane-assets <folder>
// writes backdrop0.bmp, backdrop1.bmp, icon_data.cpp, huevane.ico and the
// desktop icons hicolor/<n>x<n>/apps/huevane.png. The output is the same
// bytes on every build, so the committed copies can be checked against a
// fresh run.
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/generator/bmp_file.h"
#include "assets/generator/ico_file.h"
#include "assets/generator/icon_art.h"
#include "assets/generator/icon_source.h"
#include "assets/generator/landscape.h"
#include "assets/generator/png_file.h"
#include "assets/generator/spheres.h"

namespace huevane::assets {
namespace {

void WriteFile(const std::filesystem::path& path, std::span<const char> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void WriteAll(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  WriteFile(folder / "backdrop0.bmp", EncodeGreyBmp(RenderSpheres(640, 480)));
  WriteFile(folder / "backdrop1.bmp", EncodeGreyBmp(RenderLandscape(640, 480)));

  const IconArt icon = DrawIconArt();
  const std::string source = IconSource(icon);
  WriteFile(folder / "icon_data.cpp", std::span<const char>(source.data(), source.size()));
  const std::array<IconImage, 2> images{{{32, icon.large.data()}, {16, icon.small.data()}}};
  WriteFile(folder / "huevane.ico", EncodeIco(icon.palette, images));

  // The sizes desktops look for in the hicolor theme, each drawn afresh
  // rather than scaled, so that edges stay crisp.
  for (const int size : kThemeIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path apps = folder / "hicolor" / name / "apps";
    std::filesystem::create_directories(apps);
    const std::vector<std::uint8_t> pixels = DrawIcon(size);
    WriteFile(apps / "huevane.png", EncodeIconPng(icon.palette, {size, pixels.data()}));
  }
}

}  // namespace
}  // namespace huevane::assets

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: huevane-assets <output folder>\n");
    return 2;
  }
  try {
    huevane::assets::WriteAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "huevane-assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
