/*
 * Serialises integers least significant byte first through one shift loop, passes floats through
 * it as raw bit patterns, and prefixes strings with a compact byte count.
 */
#include "StrikeCore/BinaryWriter.h"

#include <bit>

namespace StrikeCore {

void BinaryWriter::WriteLittleEndian(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) data_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BinaryWriter::WriteSingle(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
void BinaryWriter::WriteDouble(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

// 300 becomes 0xAC 0x02: the cast keeps the low seven bits plus the continuation bit, and the loop
// ends once 2 remains.
void BinaryWriter::Write7BitEncodedInt(std::uint32_t value) {
    while (value >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(value));
}

void BinaryWriter::WriteString(std::string_view value) {
    Write7BitEncodedInt(static_cast<std::uint32_t>(value.size()));
    WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

}  // namespace StrikeCore
