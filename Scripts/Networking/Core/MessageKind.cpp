/*
 * Turns message and scene numbers into names through tables indexed by the number itself.
 */
#include "Networking/Core/MessageKind.h"

#include <array>

namespace ZVNet {

std::string_view MessageKindName(std::uint8_t kind) {
    // Order matters: each name stands at its MessageKind value, so Chat is at 1 and EndSetlist at
    // 27. Numbers from 28 up give "Unknown".
    static constexpr std::array<std::string_view, 28> names = {
        "None",         "Chat",        "Profile",        "Connect",     "PeerDisconnect", "SceneChange",
        "DisconnectRequest", "Checksum", "AvailableSongs", "ClientHashes", "ReadyStatus", "GameMode",
        "Latency",      "SpectatorCount", "INISync",     "HostMigration", "MatchSettings", "SongRequest",
        "AddSong",      "RemoveSong",  "MenuMovement",   "GameplayUpdate", "Stats",       "NextSong",
        "Solo",         "ChangeTeam",  "FirstMiss",      "EndSetlist",
    };
    return kind < names.size() ? names[kind] : "Unknown";
}

std::string_view NetSceneName(NetScene scene) {
    // Raising lastNetScene without adding a name would leave an empty last entry, returned instead
    // of "Unknown".
    static constexpr std::array<std::string_view, lastNetScene + 1> names = {
        "None", "Lobby", "Instrument", "SongList", "Stats", "Gameplay", "NextSong",
    };
    const auto index = static_cast<std::size_t>(scene);
    return index < names.size() ? names[index] : "Unknown";
}

}  // namespace ZVNet
