#pragma once
// Hides an ImagePayload in the lowest bits of an RGBA pixel array and reads it back. The serialised
// payload is Reed-Solomon framed; bit k of the coded bytes (bit k % 8 of byte k / 8) goes to pixel
// k / 3, into the lowest bit of red, green or blue for k % 3 = 0, 1, 2. Alpha is set to 255 and the
// pixels past the coded bits carry 0 bits. Pixels are 4 bytes, in the array's own order.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shell/ImagePayload.h"

namespace zanvel {

class PixelPayloadCodec {
public:
    // Pixels needed for a payload whose serialised form has this many bytes.
    static std::size_t PixelsNeeded(std::size_t serialisedSize);

    // Writes the payload into the pixels in place. Fails with std::length_error, leaving the pixels
    // untouched, when they are too few to hold all of it; with std::invalid_argument when the array
    // is not whole pixels.
    static void Embed(const ImagePayload& payload, std::span<std::uint8_t> rgba);

    // The payload in the pixels, or nothing when the picture holds no readable record: too small,
    // no payload, damage beyond correction, lengths that do not fit the picture or a wrong digest.
    static std::optional<ImagePayload> Extract(std::span<const std::uint8_t> rgba);

private:
    static int ByteAt(std::span<const std::uint8_t> bytes, std::size_t bitIndex);
    // Packs the lowest bits of red, green and blue, pixel by pixel, into byteCount bytes.
    static std::vector<std::uint8_t> BitsToBytes(std::span<const std::uint8_t> rgba, std::size_t byteCount);
};

}  // namespace zanvel
