// How a node frames, dispatches and drops messages, changes screens and stops.
#include <gtest/gtest.h>

#include "StrikeCore/Log.h"
#include "tests/Networking/Core/LogLines.h"
#include "tests/Networking/Core/LoopbackHarness.h"
#include "tests/Networking/Core/RecordingNode.h"
#include "tests/Networking/Core/WireBytes.h"

namespace {

using namespace ZVNet;
using namespace std::chrono_literals;
using zvnettest::FromHex;
using zvnettest::LogLines;
using zvnettest::RecordingNode;

// A node fed bytes directly, as the transport would hand them over.
class NodeDispatchTest : public ::testing::Test {
protected:
    NodeDispatchTest() {
        LogLines::Instance();  // listening before anything is logged, so no line is drained unseen
        // The fixture never starts the host, so the node has its Lobby handler but IsRunning()
        // stays false. Dispatch works without a socket, because Deliver() calls the receive
        // callback itself.
        node.EnterLobby();
    }
    // Turns spaced hex into bytes and hands them to the node as one message from peer. Bytes and
    // reader are locals that end with this call, so a handler has to read its message before it
    // returns, as Record() does.
    void Deliver(std::string_view hex) {
        const auto bytes = FromHex(hex);
        PacketReader reader(bytes);
        node.OnNetworkReceive(peer, reader, DeliveryMethod::ReliableOrdered);
    }

