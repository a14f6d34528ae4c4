/*
 * Copies the settings and moves each number outside its range to the nearest bound, leaving the
 * original untouched.
 */
#include "Networking/Server/ServerSettings.h"

#include <algorithm>

namespace ZVNet {

ServerSettings ServerSettings::Sanitized() const {
    ServerSettings result = *this;
    result.tickRate = std::clamp<std::uint16_t>(tickRate, 1, 1000);
    result.maxPlayers = std::clamp(maxPlayers, 1, 4);
    result.maxSpectators = std::clamp(maxSpectators, 0, 999);
    result.minRequiredPlayers = std::clamp(minRequiredPlayers, 1, 4);
    result.maxSongSpeed = std::clamp<std::uint16_t>(maxSongSpeed, 5, 5000);
    // Bounded by the maximum already clamped above: with a maximum of 250, a lowest speed of 400
    // becomes 250.
    result.lowSongSpeed = std::clamp<std::uint16_t>(lowSongSpeed, 5, result.maxSongSpeed);
    result.songsPerClient = std::clamp<std::uint8_t>(songsPerClient, 1, 25);
    if (result.serverName.size() > maxServerNameBytes) {
        // Steps back over UTF-8 continuation bytes: a character in bytes 62 to 64 moves the cut to
        // 62.
        std::size_t cut = maxServerNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(result.serverName[cut]) & 0xC0) == 0x80) --cut;
        result.serverName.resize(cut);
    }
    return result;
}

}  // namespace ZVNet
