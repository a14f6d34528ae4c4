#pragma once
// Writes images as 8-bit RGBA PNG files.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "render/Image.h"

namespace engine {

// The PNG file's bytes; throws std::runtime_error when encoding fails.
std::vector<std::uint8_t> EncodePng(const Image& image);
// Writes to a temporary file beside path and renames it over path, so a failed write never leaves
// half a file. Throws std::runtime_error (encoding) or std::filesystem::filesystem_error (writing).
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine
