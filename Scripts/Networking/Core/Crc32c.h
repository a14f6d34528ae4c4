#pragma once
// CRC-32C (Castagnoli): reflected polynomial 0x82F63B78, initial value and final xor 0xFFFFFFFF.
// Every datagram of the online transport carries one, so a damaged datagram is dropped unread.
#include <cstdint>
#include <span>

namespace ZVNet {

// Continues a running CRC: pass the previous result as `crc` (0 to start).
// Uses the processor's CRC-32C instruction where there is one.
std::uint32_t Crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
// The table-driven form every processor runs; the same results.
std::uint32_t Crc32cPortable(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace ZVNet
