// The online lobby linked to the run's manager: creating a server from the lobby starts the real
// server in this process and joins it, the lobby follows the connection, chat goes through the
// server into the chat box, the client's lobby hooks reach the lobby, and leaving drops it all.
#include <gtest/gtest.h>

#include "Networking/Server/ZVNetServer.h"
#include "engine/GameObject.h"
#include "engine/ObjectRegistry.h"
#include "online/OnlineLobbyClient.h"
#include "online/SceneOnlineBridge.h"
#include "online/ZVNetChatBox.h"
#include "online/ZVNetManager.h"
#include "tests/online/LobbyFixture.h"
#include "tests/online/OnlineClientFixture.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using zanvel::LobbyConnection;
using zanvel::OnlineMenu;
using zanvel::ZVNetManager;

class OnlineLobbyClientTest : public onlinetest::LobbyFixture {
protected:
    OnlineLobbyClientTest() {
        zanvel::HostedServer::makePortMapper = [] { return std::make_unique<ZVNet::NullPortMapper>(); };
        zanvel::HostedServer::transportOptions = zvnettest::QuickOptions();
        // The lobby as the game builds it, linked to the manager rather than to the recording client.
        zanvel::OnlineLobbyClient::Link(*lobby, *canvas->gameObject());
        managerObject = engine::GameObject::Create("Online Manager");
        manager = managerObject->AddComponent<ZVNetManager>();
        manager->game = game;
        manager->clientOptions = zvnettest::QuickOptions();
        game->SeatLocal(0, "Ada");
        zanvel::SceneOnlineBridge::SharedChat().Clear();
    }
    ~OnlineLobbyClientTest() override {
        manager->Shutdown();
        engine::Object::Destroy(managerObject);
        engine::ObjectRegistry::Instance().FlushDestroyed();
        zanvel::HostedServer::makePortMapper = ZVNet::MakeRouterPortMapper;
        zanvel::HostedServer::transportOptions = {};
    }

    bool StepUntil(const std::function<bool()>& done) {
        return zvnettest::PumpUntil(done, [this] { driver.Step(); });
    }

    std::shared_ptr<onlinetest::FakeGame> game = std::make_shared<onlinetest::FakeGame>(3);
    engine::GameObject* managerObject = nullptr;
    ZVNetManager* manager = nullptr;
};

TEST_F(OnlineLobbyClientTest, CreatingAServerHostsItHereAndTheLobbyFollowsTheGameUntilItIsLeft) {
    OpenLobby();
    ZVNet::HostStartInfo info;
    info.serverName = "Friday Jam";
    info.password = "secret";
    info.port = 0;  // any free port: the host's own client joins the one the server was given
    lobby->StartServer(info);
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultConnectingOptions);
    ASSERT_NE(manager->Server(), nullptr);
    auto* server = dynamic_cast<ZVNet::ZVNetServer*>(manager->Server());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->Settings().serverName, "Friday Jam");
    EXPECT_EQ(server->Settings().password, "secret");
    EXPECT_EQ(server->Settings().version, game->VersionString());
    EXPECT_EQ(server->Settings().maxPlayers, 4);

    ASSERT_TRUE(StepUntil([&] { return lobby->menuStrings == OnlineMenu::DefaultServerOptions; }));
    EXPECT_EQ(lobby->links.connection(), LobbyConnection::Connected);
    EXPECT_TRUE(lobby->links.isHost());
    EXPECT_EQ(lobby->links.hostSlot(), 0);
    EXPECT_EQ(server->PlayerCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return game->chat.Contains("Connected to server: Friday Jam"); }));

    // A second try while hosting starts nothing.
    EXPECT_FALSE(lobby->links.host(info));
    EXPECT_EQ(manager->Server(), server);

    // The lobby's own notices go to the run's chat; a player's line goes through the server.
    lobby->links.addChatLine("alreadyconnecting", "00FF00");
    EXPECT_TRUE(zanvel::SceneOnlineBridge::SharedChat().Contains("<color=#00FF00>alreadyconnecting</color>"));
    manager->Client()->SendChat("hello");
    ASSERT_TRUE(StepUntil([&] { return game->chat.Contains("Ada: hello"); }));

    // The client's lobby hooks: the players' line, then the way into song select.
    zanvel::SceneOnlineBridge::lobby.refresh();
    EXPECT_NE(lobby->latencyText->text.find("Guest"), std::string::npos) << lobby->latencyText->text;
    zanvel::SceneOnlineBridge::lobby.enterSongSelect();
    EXPECT_FALSE(lobby->gameObject()->activeSelf());

    // Leaving ends the game at once: no client, no server, the offline choices.
    lobby->gameObject()->SetActive(true);
    driver.Step();
    lobby->DisconnectConfirmed();
    EXPECT_EQ(lobby->links.connection(), LobbyConnection::Offline);
    EXPECT_EQ(manager->Server(), nullptr);
    EXPECT_EQ(manager->Client(), nullptr);
    driver.Step();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultUnconnectedOptions);
}

TEST_F(OnlineLobbyClientTest, TheChatBoxTakesLinesOnlyWhileConnectedAndSendsThemWithoutMarkup) {
    OpenLobby();
    ASSERT_NE(lobby->chatInput, nullptr);
    EXPECT_FALSE(lobby->chatInput->gameObject()->activeSelf()) << "no chat field while offline";

    lobby->StartServer({});
    ASSERT_TRUE(StepUntil([&] { return lobby->menuStrings == OnlineMenu::DefaultServerOptions; }));
    ASSERT_TRUE(StepUntil([&] { return lobby->chatInput->gameObject()->activeSelf(); }));
    lobby->chatInput->ActivateInputField();
    lobby->chatInput->SetText("<b>hi</b> there");
    lobby->chatInput->onSubmit.Raise(lobby->chatInput->text());
    ASSERT_TRUE(StepUntil([&] { return game->chat.Contains("Ada: hi there"); }));
    EXPECT_TRUE(lobby->chatInput->text().empty());
}

}  // namespace
