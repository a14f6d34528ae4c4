/*
 * Writes text and byte blocks as an int32 count and then the bytes, so "abc" takes 7 bytes.
 */
#include "Networking/Core/PacketWriter.h"

namespace ZVNet {

void PacketWriter::WriteString(std::string_view value) {
    WriteByteBlock({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void PacketWriter::WriteByteBlock(std::span<const std::uint8_t> bytes) {
    WriteInt32(static_cast<std::int32_t>(bytes.size()));
    WriteBytes(bytes);
}

}  // namespace ZVNet
