// Every peer moves together through lobby, song list, instrument choice, gameplay and results,
// and on to the next song or back to the song list.
#include <gtest/gtest.h>

#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

// Plays whole rounds on a real server with raw peers, checking both the server's own state and the
// messages each peer was sent. The helpers only send and return at once, so a test has to pump
// through Reaches, PumpUntil or Settle before it looks at the outcome. Received messages pile up
// over a test, so the counts waited for include those of earlier screens. The server may change
// its scene before a peer has heard of it, which is why some waits look at the server and others
// at a peer.
class SceneFlow : public ::testing::Test {
protected:
    // The first player to join is the host, so it joins here, before a test can seat anyone else.
    SceneFlow() : fixture(Settings()), host(fixture.JoinPlayer()) {}

    static ServerSettings Settings() {
        ServerSettings settings = TestSettings();
        // Two players are the least that may start: the host alone is held in the lobby, and one
        // of two leaving breaks up the round.
        settings.minRequiredPlayers = 2;
        // Lets the host build a two-song set list alone.
        settings.songsPerClient = 2;
        return settings;
    }
    NetScene Current() { return fixture.server.CurrentSceneHandler()->Scene(); }
    bool Reaches(NetScene scene) {
        return fixture.PumpUntil([&] { return Current() == scene; });
    }
    // A request may be refused, so callers follow it with Reaches when it should work and with
    // Settle when it should not.
    void Ask(NetScene scene) {
        SceneChangeMessage request;
        request.scene = scene;
        host.Send(request);
    }
    // The same message serves several screens: instrument chosen, song loaded, or results seen,
    // depending on the scene the server is in when it arrives.
    void AllReady(std::initializer_list<RawPeer*> peers) {
        for (RawPeer* peer : peers) peer->Send(ReadyStatusMessage());
    }
    void Pick(RawPeer& peer, std::int32_t index) {
        SongRequestMessage request;
        request.songIndex = index;
        peer.Send(request);
    }
    void SendStats(RawPeer& peer) {
        StatsMessage stats;
        stats.stats.score = 1234;
        peer.Send(stats);
    }
    // Lists every change in order of arrival, repeats included, so a second Gameplay shows up as
    // an entry of its own.
    std::vector<NetScene> ScenesSeenBy(const RawPeer& peer) {
        std::vector<NetScene> scenes;
        for (const auto& change : peer.All<SceneChangeMessage>()) scenes.push_back(change.scene);
        return scenes;
    }

    // Has to stay above host: members are built in the order they are declared, and host is bound
    // to a peer that fixture hands out.
    ServerFixture fixture;
    RawPeer& host;
};

TEST_F(SceneFlow, PeersGoFromLobbyThroughASetListAndBack) {
    // Too few players: the lobby stays and everyone is told why.
    Ask(NetScene::SongList);
    // The empty check comes first because back() on an empty list is undefined.
    ASSERT_TRUE(fixture.PumpUntil([&] { return !host.Notices().empty() && host.Notices().back() == "noplayersnostart"; }));
    EXPECT_EQ(Current(), NetScene::Lobby);

    RawPeer& other = fixture.JoinPlayer();
    RawPeer& watcher = fixture.JoinSpectator();
    for (RawPeer* peer : {&host, &other, &watcher}) fixture.ShareSongs(*peer, NumberedSongs(4));
    // Only songs found to be shared can be added, so the picks wait until the comparison has
    // produced a flag for all four.
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(watcher).size() == 4; }));
    Ask(NetScene::SongList);
    ASSERT_TRUE(Reaches(NetScene::SongList));
    EXPECT_FALSE(fixture.server.Accepting());
    Pick(host, 0);
    Pick(other, 1);
    ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.SongQueue().Count() == 2; }));

    Ask(NetScene::Instrument);
    ASSERT_TRUE(Reaches(NetScene::Instrument));
    MenuMovementMessage move;
    move.action = 3;
    other.Send(move);
    watcher.Send(move);  // a spectator has no menu to move
    ASSERT_TRUE(fixture.PumpUntil([&] { return host.Count<MenuMovementMessage>() == 1; }));
    AllReady({&host, &other, &watcher});
    ASSERT_TRUE(Reaches(NetScene::Gameplay));
    // The slot is the sender's seat: 1 is the other player, while the spectator sits at 4.
    EXPECT_EQ(host.All<MenuMovementMessage>().back().slot, 1);
    EXPECT_EQ(watcher.All<MenuMovementMessage>().back().slot, 1);

    // Everyone has loaded the song: it starts everywhere.
    AllReady({&host, &other, &watcher});
    ASSERT_TRUE(fixture.PumpUntil([&] { return watcher.Count<GameplayUpdateMessage>() == 1; }));
    EXPECT_EQ(watcher.All<GameplayUpdateMessage>().back().playerSeat, GameplayUpdateMessage::songStartSeat);
    EXPECT_EQ(watcher.listener.received.back().deliveryMethod, DeliveryMethod::ReliableOrdered);

    GameplayUpdateMessage update;
    update.score = 500;
    update.combo = 7;
    other.Send(update, DeliveryMethod::Sequenced);
    watcher.Send(update, DeliveryMethod::Sequenced);  // a spectator does not play
    // The count is 2 because the start signal is a GameplayUpdateMessage too: first the start,
    // then the other player's 500 points.
    ASSERT_TRUE(fixture.PumpUntil([&] { return host.Count<GameplayUpdateMessage>() == 2; }));
    EXPECT_EQ(host.All<GameplayUpdateMessage>().back().playerSeat, 1);
    EXPECT_EQ(host.All<GameplayUpdateMessage>().back().score, 500);
    // An update is passed on the way it was sent, unlike the reliable start signal. The check
    // reads the last message of any kind, so it has to come before more pumping.
    EXPECT_EQ(host.listener.received.back().deliveryMethod, DeliveryMethod::Sequenced);

    // The players' results arrive; the results screen waits for the spectator.
    SendStats(watcher);  // dropped: a spectator has no results
    SendStats(host);
    SendStats(other);
    ASSERT_TRUE(fixture.PumpUntil([&] { return watcher.Count<StatsMessage>() == 2; }));
    fixture.Settle();
    EXPECT_EQ(Current(), NetScene::Gameplay);
    // Neither player has sent a ready message since the song began: their results stand in for it.
    // The spectator's dropped results do not, so seat 4 is still awaited.
    EXPECT_FALSE(fixture.server.IsReady(4));
    EXPECT_EQ(watcher.All<StatsMessage>().back().stats.score, 1234);
    AllReady({&watcher});
    ASSERT_TRUE(Reaches(NetScene::Stats));

    // Everyone ready on the results: the second song of the set list.
    AllReady({&host, &other, &watcher});
    // The fifth change is the second Gameplay, after SongList, Instrument, Gameplay and Stats.
    ASSERT_TRUE(fixture.PumpUntil([&] { return ScenesSeenBy(watcher).size() == 5; }));
    EXPECT_EQ(Current(), NetScene::Gameplay);
    // The cursor counts from 0, so 1 is the second and last of the two songs.
    EXPECT_EQ(fixture.server.SongQueue().Cursor(), 1);

    // The host's next song during the last song: the set list is over, back to an empty song list.
    host.Send(NextSongMessage());
    ASSERT_TRUE(Reaches(NetScene::SongList));
    EXPECT_EQ(fixture.server.SongQueue().Count(), 0);
    ASSERT_TRUE(fixture.PumpUntil([&] { return ScenesSeenBy(watcher).size() == 6; }));
    EXPECT_EQ(ScenesSeenBy(watcher),
              (std::vector<NetScene>{NetScene::SongList, NetScene::Instrument, NetScene::Gameplay, NetScene::Stats,
                                     NetScene::Gameplay, NetScene::SongList}));
}

