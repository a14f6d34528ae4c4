/*
 * Carries the body of a connection request between client and server. Reading is split in two, and
 * TryReadHeader must run first on the same reader: it leaves the position at the identity part and
 * sets the flag that tells TryReadIdentity which form follows.
 */
#include "Networking/Core/ConnectionRequestData.h"

namespace ZVNet {

void ConnectionRequestData::Write(PacketWriter& writer) const {
    writer.WriteString(version);
    writer.WriteString(password);
    writer.WriteBoolean(joinAsSpectator);
    if (joinAsSpectator)
        writer.WriteString(playerName);
    else
        writer.WriteByteBlock(profile);
}

bool ConnectionRequestData::TryReadHeader(PacketReader& reader) {
    try {
        std::string readVersion = reader.ReadString();
        std::string readPassword = reader.ReadString();
        // The strings wait in locals until this last read succeeds, so a header that ends early
        // changes no field.
        joinAsSpectator = reader.ReadBoolean();
        version = std::move(readVersion);
        password = std::move(readPassword);
        return true;
    } catch (const BinaryFormatError&) {
        return false;
    }
}

bool ConnectionRequestData::TryReadIdentity(PacketReader& reader) {
    try {
        if (joinAsSpectator) {
            playerName = reader.ReadString();
        } else {
            const auto block = reader.ReadByteBlock();
            profile.assign(block.begin(), block.end());
        }
        return true;
    } catch (const BinaryFormatError&) {
        return false;
    }
}

}  // namespace ZVNet
