#pragma once
// The data outside the messages that admission needs: what a client's connection request carries,
// and the one byte of a rejection.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Networking/Core/MessageKind.h"
#include "Networking/Core/PacketReader.h"
#include "Networking/Core/PacketWriter.h"

namespace ZVNet {

struct ConnectionRequestData {
    std::string version;
    std::string password;
    bool joinAsSpectator = false;
    std::string playerName;             // a spectator's
    std::vector<std::uint8_t> profile;  // a player's online profile record

    // version, password, spectator flag, then the name (spectator) or the profile block (player).
    void Write(PacketWriter& writer) const;
    // The two reads fail softly, so the server can refuse in its order: a wrong version before a
    // request that ends early. False when the bytes do not hold the part.
    bool TryReadHeader(PacketReader& reader);
    bool TryReadIdentity(PacketReader& reader);
};

inline std::array<std::uint8_t, 1> RejectionData(ConnectRejectReason reason) {
    return {static_cast<std::uint8_t>(reason)};
}
// The reason byte of a rejection; None when the rejection carried no data.
inline ConnectRejectReason ReadRejectReason(std::span<const std::uint8_t> data) {
    return data.empty() ? ConnectRejectReason::None : static_cast<ConnectRejectReason>(data[0]);
}

}  // namespace ZVNet