TEST_F(SceneFlow, OnlyTheHostMovesTheScreensAndTheHostsNextSongGoesOnWhileTheSetListLasts) {
    RawPeer& other = fixture.JoinPlayer();
    for (RawPeer* peer : {&host, &other}) fixture.ShareSongs(*peer, NumberedSongs(3));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(other).size() == 3; }));
    SceneChangeMessage request;
    request.scene = NetScene::SongList;
    other.Send(request);  // not the host
    // A refusal sends nothing to wait for, so the test lets the traffic run out and then checks
    // that the scene stayed.
    fixture.Settle();
    EXPECT_EQ(Current(), NetScene::Lobby);

    Ask(NetScene::SongList);
    ASSERT_TRUE(Reaches(NetScene::SongList));
    Pick(host, 0);
    Pick(host, 1);
    ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.SongQueue().Count() == 2; }));
    Ask(NetScene::Instrument);
    ASSERT_TRUE(Reaches(NetScene::Instrument));
    host.Send(NextSongMessage());  // not everyone is ready yet
    fixture.Settle();
    EXPECT_EQ(Current(), NetScene::Instrument);
    // An explicit request from the host needs no ready messages, unlike the NextSongMessage just
    // ignored.
    Ask(NetScene::Gameplay);
    ASSERT_TRUE(Reaches(NetScene::Gameplay));

    other.Send(NextSongMessage());  // only the host's counts
    host.Send(NextSongMessage());
    // NextSong is only announced to the peers; the server itself stays in Gameplay and moves its
    // cursor.
    ASSERT_TRUE(fixture.PumpUntil([&] { return other.All<SceneChangeMessage>().back().scene == NetScene::NextSong; }));
    EXPECT_EQ(Current(), NetScene::Gameplay);
    // One step from two messages: had the other player's counted as well, the cursor would have
    // run past the second song and ended the set list.
    EXPECT_EQ(fixture.server.SongQueue().Cursor(), 1);

    host.Send(EndSetlistMessage());
    ASSERT_TRUE(Reaches(NetScene::SongList));
    EXPECT_EQ(fixture.server.SongQueue().Count(), 0);
}

TEST_F(SceneFlow, TooFewPlayersOnTheResultsLeadBackToTheLobby) {
    RawPeer& other = fixture.JoinPlayer();
    for (RawPeer* peer : {&host, &other}) fixture.ShareSongs(*peer, NumberedSongs(2));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(other).size() == 2; }));
    Ask(NetScene::SongList);
    ASSERT_TRUE(Reaches(NetScene::SongList));
    Pick(host, 0);
    ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.SongQueue().Count() == 1; }));
    Ask(NetScene::Instrument);
    ASSERT_TRUE(Reaches(NetScene::Instrument));
    Ask(NetScene::Gameplay);
    ASSERT_TRUE(Reaches(NetScene::Gameplay));
    Ask(NetScene::Stats);
    ASSERT_TRUE(Reaches(NetScene::Stats));
    other.Disconnect();
    // The host's ready message must be judged with one player seated, so the departure has to be
    // registered first.
    ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.PlayerCount() == 1; }));
    AllReady({&host});
    ASSERT_TRUE(Reaches(NetScene::Lobby));
    // Back in the lobby the server takes new players again, and the old set list is gone.
    EXPECT_TRUE(fixture.server.Accepting());
    EXPECT_EQ(fixture.server.SongQueue().Count(), 0);
}

}  // namespace
