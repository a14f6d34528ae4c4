#include "shell/PixelPayloadCodec.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "shell/GameUtils.h"
#include "shell/ReedSolomonFraming.h"

namespace zanvel {
namespace {

constexpr std::size_t BytesPerPixel = 4;
constexpr std::size_t BitsPerPixel = 3;
constexpr auto BlockSize = static_cast<std::size_t>(ReedSolomonFraming::BlockSize);
constexpr auto MessageSize = static_cast<std::size_t>(ReedSolomonFraming::MessageSymbols);

std::size_t CodedSize(std::size_t serialisedSize) { return BlockSize * ((serialisedSize + MessageSize - 1) / MessageSize); }

}  // namespace

std::size_t PixelPayloadCodec::PixelsNeeded(std::size_t serialisedSize) {
    return (8 * CodedSize(serialisedSize) + BitsPerPixel - 1) / BitsPerPixel;
}

int PixelPayloadCodec::ByteAt(std::span<const std::uint8_t> bytes, std::size_t bitIndex) {
    const std::size_t index = bitIndex / 8;
    return index < bytes.size() ? bytes[index] : 0;
}

void PixelPayloadCodec::Embed(const ImagePayload& payload, std::span<std::uint8_t> rgba) {
    if (rgba.size() % BytesPerPixel != 0) throw std::invalid_argument("The pixel array does not hold whole RGBA pixels");
    const std::vector<std::uint8_t> serialised = payload.Serialize();
    const std::size_t pixelCount = rgba.size() / BytesPerPixel;
    const std::size_t needed = PixelsNeeded(serialised.size());
    if (pixelCount < needed)
        throw std::length_error("The image payload needs " + std::to_string(needed) + " pixels but the image has " +
                                std::to_string(pixelCount));
    const std::vector<std::uint8_t> coded = GameUtils::EncodeReedSolomon(serialised);

    for (std::size_t p = 0; p < pixelCount; ++p) {
        std::uint8_t* pixel = rgba.data() + p * BytesPerPixel;
        for (std::size_t channel = 0; channel < BitsPerPixel; ++channel) {
            const std::size_t k = p * BitsPerPixel + channel;
            const int bit = (ByteAt(coded, k) >> (k % 8)) & 1;
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] & 0xFE) | bit);
        }
        pixel[3] = 255;
    }
}

std::vector<std::uint8_t> PixelPayloadCodec::BitsToBytes(std::span<const std::uint8_t> rgba, std::size_t byteCount) {
    std::vector<std::uint8_t> bytes(byteCount, 0);
    for (std::size_t k = 0; k < 8 * byteCount; ++k) {
        const std::size_t offset = (k / BitsPerPixel) * BytesPerPixel + k % BitsPerPixel;
        bytes[k / 8] = static_cast<std::uint8_t>(bytes[k / 8] | ((rgba[offset] & 1) << (k % 8)));
    }
    return bytes;
}

// Nothing in the picture is trusted: the first block is decoded on its own to learn the total
// length, which must fit the blocks the picture can hold before any more is read.
std::optional<ImagePayload> PixelPayloadCodec::Extract(std::span<const std::uint8_t> rgba) {
    const std::size_t capacityBlocks = rgba.size() / BytesPerPixel * BitsPerPixel / 8 / BlockSize;
    if (capacityBlocks == 0) return std::nullopt;
    try {
        const std::vector<std::uint8_t> head = GameUtils::DecodeReedSolomon(BitsToBytes(rgba, BlockSize));
        std::uint64_t total = 0;
        for (std::size_t i = 8; i-- > 0;) total = (total << 8) | head[i];
        if (total < 16 || total > capacityBlocks * MessageSize) return std::nullopt;

        const std::vector<std::uint8_t> serialised =
            GameUtils::DecodeReedSolomon(BitsToBytes(rgba, CodedSize(static_cast<std::size_t>(total))));
        const auto form = std::span(serialised).first(static_cast<std::size_t>(total));
        ImagePayload payload;
        payload.Deserialize(form);
        // Every length field must agree with what was read, and the digest with the data.
        const std::vector<std::uint8_t> reserialised = payload.Serialize();
        if (!std::equal(form.begin(), form.end(), reserialised.begin(), reserialised.end()) || !payload.Verify())
            return std::nullopt;
        return payload;
    } catch (const std::runtime_error&) {
        // Damage beyond correction, or a serialised form that ends inside a field.
        return std::nullopt;
    }
}

}  // namespace zanvel
