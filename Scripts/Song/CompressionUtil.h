#pragma once
// Raw deflate (RFC 1951, no zlib or gzip wrapper), as the package blocks are stored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace zanvel {

class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CompressionUtil {
public:
    // Decompresses into a buffer that grows as needed, up to `maxSize` bytes. Throws InflateError
    // for damaged or truncated data and for output beyond `maxSize`. Bytes after the end of the
    // deflate stream are ignored.
    static std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> bytes, std::size_t maxSize);
    static std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes);
};

}  // namespace zanvel
