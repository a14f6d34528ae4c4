// A peer admitted with a valid handshake sends malformed messages of every kind in every screen,
// then floods the server; the server drops what it cannot use, writes a bounded number of log lines
// about it, and keeps serving its other peers.
#include <gtest/gtest.h>

#include "tests/Networking/Core/LogLines.h"
#include "tests/Networking/Server/MalformedMessages.h"
#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

TEST(HostilePeer, MalformedMessagesInEveryScreenAndAFloodLeaveTheOtherPeersServed) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    RawPeer& friendPeer = fixture.JoinPlayer();
    RawPeer& hostile = fixture.JoinPlayer();
    RawPeer& watcher = fixture.JoinSpectator();
    for (RawPeer* peer : {&host, &friendPeer, &hostile, &watcher}) fixture.ShareSongs(*peer, NumberedSongs(5));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(watcher).size() == 5; }));
    const auto table = MalformedTable();
    zvnettest::LogLines& log = zvnettest::LogLines::Instance();
    const auto faultLineCount = [&] { return log.CountStarting("Dropped a malformed") + log.CountStarting("Handling a"); };
    const int faultLinesBefore = faultLineCount();
    const int lastLinesBefore = log.CountStarting("Further faulty messages from");

    int round = 0;
    // The honest peers still talk through the server: a chat line from the host reaches the others.
    const auto stillServed = [&] {
        const std::string line = "ping " + std::to_string(++round);
        host.Chat(line);
        return fixture.PumpUntil([&] {
            const auto chats = friendPeer.All<ChatMessage>();
            return std::any_of(chats.begin(), chats.end(),
                               [&](const ChatMessage& chat) { return chat.slot == 0 && chat.text == line; });
        });
    };

    for (NetScene scene : {NetScene::Lobby, NetScene::SongList, NetScene::Instrument, NetScene::Gameplay, NetScene::Stats}) {
        SCOPED_TRACE(static_cast<int>(scene));
        if (scene != NetScene::Lobby) {
            if (scene == NetScene::Instrument) {
                SongRequestMessage request;
                host.Send(request);
                ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.SongQueue().Count() > 0; }));
            }
            ASSERT_TRUE(fixture.server.ChangeScene(scene));
        }
        for (const auto& bytes : table) hostile.SendBytes(bytes);
        for (const auto& bytes : table) hostile.SendBytes(bytes, DeliveryMethod::ReliableOrdered, 1);
        fixture.Settle(40);
        ASSERT_TRUE(hostile.Connected() || hostile.Refused());
        EXPECT_TRUE(fixture.server.IsRunning());
        EXPECT_TRUE(stillServed());
    }

    const int faultLines = faultLineCount() - faultLinesBefore;
    EXPECT_GT(static_cast<int>(table.size()) * 10, static_cast<int>(ZVNetNode::maxFaultLinesPerPeer)) << "the flood outnumbers the limit";
    EXPECT_LE(faultLines, static_cast<int>(ZVNetNode::maxFaultLinesPerPeer)) << "one log line per malformed message";
    EXPECT_EQ(log.CountStarting("Further faulty messages from") - lastLinesBefore, 1);

    // A flood of well-formed messages: chat, gameplay updates, ready toggles, profiles and requests.
    ChatMessage chat;
    chat.text = std::string(200, 'f');
    GameplayUpdateMessage update;
    ProfileMessage profile;
    profile.profile = ProfileBlock(0x44);
    for (int i = 0; i < 3000; ++i) {
        hostile.Send(chat);
        update.score = i;
        hostile.Send(update, DeliveryMethod::Sequenced);
        hostile.Send(ReadyStatusMessage());
        if (i % 10 == 0) hostile.Send(profile);
        if (i % 100 == 0) fixture.PumpOnce();
    }
    fixture.Settle(200);
    EXPECT_TRUE(fixture.server.IsRunning());
    EXPECT_TRUE(stillServed());
    EXPECT_EQ(fixture.server.HostSlot(), 0);
    EXPECT_TRUE(host.Connected());
    EXPECT_TRUE(watcher.Connected());
    // A spectator never appears as a player: nothing relayed carries its seat or the byte 255.
    for (const auto& update : host.All<GameplayUpdateMessage>()) EXPECT_LT(update.playerSeat, 4);
}

}  // namespace
