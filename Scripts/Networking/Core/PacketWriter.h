#pragma once
// Little-endian writer of outgoing messages; the counterpart of PacketReader. A node keeps one
// and clears it before each message, so sending does not allocate once the buffer has grown.
#include <cstdint>
#include <span>
#include <string_view>

#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/SongHash.h"

namespace ZVNet {

class PacketWriter : private StrikeCore::BinaryWriter {
public:
    using BinaryWriter::Clear;
    using BinaryWriter::Size;
    using BinaryWriter::WriteBoolean;
    using BinaryWriter::WriteByte;
    using BinaryWriter::WriteBytes;
    using BinaryWriter::WriteDouble;
    using BinaryWriter::WriteInt16;
    using BinaryWriter::WriteInt32;
    using BinaryWriter::WriteSByte;
    using BinaryWriter::WriteSingle;
    using BinaryWriter::WriteUInt16;
    using BinaryWriter::WriteUInt32;

    // int32 count of UTF-8 bytes, then the bytes (an empty string is count 0).
    void WriteString(std::string_view value);
    // int32 count, then the bytes.
    void WriteByteBlock(std::span<const std::uint8_t> bytes);
    void WriteSongHash(const StrikeCore::SongHash& hash) { WriteBytes(hash.checksum); }

    std::span<const std::uint8_t> Bytes() const { return Data(); }
};

}  // namespace ZVNet
