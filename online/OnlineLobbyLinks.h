#pragma once
// What the online lobby, its server details dialog and the server browser ask of the online game
// client and the chat box. The defaults stand in for an offline game: nothing is connected, hosting
// and joining fail to start and chat lines go nowhere; the scene links the real client.
#include <functional>
#include <string>

#include "Networking/Core/HostStartInfo.h"
#include "Networking/Core/MessageKind.h"
#include "StrikeCore/GameMode.h"

namespace zanvel {

enum class LobbyConnection { Offline, Connecting, Connected };

struct OnlineLobbyLinks {
    std::function<LobbyConnection()> connection = [] { return LobbyConnection::Offline; };
    std::function<bool()> isHost = [] { return false; };
    // The host's seat; seats above 3 are spectators.
    std::function<int()> hostSlot = [] { return 0; };
    // False when the server or the client could not be started.
    std::function<bool(const ZVNet::HostStartInfo&)> host = [](const ZVNet::HostStartInfo&) { return false; };
    std::function<bool(const ZVNet::HostStartInfo&)> join = [](const ZVNet::HostStartInfo&) { return false; };
    std::function<void(ZVNet::NetScene)> sendSceneChange = [](ZVNet::NetScene) {};
    std::function<void(StrikeCore::GameMode)> sendGameMode = [](StrikeCore::GameMode) {};
    std::function<void()> leaveSession = [] {};
    // A line of the chat box beside the lobby, in a colour of six hex digits.
    std::function<void(const std::string& text, const std::string& colour)> addChatLine =
        [](const std::string&, const std::string&) {};
    // The presence text of the online lobby.
    std::function<void()> showLobbyPresence = [] {};
};

}  // namespace zanvel
