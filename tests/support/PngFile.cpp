#include "tests/support/PngFile.h"

#include <stb_image.h>

#include <algorithm>

namespace testsupport {

engine::CapturedFrame ReadPngFile(const std::filesystem::path& path) {
    engine::CapturedFrame frame;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) return frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return frame;
}

}  // namespace testsupport
