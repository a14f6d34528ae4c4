#include "Networking/Core/MessageKind.h"

#include <array>

namespace ZVNet {

std::string_view MessageKindName(std::uint8_t kind) {
    static constexpr std::array<std::string_view, 28> names = {
        "None",         "Chat",        "Profile",        "Connect",     "PeerDisconnect", "SceneChange",
        "DisconnectRequest", "Checksum", "AvailableSongs", "ClientHashes", "ReadyStatus", "GameMode",
        "Latency",      "SpectatorCount", "INISync",     "HostMigration", "MatchSettings", "SongRequest",
        "AddSong",      "RemoveSong",  "MenuMovement",   "GameplayUpdate", "Stats",       "NextSong",
        "Solo",         "ChangeTeam",  "FirstMiss",      "EndSetlist",
    };
    return kind < names.size() ? names[kind] : "Unknown";
}

}  // namespace ZVNet
