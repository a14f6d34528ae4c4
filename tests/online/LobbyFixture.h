#pragma once
// The online lobby as the main menu scene builds it (lobby, server details dialog, server browser),
// with a recording stand-in for the online client and a browser whose discovery stays on loopback.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Networking/Core/HostStartInfo.h"
#include "Networking/Server/ServerDiscovery.h"
#include "engine/GameObject.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuSkin.h"
#include "online/OnlineLobbyScreen.h"
#include "online/OnlineMenu.h"
#include "online/ServerDetails.h"
#include "online/ServerListMenu.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/GameSettingsForTest.h"
#include "ui/Canvas.h"

namespace onlinetest {

// What the lobby asked of the client, and the state the client reports.
struct FakeClient {
    zanvel::LobbyConnection connection = zanvel::LobbyConnection::Offline;
    bool isHost = false;
    int hostSlot = 0;
    bool starts = true;  // Host and Join succeed, and the client is connecting
    std::vector<ZVNet::HostStartInfo> hosted, joined;
    std::vector<ZVNet::NetScene> scenes;
    std::vector<StrikeCore::GameMode> modes;
    int leaves = 0;
    std::vector<std::pair<std::string, std::string>> chat;  // text, colour

    void LinkTo(zanvel::OnlineLobbyLinks& links) {
        links.connection = [this] { return connection; };
        links.isHost = [this] { return isHost; };
        links.hostSlot = [this] { return hostSlot; };
        links.host = [this](const ZVNet::HostStartInfo& info) {
            hosted.push_back(info);
            if (starts) connection = zanvel::LobbyConnection::Connecting;
            return starts;
        };
        links.join = [this](const ZVNet::HostStartInfo& info) {
            joined.push_back(info);
            if (starts) connection = zanvel::LobbyConnection::Connecting;
            return starts;
        };
        links.sendSceneChange = [this](ZVNet::NetScene scene) { scenes.push_back(scene); };
        links.sendGameMode = [this](StrikeCore::GameMode mode) { modes.push_back(mode); };
        links.leaveSession = [this] { ++leaves; };
        links.addChatLine = [this](const std::string& text, const std::string& colour) { chat.emplace_back(text, colour); };
    }
};

// A discovery that never leaves loopback: its broadcast goes to 127.255.255.255 on `broadcastPort`
// and host names other than address literals are not resolved.
inline ZVNet::UdpTransportOptions LoopbackDiscoveryOptions() {
    ZVNet::UdpTransportOptions options;
    options.broadcastAddress = ZVNet::NetEndPoint::Parse("127.255.255.255", 0)->address;
    options.resolveHost = [](const std::string& host) { return ZVNet::NetEndPoint::Parse(host, 0); };
    return options;
}

inline std::string T(const char* key) { return zanvel::MenuServices::Current().Translate(key); }

class LobbyFixture : public menustest::MenuFixture {
protected:
    LobbyFixture() {
        testsupport::RegisterGameSettingsOnce();
        Join(0);
        canvas = zanvel::CreateMenuCanvas("Canvas");
        dialog = zanvel::BuildConfirmationDialog(canvas->transform());
        mainMenu = engine::GameObject::Create("Main Menu", canvas->transform());
        mainMenu->SetActive(false);
        lobby = zanvel::BuildOnlineLobby(canvas->transform(), {.mainMenu = mainMenu, .confirmMenu = dialog});
        client.LinkTo(lobby->links);
        details = lobby->serverDetails;
        details->commitSettings = [this] { ++commits; };
        browser = lobby->serverBrowser;
        browser->makeDiscovery = [this] {
            return std::make_unique<ZVNet::ServerDiscovery>(LoopbackDiscoveryOptions(), broadcastPort);
        };
        browser->onlineServers = [this] { return onlineServers; };
        browser->savedServers = [this] { return savedServers; };
        browser->versionString = [] { return std::string("lobby-test"); };
    }

    void OpenLobby() {
        lobby->gameObject()->SetActive(true);
        driver.Step();
    }
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        for (engine::ui::Text* row : lobby->textObjects) {
            if (row && !row->text.empty()) rows.push_back(row->text);
        }
        return rows;
    }

    engine::ui::Canvas* canvas = nullptr;
    zanvel::ConfirmationMenu* dialog = nullptr;
    engine::GameObject* mainMenu = nullptr;
    zanvel::OnlineMenu* lobby = nullptr;
    zanvel::ServerDetails* details = nullptr;
    zanvel::ServerListMenu* browser = nullptr;
    FakeClient client;
    int commits = 0;
    std::uint16_t broadcastPort = 1;  // nothing listens there unless a test says so
    std::vector<std::string> onlineServers, savedServers;
};

}  // namespace onlinetest
