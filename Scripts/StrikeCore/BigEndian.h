#pragma once
// Up to eight bytes read as one big-endian number, missing bytes taken as zero. Comparing such
// numbers orders their bytes as a byte-by-byte comparison would, without a call into memcmp.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace StrikeCore {

inline std::uint64_t BigEndianPrefix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t value = 0;
    const std::size_t count = std::min<std::size_t>(size, 8);
    for (std::size_t i = 0; i < 8; ++i) value = value << 8 | (i < count ? bytes[i] : 0u);
    return value;
}

}  // namespace StrikeCore
