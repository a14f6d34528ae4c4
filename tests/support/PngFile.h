#pragma once
// Writes captured frames as PNG files, and reads a PNG file the game wrote (a ZANVEL_SCREENSHOT frame) back into RGBA pixels, top row first, so
// that a frame seen from outside can be probed like one captured in the process.
#include <filesystem>

#include "engine/TestDriver.h"

namespace testsupport {

// An empty frame (0 x 0) when the file is missing or not a PNG.
engine::CapturedFrame ReadPngFile(const std::filesystem::path& path);
// Writes a captured frame as a PNG (pictures tests leave in the build folder to look at).
void WritePngFile(const engine::CapturedFrame& frame, const std::filesystem::path& path);

}  // namespace testsupport
