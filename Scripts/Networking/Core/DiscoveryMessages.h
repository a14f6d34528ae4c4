#pragma once
// The two unconnected datagrams of LAN discovery. Neither carries a kind byte.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Networking/Core/PacketReader.h"
#include "Networking/Core/PacketWriter.h"
#include "StrikeCore/GameMode.h"

namespace ZVNet {

// Follows the version string in a discovery request; the game and its servers share it, so a
// server answers only the same build and only this game.
inline constexpr std::string_view discoveryPhrase = " zanvel lan discovery";
inline constexpr std::uint16_t defaultPort = 14242;

// The request: one string, the asker's version followed by the phrase.
std::string DiscoveryKey(std::string_view version);

// A server's answer to a discovery request.
struct DiscoveryAnswer {
    std::array<std::uint8_t, 16> serverId{};  // a random identifier of the server
    std::string serverName;
    bool hasPassword = false;
    std::uint8_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    std::int16_t spectatorCount = 0;
    std::int16_t maxSpectators = 0;
    StrikeCore::GameMode gameMode = StrikeCore::GameMode::Quickplay;
    bool acceptingNewPeers = false;  // the server is in its lobby

    void Write(PacketWriter& writer) const;
    // Throws BinaryFormatError on a short answer, an identifier that is not 16 bytes or an unknown mode.
    void Read(PacketReader& reader);
};

}  // namespace ZVNet
