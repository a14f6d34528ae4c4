/*
 * Converts between PNG files and captured frames through stb_image and the engine's PNG writer.
 */
#include "tests/support/PngFile.h"

#include <stb_image.h>

#include <algorithm>

#include "render/PngWriter.h"

namespace testsupport {

engine::CapturedFrame ReadPngFile(const std::filesystem::path& path) {
    engine::CapturedFrame frame;
    int width = 0, height = 0, channels = 0;
    // The 4 forces RGBA whatever channels the file has, so the copy below can count on four bytes
    // per pixel.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) return frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return frame;
}

void WritePngFile(const engine::CapturedFrame& frame, const std::filesystem::path& path) {
    engine::Image image(frame.width, frame.height);
    image.pixels = frame.rgba;
    engine::WritePng(path, image);
}

}  // namespace testsupport
