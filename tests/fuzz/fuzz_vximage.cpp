// Album art and package images are outside bytes: decoding, scaling and converting any of them must
// fail cleanly or give pixels that fit their record.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <stb_image.h>

#include "vximage/vximage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > std::size_t(std::numeric_limits<std::int32_t>::max())) return 0;
    // Huge forged sizes are within the library's limits but take many seconds to decode and scale
    // under instrumentation; small pictures reach the same code, and the limits have tests of their own.
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) &&
        std::size_t(width) * std::size_t(height) > (std::size_t{1} << 20))
        return 0;
    VximageImageInfo info{};
    if (!vximage_load(&info, data, static_cast<std::int32_t>(size))) return 0;
    std::vector<std::uint8_t> rgba(std::size_t(info.width) * std::size_t(info.height) * 4);
    vximage_copyto_rgba(&info, rgba.data());
    std::vector<std::uint8_t> small(7 * 5 * std::size_t(info.channels));
    VximageImageInfo target{7, 5, 0, info.channels, small.data(), static_cast<std::int32_t>(small.size()), 0};
    if (vximage_resize(&info, &target)) {
        std::vector<std::uint8_t> out(7 * 5 * 4);
        vximage_copyto_rgba(&target, out.data());
    }
    vximage_destroy(&info);
    return 0;
}
