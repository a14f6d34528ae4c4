#pragma once
// How one server runs: its name and password, who may join, and the rules of its set list.
#include <cstdint>
#include <string>

namespace ZVNet {

struct ServerSettings {
    std::string serverName;
    std::string password;  // empty: no password
    std::uint16_t maxSongSpeed = 250;  // percent
    std::uint16_t lowSongSpeed = 50;   // percent
    std::uint8_t songsPerClient = 1;
    bool clientsMayRemoveSongs = false;
    std::uint16_t tickRate = 30;  // updates a second
    std::int32_t maxPlayers = 4;
    std::string version;  // the only version admitted
    std::int32_t maxSpectators = 4;
    bool onlyHostChoosesSongs = false;
    std::int32_t minRequiredPlayers = 1;

    static constexpr std::size_t maxServerNameBytes = 64;

    std::int32_t GetMaxConnections() const { return maxPlayers + maxSpectators; }

    // The same settings with every value inside the range the server and its peers can work with:
    // a tick rate of 1 to 1000 (a client divides by it), 1 to 4 player seats (peers keep four),
    // 0 to 999 spectator seats, speeds of 5 to 5000 with the lowest not above the highest, 1 to 25
    // songs per client, and a name short enough for a discovery answer (cut at a character).
    ServerSettings Sanitized() const;
};

}  // namespace ZVNet
