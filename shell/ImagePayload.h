#pragma once
// Bytes carried in a score screenshot, with their SHA-1 digest, in a length-prefixed form
// (little-endian): int64 total length (this field included), int32 digest length, digest,
// int32 data length, data.
#include <cstdint>
#include <span>
#include <vector>

#include "shell/ByteStream.h"

namespace zanvel {

class ImagePayload {
public:
    static constexpr std::size_t DigestSize = 20;
    // Serialised size of a payload without data: 8 + 4 + 20 + 4.
    static constexpr std::size_t HeaderSize = 16 + DigestSize;

    // Empty, as the target of Deserialize.
    ImagePayload() = default;
    explicit ImagePayload(std::vector<std::uint8_t> data);

    static std::vector<std::uint8_t> ComputeDigest(std::span<const std::uint8_t> data);

    std::vector<std::uint8_t> Serialize() const;
    void Deserialize(std::span<const std::uint8_t> bytes);
    // Reads the serialised form; the total length is skipped and the digest is not checked. A field
    // cut short fails with EndOfDataError, a negative count with std::runtime_error; a count larger
    // than what is left yields the bytes that are there.
    void ReadFrom(ByteStream& stream);
    // True when Digest is the SHA-1 of Data.
    bool Verify() const;

    std::vector<std::uint8_t> Data;
    std::vector<std::uint8_t> Digest;
};

}  // namespace zanvel
