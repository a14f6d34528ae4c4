#pragma once
// The online lobby of the main menu scene: create a server, join one as a player or a spectator,
// start the game and switch its mode while hosting, and leave. Its option list follows the
// connection: offline, connecting, joined as a client, or hosting.
#include <string>
#include <vector>

#include "Networking/Core/HostStartInfo.h"
#include "menus/BaseMenu.h"
#include "online/OnlineLobbyLinks.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
}

namespace zanvel {

class ConfirmationMenu;
class ServerDetails;
class ServerListMenu;

class OnlineMenu : public BaseMenu {
public:
    static inline const std::vector<std::string> DefaultServerOptions{"Start Game", "Game Mode", "Leave"};
    static inline const std::vector<std::string> DefaultClientOptions{"Game Mode", "Leave"};
    static inline const std::vector<std::string> DefaultUnconnectedOptions{"Join Server", "Join as Spectator",
                                                                           "Create Server"};
    static inline const std::vector<std::string> DefaultConnectingOptions{"Connecting..."};

    engine::GameObject* mainMenu = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    std::vector<std::string> serverOptions = DefaultServerOptions;
    std::vector<std::string> clientOptions = DefaultClientOptions;
    std::vector<std::string> unconnectedOptions = DefaultUnconnectedOptions;
    std::vector<std::string> connectingOptions = DefaultConnectingOptions;
    // The joined players' names, filled by the client.
    engine::ui::Text* latencyText = nullptr;
    engine::GameObject* songSelect = nullptr;
    ServerDetails* serverDetails = nullptr;
    ServerListMenu* serverBrowser = nullptr;
    // Shown while a spectator hosts the game.
    engine::GameObject* spectatorHosting = nullptr;
    // The chat box's field; Tab focuses it, and while it has the focus the lobby's keys type into it.
    engine::ui::InputField* chatInput = nullptr;
    // The browser was opened to join as a spectator.
    bool joinAsSpectator = false;
    OnlineLobbyLinks links;
    // Stops the menu music without unloading it.
    std::function<void()> stopMenuMusic = [] {};

    void SetOptions(const std::vector<std::string>& list);
    void StartServer(ZVNet::HostStartInfo info);
    void JoinServer(ZVNet::HostStartInfo info);
    // The first joined seat whose colour profile is "Random" gets one drawn now, so that every peer
    // sees the same colours.
    void PickRandomColour();
    void EnterSongSelect();
    void RefreshGameModeRow();
    void ShowHostOptions() override;
    // The keyboard as a game controller, off while text is typed into the chat.
    void EnablePlayerInput();
    void DisablePlayerInput();
    void DisconnectConfirmed();

    void Confirm() override;
    void Cancel() override;
    void OnFrame() override;
    void OnMenuEnabled() override;
    void OnMenuDisabled() override;
    void RefreshRows() override;

private:
    bool Showing(const std::vector<std::string>& list) const { return menuStrings == list; }
    bool TypingChat();
    bool typing_ = false;
    void AskToDisconnect();
    void ChatLine(const std::string& key, const std::string& colour);
};

}  // namespace zanvel
