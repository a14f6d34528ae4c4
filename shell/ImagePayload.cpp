/*
 * Writes and reads the byte form of a payload one field at a time, lowest byte first, so the
 * result does not depend on the byte order of the machine. Building a payload from data also
 * computes its digest, and serialising puts both behind their counts. Reading fills both fields as
 * they arrive without comparing them, so code that relies on the match calls Verify afterwards.
 */
#include "shell/ImagePayload.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace zanvel {
namespace {

// Shifts an unsigned copy, so a negative value brings no sign bits along. An int32 of 0x0124 goes
// out as 24 01 00 00.
template <typename Int>
void WriteLittleEndian(ByteStream& stream, Int value) {
    std::uint8_t bytes[sizeof(Int)];
    auto bits = static_cast<std::make_unsigned_t<Int>>(value);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<decltype(bits)>(bits >> 8);
    }
    stream.Write(bytes);
}

// Walks from the last byte down to the first: 24 01 00 00 builds up to 0x0124 again.
template <typename Int>
Int ReadLittleEndian(ByteStream& stream) {
    std::uint8_t bytes[sizeof(Int)];
    stream.ReadExactly(bytes);
    std::make_unsigned_t<Int> bits = 0;
    for (std::size_t i = sizeof(Int); i-- > 0;) bits = static_cast<decltype(bits)>((bits << 8) | bytes[i]);
    return static_cast<Int>(bits);
}

void WriteCounted(ByteStream& stream, std::span<const std::uint8_t> bytes) {
    // The count is written as a signed 32-bit number; a larger size would wrap in the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Image payload field is too large");
    WriteLittleEndian(stream, static_cast<std::int32_t>(bytes.size()));
    stream.Write(bytes);
}

// Reads a count and up to that many bytes. The buffer grows with what actually arrives, so a
// count made up by damaged input never reserves memory on its own.
std::vector<std::uint8_t> ReadCounted(ByteStream& stream) {
    const auto count = ReadLittleEndian<std::int32_t>(stream);
    if (count < 0) throw std::runtime_error("Image payload has a negative field length");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (std::size_t left = static_cast<std::size_t>(count); left > 0;) {
        const std::size_t got = stream.Read(std::span(chunk).first(std::min(left, sizeof chunk)));
        // Zero bytes means the stream has ended; without the break the loop would never finish.
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
        left -= got;
    }
    return bytes;
}

}  // namespace

// Members are initialised in declaration order, and Data is declared before Digest, so the digest
// covers the moved-in bytes. Swapping the declarations would hash a vector that is not yet
// constructed.
ImagePayload::ImagePayload(std::vector<std::uint8_t> data) : Data(std::move(data)), Digest(ComputeDigest(Data)) {}

std::vector<std::uint8_t> ImagePayload::ComputeDigest(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 digest failed");
    // The buffer was sized for the largest digest; cutting it to the 20 bytes written lets Verify
    // compare whole vectors.
    digest.resize(size);
    return digest;
}

std::vector<std::uint8_t> ImagePayload::Serialize() const {
    MemoryStream stream;
    // Holds the place of the total length, which is known only after both fields are written and
    // is then put in at position 0. Three data bytes give 8 + 4 + 20 + 4 + 3 = 39.
    WriteLittleEndian<std::int64_t>(stream, 0);
    WriteCounted(stream, Digest);
    WriteCounted(stream, Data);
    stream.Flush();
    const std::int64_t length = stream.Length();
    stream.SetPosition(0);
    WriteLittleEndian(stream, length);
    return stream.ToArray();
}

void ImagePayload::Deserialize(std::span<const std::uint8_t> bytes) {
    MemoryStream stream(bytes);
    ReadFrom(stream);
}

void ImagePayload::ReadFrom(ByteStream& stream) {
    ReadLittleEndian<std::int64_t>(stream);
    Digest = ReadCounted(stream);
    Data = ReadCounted(stream);
}

bool ImagePayload::Verify() const { return Digest == ComputeDigest(Data); }

}  // namespace zanvel
