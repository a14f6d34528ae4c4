#pragma once
// The one reader of everything a peer sends: bounded and little-endian over the bytes of one
// received datagram. Every read checks what is left, and every count is checked against what is
// left and against the capacity its caller gives, before anything is sized or written: a
// malformed message throws StrikeCore::BinaryFormatError and is dropped whole by the caller,
// never read past its end and never the cause of a large allocation.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/SongHash.h"

namespace ZVNet {

using StrikeCore::BinaryFormatError;

class PacketReader : private StrikeCore::BinaryReader {
public:
    explicit PacketReader(std::span<const std::uint8_t> data) : BinaryReader(data), bytes_(data) {}

    using BinaryReader::AtEnd;
    using BinaryReader::Length;
    using BinaryReader::Position;
    using BinaryReader::ReadBoolean;
    using BinaryReader::ReadByte;
    using BinaryReader::ReadBytes;
    using BinaryReader::ReadDouble;
    using BinaryReader::ReadInt16;
    using BinaryReader::ReadInt32;
    using BinaryReader::ReadSByte;
    using BinaryReader::ReadSingle;
    using BinaryReader::ReadUInt16;
    using BinaryReader::ReadUInt32;
    using BinaryReader::Remaining;

    // The next byte without consuming it.
    std::uint8_t PeekByte() const;
    // int32 count of UTF-8 bytes, then the bytes. A negative count, or one beyond what is left,
    // throws.
    std::string ReadString();
    // int32 count, then the bytes; the view is valid while the datagram is.
    std::span<const std::uint8_t> ReadByteBlock();
    // The 16 bytes of a song hash, no count.
    StrikeCore::SongHash ReadSongHash();
    // A count read from the peer, refused when negative or above `capacity`, and refused when
    // `count * elementSize` bytes are not left.
    std::size_t CheckCount(std::int64_t count, std::size_t capacity, std::size_t elementSize) const;

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace ZVNet
