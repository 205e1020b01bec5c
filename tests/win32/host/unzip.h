// The Windows download as a user unpacks it.
#pragma once

#include <filesystem>

namespace huevane::wine_test {

// Unpacks the zip into the folder `into`, which exists; the program's path
// in the one folder the zip holds, named as the zip is. Throws
// std::runtime_error.
std::filesystem::path Unzip(const std::filesystem::path& zip, const std::filesystem::path& into);

}  // namespace huevane::wine_test
