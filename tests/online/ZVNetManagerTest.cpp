/*
 * Runs an online manager against a server on loopback, and checks apart from that which chat lines
 * are let through. Nothing moves by itself: while connecting, each turn of a pump loop polls the
 * server and ticks the manager, so both ends advance on the test's own thread. A join goes from
 * connecting to connected once the server's connect message arrives, and a disconnect brings the
 * manager back to offline with its client gone. The chat check needs no connection, as the state
 * is passed in.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ObjectRegistry.h"
#include "online/ZVNetChatBox.h"
#include "online/ZVNetManager.h"
#include "tests/online/OnlineClientFixture.h"

namespace onlinetest {
namespace {

class ZVNetManagerTest : public OnlineClientTest {
protected:
    ZVNetManagerTest() {
        object = engine::GameObject::Create("Online Manager");
        manager = object->AddComponent<ZVNetManager>();
        manager->game = game;
        manager->clientOptions = zvnettest::QuickOptions();
        game->SeatLocal(0, "Ada");
    }
    // The manager is shut down while its object still exists. Destroy only marks the object, so
    // the flush is needed to remove it before the next test.
    ~ZVNetManagerTest() override {
        manager->Shutdown();
        engine::Object::Destroy(object);
        engine::ObjectRegistry::Instance().FlushDestroyed();
    }

    ZVNet::HostStartInfo Info() const {
        ZVNet::HostStartInfo info;
        info.address = "127.0.0.1";
        info.port = server.LocalPort();
        return info;
    }

    std::shared_ptr<FakeGame> game = std::make_shared<FakeGame>(1);
    engine::GameObject* object = nullptr;
    ZVNetManager* manager = nullptr;
};

TEST_F(ZVNetManagerTest, JoinConnectsAtTheServersTickRateAndLeavingDropsTheClient) {
    // Join returns before the server has answered; it only says that the client was started.
    ASSERT_TRUE(manager->Join(Info()));
    EXPECT_TRUE(manager->IsConnecting());
    EXPECT_FALSE(manager->Join(Info())) << "a second join while the client runs changes nothing";
    ASSERT_TRUE(zvnettest::PumpUntil([&] { return !listener.connected.empty(); },
                                     [&] {
                                         server.PollEvents();
                                         manager->Tick(1.0f);
                                     }));
    ZVNet::ConnectMessage connect;
    // The server sets the pace: 20 ticks a second give an update interval of 0.05 seconds. With
    // slot 0 assigned, the manager reports this player as host.
    connect.tickRate = 20;
    connect.yourSlot = 0;
    Send(connect);
    ASSERT_TRUE(zvnettest::PumpUntil([&] { return !manager->IsConnecting(); },
                                     [&] {
                                         server.PollEvents();
                                         manager->Tick(0.02f);
                                     }));
    EXPECT_TRUE(manager->IsConnected());
    EXPECT_TRUE(manager->IsHost());
    EXPECT_FLOAT_EQ(manager->UpdateInterval(), 1.0f / 20.0f);

    // Leaving ends the online game from inside the client's update; the manager drops it after.
    manager->Client()->DisconnectFromServer();
    ASSERT_TRUE(zvnettest::PumpUntil([&] { return manager->IsOffline(); }, [&] { manager->Tick(1.0f); }));
    EXPECT_EQ(manager->Client(), nullptr);
    EXPECT_TRUE(game->left);
}

TEST(ZVNetChatBoxTest, OnlyANonEmptyLineWhileConnectedIsSentAndWithoutMarkup) {
    struct Case {
        std::string line;
        bool connected;
        std::optional<std::string> sent;
    };
    // Only the tags are cut out and the text between them stays, so the second line arrives as "hi
    // all". An unset value means that the sender must not be called at all.
    const std::vector<Case> cases{{"hello", true, "hello"},
                                  {"<color=red>hi</color> <size=90>all</size>", true, "hi all"},
                                  {"", true, std::nullopt},
                                  {"hello", false, std::nullopt}};
    for (const Case& c : cases) {
        std::optional<std::string> sent;
        const bool result = ZVNetChatBox::SubmitLine(c.line, c.connected, [&](std::string_view plain) { sent = std::string(plain); });
        EXPECT_EQ(sent, c.sent) << c.line;
        EXPECT_EQ(result, c.sent.has_value());
    }
}

}  // namespace
}  // namespace onlinetest
