// Admission by version, password, state and seats; the seats, the host role and its migration; what
// a joining peer is told.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/Networking/Core/LogLines.h"
#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

struct AdmissionCase {
    const char* name;
    std::string serverPassword;
    int playersBefore;     // players already seated (max players 2)
    int spectatorsBefore;  // spectators already seated (max spectators 1)
    bool leaveLobby;       // the game has left the lobby
    ConnectionRequestData request;
    ConnectRejectReason expected;  // None: admitted
};

ConnectionRequestData WithProfile(std::vector<std::uint8_t> profile) {
    ConnectionRequestData data = PlayerRequest("pw");
    data.profile = std::move(profile);
    return data;
}

TEST(ServerAdmission, RequestsAreAdmittedOrRefusedWithTheReasonInOrder) {
    const std::vector<AdmissionCase> cases = {
        {"right version and password", "pw", 0, 0, false, PlayerRequest("pw"), ConnectRejectReason::None},
        {"wrong version beats wrong password", "pw", 0, 0, false, PlayerRequest("no", "old-0"),
         ConnectRejectReason::WrongVersion},
        {"wrong password", "pw", 0, 0, false, PlayerRequest("PW"), ConnectRejectReason::WrongPassword},
        {"no password admits any", "", 0, 0, false, PlayerRequest("anything"), ConnectRejectReason::None},
        {"player seats full though a spectator seat is free", "pw", 2, 0, false, PlayerRequest("pw"),
         ConnectRejectReason::MaxPlayers},
        {"a spectator joins a game whose player seats are full", "pw", 2, 0, false, SpectatorRequest("s", "pw"),
         ConnectRejectReason::None},
        {"spectator seats full", "pw", 0, 1, false, SpectatorRequest("s", "pw"), ConnectRejectReason::MaxSpectators},
        {"a player joins while the spectator seats are full", "pw", 0, 1, false, PlayerRequest("pw"),
         ConnectRejectReason::None},
        {"outside the lobby", "pw", 1, 0, true, PlayerRequest("pw"), ConnectRejectReason::WrongState},
        {"a profile block no longer than the short form", "pw", 0, 0, false, WithProfile({0, 0, 0, 0, 0, 3}),
         ConnectRejectReason::WrongState},
        {"a profile block beyond any real one", "pw", 0, 0, false,
         WithProfile(std::vector<std::uint8_t>(ZVNetServer::maxProfileBytes + 1, 0)), ConnectRejectReason::WrongState},
        {"a spectator name beyond any real one", "pw", 0, 0, false,
         SpectatorRequest(std::string(ZVNetServer::maxSpectatorNameBytes + 1, 'n'), "pw"),
         ConnectRejectReason::WrongState},
    };
    for (const AdmissionCase& test : cases) {
        SCOPED_TRACE(test.name);
        ServerSettings settings = TestSettings();
        settings.password = test.serverPassword;
        settings.maxPlayers = 2;
        settings.maxSpectators = 1;
        ServerFixture fixture(settings);
        for (int i = 0; i < test.playersBefore; ++i) fixture.Join(PlayerRequest(test.serverPassword));
        for (int i = 0; i < test.spectatorsBefore; ++i) fixture.Join(SpectatorRequest("first", test.serverPassword));
        if (test.leaveLobby) {
            ASSERT_TRUE(fixture.server.ChangeScene(NetScene::SongList));
        }
        RawPeer& peer = fixture.Join(test.request);
        if (test.expected == ConnectRejectReason::None) {
            EXPECT_TRUE(peer.Connected());
            EXPECT_GE(peer.Seat(), 0);
        } else {
            EXPECT_TRUE(peer.Refused());
            EXPECT_EQ(peer.RejectReason(), test.expected);
        }
    }
}

