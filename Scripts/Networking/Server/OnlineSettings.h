#pragma once
// The server options of the section "online" of the settings file, and the server settings made
// from them.
#include "Networking/Server/ServerSettings.h"

namespace StrikeCore {
class GameSetting;
}

namespace ZVNet {

class OnlineSettings {
public:
    // Declares the options; a settings registration hook.
    static void Register();
    // Songs per client, removal, speeds, tick rate, spectators, host-only picking and the player
    // counts from the options (their defaults before Register); name, password and version empty.
    static ServerSettings CreateServerSettings();

    static inline StrikeCore::GameSetting* songsPerClient = nullptr;
    static inline StrikeCore::GameSetting* clientRemoveSongs = nullptr;
    static inline StrikeCore::GameSetting* maxSongSpeed = nullptr;
    static inline StrikeCore::GameSetting* lowSongSpeed = nullptr;
    static inline StrikeCore::GameSetting* serverTickRate = nullptr;
    static inline StrikeCore::GameSetting* maxSpectators = nullptr;
    static inline StrikeCore::GameSetting* onlyHostChoosesSongs = nullptr;
    static inline StrikeCore::GameSetting* maxPlayers = nullptr;
    static inline StrikeCore::GameSetting* minRequiredPlayers = nullptr;
};

}  // namespace ZVNet