    RecordingNode node;
    NetPeer peer{0, zvnettest::Loopback(1), PeerState::Connected};
};

TEST_F(NodeDispatchTest, GlobalKindsAreHandledInEveryScreen) {
    // Kind 1 is Chat. After one more byte comes the text length as a little-endian 32-bit number,
    // 02000000 for 2, and then 68 69, which is "hi".
    Deliver("01 00 02000000 6869");
    ASSERT_TRUE(node.ChangeScene(NetScene::Stats));
    // Kind 0x0b is 11, GameMode, and its one payload byte 2 reads as Versus. It arrives on the
    // Stats screen, while the Chat above arrived in the Lobby.
    Deliver("0b 02");
    EXPECT_EQ(node.received, (std::vector{MessageKind::Chat, MessageKind::GameMode}));
    EXPECT_EQ(node.messages.chat.text, "hi");
    EXPECT_EQ(node.messages.gameMode.gameMode, StrikeCore::GameMode::Versus);
}

TEST_F(NodeDispatchTest, ScreenKindsGoOnlyToAScreenThatRegisteredThem) {
    Deliver("11 07000000 9600");  // the Lobby registered no screen kinds
    EXPECT_TRUE(node.received.empty());
    ASSERT_TRUE(node.ChangeScene(NetScene::SongList));
    Deliver("11 07000000 9600");
    EXPECT_EQ(node.received, std::vector{MessageKind::SongRequest});
    // The same bytes that were dropped in the Lobby are now read: 07000000 is little-endian 7.
    EXPECT_EQ(node.messages.songRequest.songIndex, 7);
}

TEST_F(NodeDispatchTest, UnhandledReservedEmptyAndMalformedMessagesAreDropped) {
    ASSERT_TRUE(node.ChangeScene(NetScene::Gameplay));
    node.messages.chat.text = "kept";
    // The empty message has no kind byte at all. The last two are Chat messages whose length goes
    // past the data: one claims 5 bytes with 2 present, the other 0xffffffff with none.
    for (const char* hex : {"", "00", "10", "19 00", "c8 01", "01 00 05000000 6869", "01 00 ffffffff"}) Deliver(hex);
    // Record() adds a kind only after its Read() has returned, so an empty list also shows that
    // neither broken Chat was taken as read.
    EXPECT_TRUE(node.received.empty());
    EXPECT_EQ(node.messages.chat.text, "kept");
    // The log collector is shared by all tests in the process, so the count is a lower bound: one
    // line for each of the two broken Chat messages above.
    EXPECT_GE(LogLines::Instance().CountStarting("Dropped a malformed Chat message from 127.0.0.1:1"), 2);
}

TEST_F(NodeDispatchTest, NextSongReentersTheGameplayHandler) {
    ASSERT_TRUE(node.ChangeScene(NetScene::Gameplay));
    EXPECT_EQ(node.Scene(NetScene::Gameplay).entered, 1);
    // NextSong has no handler of its own in RecordingNode. Changing to it enters the Gameplay
    // handler a second time, and that handler goes on reporting Gameplay as its screen.
    ASSERT_TRUE(node.ChangeScene(NetScene::NextSong));
    EXPECT_EQ(node.Scene(NetScene::Gameplay).entered, 2);
    EXPECT_EQ(node.CurrentSceneHandler()->Scene(), NetScene::Gameplay);
}

TEST_F(NodeDispatchTest, ScreenChangesTheCurrentScreenRefusesOrNoHandlerServesFail) {
    EXPECT_FALSE(node.ChangeScene(NetScene::None));
    // CanChangeTo() returns this flag, so the Lobby now refuses any change. The refusal has to
    // come before the new screen's Enter(), which is why SongList's counter must still be 0.
    node.Current()->allowChange = false;
    EXPECT_FALSE(node.ChangeScene(NetScene::SongList));
    EXPECT_EQ(node.CurrentSceneHandler()->Scene(), NetScene::Lobby);
    EXPECT_EQ(node.Scene(NetScene::SongList).entered, 0);
}

TEST_F(NodeDispatchTest, ReplacingAHandlerLogsOnceAndKeepsOnlyTheNewOne) {
    // Counted beforehand because the collector may already hold such lines from other tests; only
    // the difference is checked.
    const int before = LogLines::Instance().Count("Replacing handler for: Chat");
    int oldCalls = 0, newCalls = 0;
    node.GlobalHandlers().RegisterHandler(MessageKind::Chat, [&] { ++oldCalls; });
    node.GlobalHandlers().RegisterHandler(MessageKind::Chat, [&] { ++newCalls; });
    // A Chat with length 0 is complete, but these handlers do not read it anyway: they only count
    // their calls.
    Deliver("01 00 00000000");
    EXPECT_EQ(LogLines::Instance().Count("Replacing handler for: Chat"), before + 2);  // over the node's and the old one
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    // Removing the newest handler does not bring back an earlier one, so the next Chat reaches
    // nobody.
    node.GlobalHandlers().UnregisterHandler(MessageKind::Chat);
    Deliver("01 00 00000000");
    EXPECT_EQ(newCalls, 1);
}

TEST_F(NodeDispatchTest, AHandlerMayReplaceTheScreenHandlersWhileItRuns) {
    ASSERT_TRUE(node.ChangeScene(NetScene::SongList));
    // This runs inside Record(), called from a lambda that the SongList handler registered. The
    // reset therefore replaces the screen handlers while one of their callbacks is still on the
    // stack, and dispatch must survive that.
    node.onMessage = [&](MessageKind kind) {
        if (kind == MessageKind::RemoveSong) node.ResetToLobby();
    };
    Deliver("13 01");
    EXPECT_EQ(node.CurrentSceneHandler()->Scene(), NetScene::Lobby);
    // The fixture had already entered the Lobby once. A count of 1 rather than 2 means the reset
    // made a new Lobby handler.
    EXPECT_EQ(node.Current()->entered, 1);
}

TEST_F(NodeDispatchTest, UpdateOnANodeThatIsNotRunningDoesNothing) {
    node.Update();
    EXPECT_FALSE(node.IsRunning());
    EXPECT_EQ(node.sceneUpdates, 0);
}

// A server node and clients on loopback.
class NodePairTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so test runs do not collide; AddClient() asks
        // for the chosen one through LocalPort().
        ASSERT_TRUE(server.Host().Start("127.0.0.1", 0));
        server.EnterLobby();
    }
    // Starts a client, connects it and pumps until both sides have reported the connection. The
    // nodes are held by unique_ptr, so the returned reference stays valid when a later call makes
    // the vector grow.
    RecordingNode& AddClient() {
        auto& client = *clients.emplace_back(std::make_unique<RecordingNode>(zvnettest::QuickOptions()));
        EXPECT_TRUE(client.Host().Start("127.0.0.1", 0));
        client.EnterLobby();
        const std::uint8_t request[] = {1};
        client.Host().Connect(zvnettest::Loopback(server.Host().LocalPort()), request);
        // Taken before pumping: with one client already connected, the server must reach 2.
        // Waiting for each client in turn also keeps server.connected in the order the clients
        // were added.
        const std::size_t expected = server.connected.size() + 1;
        EXPECT_TRUE(Until([&] { return !client.connected.empty() && server.connected.size() == expected; }));
        return client;
    }
    bool Until(const std::function<bool()>& done) {
        return zvnettest::PumpUntil(done, [this] {
            for (auto& client : clients) client->Update();
            server.Update();
        });
    }

    // Declared before the clients, so it is destroyed after them.
    RecordingNode server{zvnettest::QuickOptions()};
    std::vector<std::unique_ptr<RecordingNode>> clients;
};