TEST(ServerAdmission, RequestDataThatEndsEarlyIsRefusedAsWrongState) {
    PacketWriter full;
    PlayerRequest().Write(full);
    const std::vector<std::uint8_t> bytes(full.Bytes().begin(), full.Bytes().end());
    ServerFixture fixture;
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{10}, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        RawPeer& peer = fixture.NewPeer();
        peer.ConnectBytes(fixture.server.Port(), {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
        ASSERT_TRUE(fixture.PumpUntil([&] { return peer.Refused() || peer.Connected(); }));
        EXPECT_EQ(peer.RejectReason(), ConnectRejectReason::WrongState);
    }
    EXPECT_EQ(fixture.server.TotalCount(), 0);
}

// A spectator's name is its own text: the notice shows it plain, so it cannot restyle the chat.
TEST(ServerAdmission, ASpectatorsNameReachesTheJoinNoticeWithoutItsMarkup) {
    ServerFixture fixture;
    RawPeer& player = fixture.JoinPlayer();
    fixture.JoinSpectator("<color=#FF0000><b>Ann</b></color>");
    const auto announced = [&] {
        const auto notices = player.Notices();
        return std::find(notices.begin(), notices.end(), "Spectator Ann joined!") != notices.end();
    };
    EXPECT_TRUE(fixture.PumpUntil(announced));
}

TEST(ServerAdmission, TheFirstPeerHostsEvenAsASpectatorAndEveryJoinerLearnsTheGame) {
    ServerFixture fixture;
    RawPeer& spectator = fixture.JoinSpectator("Ann");
    RawPeer& player = fixture.JoinPlayer();
    ASSERT_TRUE(fixture.PumpUntil([&] { return player.Notices().size() >= 1 && spectator.Count<ProfileMessage>() >= 1; }));

    EXPECT_EQ(spectator.Seat(), 4);  // spectator seats follow the four player seats
    EXPECT_EQ(player.Seat(), 0);
    EXPECT_EQ(fixture.server.HostSlot(), 4);
    const ConnectMessage connect = player.All<ConnectMessage>().back();
    EXPECT_EQ(connect.hostSlot, 4);
    EXPECT_EQ(connect.tickRate, 30);
    EXPECT_EQ(connect.gameMode, StrikeCore::GameMode::Quickplay);
    EXPECT_EQ(player.Notices().back(), "Connected to server: ci");
    EXPECT_EQ(spectator.Notices(), (std::vector<std::string>{"Spectator Ann joined!", "Connected to server: ci"}));
    // The spectator sees the new player's profile; the player learns the spectator count.
    EXPECT_EQ(spectator.All<ProfileMessage>().back().slot, 0);
    EXPECT_EQ(spectator.All<ProfileMessage>().back().profile, ProfileBlock());
    ASSERT_GE(player.Count<SpectatorCountMessage>(), 1u);
    EXPECT_EQ(player.All<SpectatorCountMessage>().back().count, 1);
}

TEST(ServerAdmission, WhenTheHostLeavesTheLowestOtherSeatHostsAndEveryPeerIsTold) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    RawPeer& second = fixture.JoinPlayer();
    RawPeer& third = fixture.JoinPlayer();
    RawPeer& fourth = fixture.JoinPlayer();
    second.Disconnect();
    ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.PlayerCount() == 3; }));
    host.Disconnect();
    ASSERT_TRUE(fixture.PumpUntil([&] { return third.Count<HostMigrationMessage>() > 0 && fourth.Count<HostMigrationMessage>() > 0; }));
    EXPECT_EQ(fixture.server.HostSlot(), 2);
    EXPECT_EQ(third.All<HostMigrationMessage>().back().slot, 2);
    EXPECT_EQ(fourth.All<HostMigrationMessage>().back().slot, 2);
    EXPECT_EQ(fourth.All<PeerDisconnectMessage>().back().slot, 0);
}

TEST(ServerAdmission, AfterTheLastPeerLeavesTheServerIsAnEmptyLobbyAgain) {
    ServerFixture fixture;
    RawPeer& first = fixture.JoinPlayer();
    ASSERT_TRUE(fixture.server.ChangeScene(NetScene::SongList));
    EXPECT_FALSE(fixture.server.Accepting());
    first.Disconnect();
    ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.TotalCount() == 0; }));
    EXPECT_EQ(fixture.server.CurrentSceneHandler()->Scene(), NetScene::Lobby);
    EXPECT_TRUE(fixture.server.Accepting());
    RawPeer& next = fixture.JoinPlayer();
    EXPECT_EQ(next.Seat(), 0);
    EXPECT_EQ(next.All<ConnectMessage>().back().hostSlot, 0);
}

TEST(ServerAdmission, LatenciesGoOutAfterEveryPlayersReportAndOnlyInTheLobby) {
    ServerFixture fixture;
    RawPeer& a = fixture.JoinPlayer();
    fixture.JoinPlayer();
    fixture.JoinPlayer();
    RawPeer& watcher = fixture.JoinSpectator();
    const auto report = [&](int seat, int ms) { fixture.server.OnNetworkLatencyUpdate(*fixture.server.PeerAt(seat), ms); };
    report(4, 99);  // a spectator's report does not count
    report(0, 10);
    report(1, 20);
    fixture.Settle();
    EXPECT_EQ(a.Count<LatencyMessage>(), 0u);
    report(2, 30);
    ASSERT_TRUE(fixture.PumpUntil([&] { return watcher.Count<LatencyMessage>() == 1; }));
    const auto latencies = watcher.All<LatencyMessage>().back().latencies;
    EXPECT_EQ(latencies, (std::array<std::int16_t, 4>{10, 20, 30, 0}));

    ASSERT_TRUE(fixture.server.ChangeScene(NetScene::SongList));
    for (int seat : {0, 1, 2, 0, 1, 2}) report(seat, 5);
    fixture.Settle();
    EXPECT_EQ(watcher.Count<LatencyMessage>(), 1u);
}

TEST(ServerAdmission, TwoRequestsPassingOnTheSameCountsSeatOneAndTurnTheOtherAway) {
    zvnettest::LogLines::Instance();
    ServerSettings settings = TestSettings();
    settings.maxPlayers = 1;
    ServerFixture fixture(settings);
    PacketWriter writer;
    PlayerRequest().Write(writer);
    // Both requests are answered before either connection completes, so both pass admission.
    NetPeer first(1001, {}, PeerState::Pending), second(1002, {}, PeerState::Pending);
    ConnectionRequest firstRequest(first, writer.Bytes()), secondRequest(second, writer.Bytes());
    fixture.server.OnConnectionRequest(firstRequest);
    fixture.server.OnConnectionRequest(secondRequest);
    ASSERT_TRUE(firstRequest.Accepted() && secondRequest.Accepted());
    fixture.server.OnPeerConnected(first);
    fixture.server.OnPeerConnected(second);
    EXPECT_EQ(fixture.server.PlayerCount(), 1);
    EXPECT_EQ(fixture.server.GetPeerSlot(first), 0);
    EXPECT_EQ(fixture.server.GetPeerSlot(second), -1);
    // The turned-away peer's disconnect is expected, not an inconsistency.
    const int before = zvnettest::LogLines::Instance().Count("Tried removing peer that doesn't exist!");
    fixture.server.OnPeerDisconnected(second, {});
    EXPECT_EQ(zvnettest::LogLines::Instance().Count("Tried removing peer that doesn't exist!"), before);
    EXPECT_EQ(fixture.server.PlayerCount(), 1);
}

}  // namespace
