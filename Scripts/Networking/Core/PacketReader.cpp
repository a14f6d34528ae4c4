/*
 * Reads strings, byte blocks and song hashes from a received datagram, passing every count through
 * CheckCount before the bytes are taken.
 */
#include "Networking/Core/PacketReader.h"

namespace ZVNet {

std::uint8_t PacketReader::PeekByte() const {
    if (AtEnd()) throw BinaryFormatError("no byte left to peek");
    return bytes_[Position()];
}

std::string PacketReader::ReadString() {
    auto bytes = ReadByteBlock();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> PacketReader::ReadByteBlock() {
    const std::int32_t count = ReadInt32();
    // The count itself is consumed first, so Remaining covers only the bytes after it.
    return ReadBytes(CheckCount(count, Remaining(), 1));
}

StrikeCore::SongHash PacketReader::ReadSongHash() {
    StrikeCore::SongHash hash;
    hash.SetData(ReadBytes(StrikeCore::SongHash::length));
    return hash;
}

std::size_t PacketReader::CheckCount(std::int64_t count, std::size_t capacity, std::size_t elementSize) const {
    // Tested before the cast, which would turn -1 into a huge unsigned number.
    if (count < 0) throw BinaryFormatError("negative count " + std::to_string(count));
    const auto size = static_cast<std::uint64_t>(count);
    if (size > capacity)
        throw BinaryFormatError("count " + std::to_string(count) + " exceeds the limit " + std::to_string(capacity));
    // Capacity limits the number of elements, this the bytes they need: 5 elements of 4 bytes with
    // 18 left need 20 and throw.
    if (size * elementSize > Remaining())
        throw BinaryFormatError("count " + std::to_string(count) + " needs more than the " +
                                std::to_string(Remaining()) + " bytes left");
    return static_cast<std::size_t>(size);
}

}  // namespace ZVNet
