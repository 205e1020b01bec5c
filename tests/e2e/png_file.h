// Screen images as PNG files (8-bit RGB), for the README's screenshot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/x_client.h"

namespace huevane::e2e {

// The whole file. Each row gets the PNG filter that leaves it the smallest
// sum of magnitudes, the usual way to help the compressor.
std::vector<std::uint8_t> EncodePng(const xtest::Image& image);

// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& path, const xtest::Image& image);

}  // namespace huevane::e2e
