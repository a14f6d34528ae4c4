/*
 * Creates the online options once as shared static objects, and copies their current values into a
 * plain ServerSettings on request. The copy is a snapshot, so an option changed later does not
 * reach settings already made.
 */
#include "Networking/Server/OnlineSettings.h"

#include "StrikeCore/GameSetting.h"
#include "StrikeCore/Settings.h"

namespace ZVNet {

using StrikeCore::GameSetting;

// The objects are never destroyed: the options are read until the process ends.
void OnlineSettings::Register() {
    // This pointer stands for the whole group, here and in CreateServerSettings, so the options
    // must be created together; a second call changes nothing.
    if (songsPerClient != nullptr) return;
    const StrikeCore::SectionKey online = StrikeCore::Settings::RegisterSection("settings", "online");
    songsPerClient = new GameSetting(online, "songsperclient", 1, 1, 25, 1);
    clientRemoveSongs = new GameSetting(online, "clientremovesongs", false);
    maxSongSpeed = new GameSetting(online, "maxsongspeed", 250, 5, 5000, 5);
    lowSongSpeed = new GameSetting(online, "lowsongspeed", 50, 5, 5000, 5);
    serverTickRate = new GameSetting(online, "servertickrate", 30, 1, 1000, 1);
    maxSpectators = new GameSetting(online, "maxspectators", 4, 0, 999, 1);
    onlyHostChoosesSongs = new GameSetting(online, "onlyhostchoosesongs", false);
    maxPlayers = new GameSetting(online, "maxplayers", 4, 1, 4, 1);
    minRequiredPlayers = new GameSetting(online, "minrequiredplayers", 1, 1, 4, 1);
}

ServerSettings OnlineSettings::CreateServerSettings() {
    ServerSettings settings;
    // Before Register the pointers are null, and the defaults of ServerSettings are returned
    // instead of following them.
    if (songsPerClient == nullptr) return settings;
    // The cast keeps one byte, so 256 would become 0; the two speeds and the tick rate wrap past
    // 65535.
    settings.songsPerClient = static_cast<std::uint8_t>(songsPerClient->CurrentValue());
    settings.clientsMayRemoveSongs = clientRemoveSongs->GetBoolValue();
    settings.maxSongSpeed = static_cast<std::uint16_t>(maxSongSpeed->CurrentValue());
    settings.lowSongSpeed = static_cast<std::uint16_t>(lowSongSpeed->CurrentValue());
    settings.tickRate = static_cast<std::uint16_t>(serverTickRate->CurrentValue());
    settings.maxSpectators = maxSpectators->CurrentValue();
    settings.onlyHostChoosesSongs = onlyHostChoosesSongs->GetBoolValue();
    settings.maxPlayers = maxPlayers->CurrentValue();
    settings.minRequiredPlayers = minRequiredPlayers->CurrentValue();
    return settings;
}

}  // namespace ZVNet
