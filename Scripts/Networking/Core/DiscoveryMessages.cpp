/*
 * Builds the request key and carries the answer of LAN discovery. Write and Read must keep the
 * same field order and widths, since nothing in the bytes names a field.
 */
#include "Networking/Core/DiscoveryMessages.h"

#include <algorithm>

#include "Networking/Core/WireValues.h"

namespace ZVNet {

std::string DiscoveryKey(std::string_view version) {
    std::string key(version);
    key += discoveryPhrase;
    return key;
}

void DiscoveryAnswer::Write(PacketWriter& writer) const {
    writer.WriteByteBlock(serverId);
    writer.WriteString(serverName);
    writer.WriteBoolean(hasPassword);
    writer.WriteByte(playerCount);
    writer.WriteByte(maxPlayers);
    writer.WriteInt16(spectatorCount);
    writer.WriteInt16(maxSpectators);
    WriteGameMode(writer, gameMode);
    writer.WriteBoolean(acceptingNewPeers);
}

void DiscoveryAnswer::Read(PacketReader& reader) {
    // Fields collect in a local and replace the object only after the last read, so an answer that
    // throws midway leaves the old one whole.
    DiscoveryAnswer read;
    const auto id = reader.ReadByteBlock();
    // The copy below writes as many bytes as the block holds into a fixed 16-byte array, so a
    // 17-byte identifier has to be refused first.
    if (id.size() != read.serverId.size())
        throw BinaryFormatError("server identifier of " + std::to_string(id.size()) + " bytes");
    std::copy(id.begin(), id.end(), read.serverId.begin());
    read.serverName = reader.ReadString();
    read.hasPassword = reader.ReadBoolean();
    read.playerCount = reader.ReadByte();
    read.maxPlayers = reader.ReadByte();
    read.spectatorCount = reader.ReadInt16();
    read.maxSpectators = reader.ReadInt16();
    read.gameMode = ReadGameMode(reader);
    read.acceptingNewPeers = reader.ReadBoolean();
    *this = std::move(read);
}

}  // namespace ZVNet
