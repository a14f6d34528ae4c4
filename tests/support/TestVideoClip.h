#pragma once
// Tiny video clips made by the tests themselves: each picture is one flat colour, so a probe can tell
// which picture shows.
#include <filesystem>
#include <vector>

#include "render/Image.h"

namespace testsupport {

// The colour of picture `index` of a clip: a repeating cycle of clearly different colours.
engine::Color32 ClipFrameColour(int index);

// Writes an MPEG-4 clip (making its folder) (the container follows the extension: .mp4, .avi, .mkv) of `frames` pictures
// at `fps`; throws std::runtime_error when encoding fails.
void WriteTestClip(const std::filesystem::path& path, int frames, int fps = 10, int width = 64, int height = 36);

// Whether two colours are within `tolerance` on each channel (the codec does not keep colours exactly).
bool ColoursClose(engine::Color32 a, engine::Color32 b, int tolerance = 40);

}  // namespace testsupport