TEST_F(NodePairTest, ANodeStoppedInsideItsHandlerStopsOnceTheHandlerReturns) {
    auto& client = AddClient();
    int updatesAtStop = -1;
    // Reached from server.Update() by way of Record(). Stop() must take effect at once as seen
    // from here, with IsRunning() false and no current screen, although the update that called
    // this handler has yet to unwind.
    server.onMessage = [&](MessageKind) {
        updatesAtStop = server.sceneUpdates;
        server.Stop();
        EXPECT_FALSE(server.IsRunning());
        EXPECT_EQ(server.CurrentSceneHandler(), nullptr);
    };
    ChatMessage chat;
    chat.text = "first";
    client.SendToServer(chat, DeliveryMethod::ReliableOrdered, 0);
    chat.text = "second";
    // Both messages are sent before the server is updated again, so the second may already be
    // waiting when the first one stops the node.
    client.SendToServer(chat, DeliveryMethod::ReliableOrdered, 0);
    ASSERT_TRUE(Until([&] { return !server.received.empty(); }));
    EXPECT_EQ(server.received.size(), 1u);  // the second was not delivered to a stopped node
    EXPECT_EQ(server.messages.chat.text, "first");
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.sceneUpdates, updatesAtStop);  // no screen update after the stop
}

TEST_F(NodePairTest, SendToAllExceptSkipsOnlyThatPeer) {
    auto& first = AddClient();
    auto& second = AddClient();
    // This peer belongs to no connection of the server, so excluding it excludes nobody and both
    // clients get the message.
    NetPeer stranger(99, zvnettest::Loopback(9), PeerState::Connected);
    SpectatorCountMessage count;
    count.count = 2;
    server.SendToAllExcept(count, stranger, DeliveryMethod::ReliableOrdered, 0);
    ASSERT_TRUE(Until([&] { return !first.received.empty() && !second.received.empty(); }));
    EXPECT_EQ(first.messages.spectatorCount.count, 2);

    count.count = 3;
    // The first connected peer is the first client, since AddClient() waits for one connection
    // before the next begins.
    server.SendToAllExcept(count, *server.connected[0], DeliveryMethod::ReliableOrdered, 0);
    ASSERT_TRUE(Until([&] { return second.received.size() == 2; }));
    EXPECT_EQ(second.messages.spectatorCount.count, 3);
    // Still the one message from the first round. Until() kept updating this client too, so a
    // second message had the chance to show.
    EXPECT_EQ(first.received.size(), 1u);
}

TEST_F(NodePairTest, SendToServerWithoutAServerSendsNothing) {
    RecordingNode lonely(zvnettest::QuickOptions());
    // The host runs but never connects, so there is no first peer to send to, and the call has to
    // cope with that.
    ASSERT_TRUE(lonely.Host().Start("127.0.0.1", 0));
    lonely.SendToServer(ChatMessage{}, DeliveryMethod::ReliableOrdered, 0);
    EXPECT_EQ(lonely.Host().FirstPeer(), nullptr);
}

}  // namespace
