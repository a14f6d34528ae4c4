/*
 * Decodes little-endian numbers, flags and length-prefixed strings from a block of bytes. The
 * readers all draw on ReadBytes, directly or through one another, and so move one shared position
 * forward; Seek sets that position outright. Bad input is reported as BinaryFormatError.
 */
#include "StrikeCore/BinaryReader.h"

#include <bit>
#include <cstring>
#include <string>

namespace StrikeCore {

// A position equal to the size is allowed and leaves nothing to read.
void BinaryReader::Seek(std::size_t position) {
    if (position > data_.size())
        throw BinaryFormatError("offset " + std::to_string(position) + " lies beyond the end of the data");
    position_ = position;
}

// Skipping is a read whose result is dropped, so it meets the same bounds as a read.
void BinaryReader::Skip(std::size_t count) { ReadBytes(count); }

void BinaryReader::ThrowShort(std::size_t count) const {
    throw BinaryFormatError("needed " + std::to_string(count) + " bytes at offset " + std::to_string(position_) +
                            ", only " + std::to_string(Remaining()) + " left");
}

// Builds the value by shifting, so the host's byte order does not matter: bytes 34 12 (hex) give
// 0x1234.
template <class T>
T BinaryReader::ReadLittleEndian() {
    auto bytes = ReadBytes(sizeof(T));
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        // The bits are reinterpreted, not converted as a number.
        return std::bit_cast<T>(static_cast<Bits>(value));
    } else {
        // Narrowing restores the sign: FF FF is gathered as 65535 and becomes -1 as a 16-bit
        // signed value.
        return static_cast<T>(value);
    }
}

std::uint8_t BinaryReader::ReadByte() { return ReadBytes(1)[0]; }
std::int8_t BinaryReader::ReadSByte() { return static_cast<std::int8_t>(ReadByte()); }
bool BinaryReader::ReadBoolean() { return ReadByte() != 0; }
std::int16_t BinaryReader::ReadInt16() { return ReadLittleEndian<std::int16_t>(); }
std::uint16_t BinaryReader::ReadUInt16() { return ReadLittleEndian<std::uint16_t>(); }
std::int32_t BinaryReader::ReadInt32() { return ReadLittleEndian<std::int32_t>(); }
std::uint32_t BinaryReader::ReadUInt32() { return ReadLittleEndian<std::uint32_t>(); }
std::int64_t BinaryReader::ReadInt64() { return ReadLittleEndian<std::int64_t>(); }
std::uint64_t BinaryReader::ReadUInt64() { return ReadLittleEndian<std::uint64_t>(); }
float BinaryReader::ReadSingle() { return ReadLittleEndian<float>(); }
double BinaryReader::ReadDouble() { return ReadLittleEndian<double>(); }

// Each byte carries seven bits, lowest group first, and its top bit says that another follows. AC
// 02 (hex) gives 44 + (2 << 7) = 300.
std::uint32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t b = ReadByte();
        // The fifth byte may carry only the top four bits of a 32-bit value.
        if (shift == 28 && b > 0x0F) throw BinaryFormatError("7-bit encoded integer is too large");
        value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return value;
    }
    throw BinaryFormatError("7-bit encoded integer is too large");
}

// The length counts bytes, not characters; zero gives an empty string.
std::string BinaryReader::ReadString() {
    const std::uint32_t length = Read7BitEncodedInt();
    // Checked against the bytes left before anything is allocated.
    auto bytes = ReadBytes(length);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace StrikeCore
