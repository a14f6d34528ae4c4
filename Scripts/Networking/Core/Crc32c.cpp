/*
 * Computes CRC-32C with a lookup table or, on x86-64 processors that have SSE4.2, with the CRC
 * instruction. Both public functions invert the value on entry and exit, while the helpers work on
 * the raw register.
 */
#include "Networking/Core/Crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace ZVNet {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        // One step per bit, lowest first: 128 shifts down to 1 in seven steps, and the eighth
        // gives entry 128 the polynomial itself.
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0x82F63B78u : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> table = MakeTable();

std::uint32_t SoftwareCrc(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__)
// The processor's CRC-32C instruction computes the same polynomial eight bytes at a time.
__attribute__((target("sse4.2"))) std::uint32_t HardwareCrc(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    std::size_t i = 0;
    std::uint64_t wide = crc;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // The copy allows a word to start at an unaligned address.
        std::memcpy(&word, bytes.data() + i, 8);
        wide = _mm_crc32_u64(wide, word);
    }
    crc = static_cast<std::uint32_t>(wide);
    for (; i < bytes.size(); ++i) crc = _mm_crc32_u8(crc, bytes[i]);
    return crc;
}

// HardwareCrc may run only when this is true; elsewhere its instructions cannot execute.
const bool hasCrcInstruction = __builtin_cpu_supports("sse4.2");
#endif

}  // namespace

std::uint32_t Crc32cPortable(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // Inverting the incoming value undoes the previous call's final inversion, so chained pieces
    // give the CRC of the whole.
    return ~SoftwareCrc(bytes, ~crc);
}

std::uint32_t Crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
#if defined(__x86_64__)
    if (hasCrcInstruction) return ~HardwareCrc(bytes, ~crc);
#endif
    return Crc32cPortable(bytes, crc);
}

}  // namespace ZVNet
