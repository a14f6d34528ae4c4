/*
 * Encodes the whole image in memory with libpng's simplified API before the file is touched, so an
 * encoding failure leaves the path as it was.
 */
#include "render/PngWriter.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "engine/Paths.h"

namespace engine {

std::vector<std::uint8_t> EncodePng(const Image& image) {
    // Needs exactly four bytes per pixel, 24 for a 2 x 3 image, because the encoder is given only
    // a pointer and reads that many.
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        throw std::runtime_error("Cannot encode an empty or inconsistent image");
    }
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed.
    if (!png_image_write_to_memory(&description, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + description.message);
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&description, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + description.message);
    }
    // The second call sets size to the bytes written.
    bytes.resize(size);
    return bytes;
}

void WritePng(const std::filesystem::path& path, const Image& image) {
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
