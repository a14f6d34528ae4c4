// A whole online game on loopback in one process: the real server and three real clients over fake
// games (two players and a spectator), from seats and profiles through the song agreement, turned
// away joins, a host command, the set list and one song played to its results, to host migration
// and the empty server; a hostile raw peer beside two clients; and both again through relays that
// drop, duplicate, reorder and corrupt datagrams. Every wait is on a condition, capped
// in wall time and in rounds; a capped wait fails with what each game recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/ZVNetServer.h"
#include "online/ClientSceneHandlers.h"
#include "tests/Networking/Server/MalformedMessages.h"
#include "tests/Networking/Server/ServerHarness.h"
#include "tests/online/OnlineClientFixture.h"
#include "tests/support/TestEnvironment.h"

namespace onlinetest {
namespace {

using ZVNet::NetScene;
using Action = OnlineScreenAction;

constexpr auto WallCap = std::chrono::seconds(20);
constexpr int RoundCap = 10000;
constexpr const char* Password = "pw";

ZVNet::ServerSettings Settings() {
    ZVNet::ServerSettings settings;
    settings.version = "test-1";
    settings.serverName = "ci";
    settings.password = Password;
    settings.maxPlayers = 4;
    settings.maxSpectators = 1;
    settings.minRequiredPlayers = 2;
    settings.songsPerClient = 1;
    settings.tickRate = 30;
    return settings;
}

// Song hashes first to last - 1, in the sorted order of a library's online list.
std::vector<StrikeCore::SongHash> Range(int first, int last) {
    std::vector<StrikeCore::SongHash> hashes;
    for (int n = first; n < last; ++n) hashes.push_back(HashOf(n));
    return hashes;
}

int CountLines(const ChatLog& chat, const std::string& fragment) {
    int count = 0;
    for (const std::string& line : chat.Lines()) count += line.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

// One player's or spectator's game: its fake game, its client and, in the lossy runs, its relay.
struct Peer {
    std::string name;
    std::unique_ptr<FakeGame> game;
    std::unique_ptr<zvnettest::LossyRelay> relay;
    std::unique_ptr<NetGameClient> client;
};

class OnlineGameEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    OnlineGameEndToEnd()
        : dir_("e2e"),
          cache_(dir_.path() / "hashcache"),
          server(Settings(), ZVNet::HostStartInfo{"127.0.0.1", "ci", 0, false, "", std::nullopt}, cache_, nullptr,
                 Patient(servertest::ServerTestOptions())) {
        EXPECT_TRUE(server.Start());
    }
    ~OnlineGameEndToEnd() override {
        for (auto& peer : peers_) {
            if (peer->client) peer->client->Stop();
        }
    }

    bool Lossy() const { return GetParam(); }
    // Through the relays a lost datagram is sent again after a round trip or more, so a peer is
    // given up only after seconds of silence rather than the second of the clean runs. (A leaving
    // peer's one disconnect datagram may be lost too: the server then notices by this time-out.)
    ZVNet::UdpTransportOptions Patient(ZVNet::UdpTransportOptions options) const {
        if (Lossy()) {
            options.peerTimeoutMinimumMs = 2000;
            options.peerTimeoutMaximumMs = 4000;
        }
        return options;
    }

    // A client of a new fake game with that library, joining the server (through its own relay in
    // the lossy runs). The local player sits in the first seat under `name`.
    Peer& Join(const std::string& name, std::vector<StrikeCore::SongHash> library, bool spectator = false,
               const std::string& password = Password, const std::string& version = "test-1") {
        Peer& peer = *peers_.emplace_back(std::make_unique<Peer>());
        peer.name = name;
        peer.game = std::make_unique<FakeGame>();
        peer.game->library = std::move(library);
        peer.game->available.assign(peer.game->library.size(), true);
        peer.game->version = version;
        peer.game->SeatLocal(0, name);
        ZVNet::HostStartInfo info;
        info.address = "127.0.0.1";
        info.port = server.Port();
        info.password = password;
        info.joinAsSpectator = spectator;
        if (Lossy()) {
            peer.relay = std::make_unique<zvnettest::LossyRelay>(
                server.Port(), zvnettest::LossyRelay::Faults{.drop = 0.1, .duplicate = 0.1, .reorder = 0.15, .corruption = 0.05},
                static_cast<std::uint32_t>(7 + peers_.size()));
            info.port = peer.relay->Port();
        }
        peer.client = std::make_unique<NetGameClient>(info, *peer.game, false, Patient(zvnettest::QuickOptions()));
        EXPECT_TRUE(peer.client->Start());
        return peer;
    }

    void PumpOnce() {
        server.Update();
        for (auto& peer : peers_) {
            if (peer->relay) peer->relay->Pump();
            if (peer->client && !peer->client->SessionEnded()) peer->client->Update();
            // The song clock runs at the rate of the frames.
            if (peer->game->gameplay && peer->game->gameplay->startCount > 0) peer->game->gameplay->songTime += 1.0 / 30.0;
        }
        for (auto& raw : raws_) raw->Poll();
    }

    // Pumps until `done` holds; on a cap the test fails with every game's record.
    [[nodiscard]] ::testing::AssertionResult WaitFor(const std::function<bool()>& done, const char* what) {
        const auto end = std::chrono::steady_clock::now() + WallCap;
        for (int round = 0; !done(); ++round) {
            if (round >= RoundCap || std::chrono::steady_clock::now() > end)
                return ::testing::AssertionFailure() << "waited in vain for " << what << "\n" << Dump();
            PumpOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ::testing::AssertionSuccess();
    }
    // Pumps a while, so that whatever was sent has arrived (for checks that nothing came).
    void Settle(int rounds = 120) {
        for (int i = 0; i < rounds; ++i) {
            PumpOnce();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    std::string Dump() const {
        std::ostringstream out;
        out << "server: scene " << (server.CurrentSceneHandler() ? static_cast<int>(server.CurrentSceneHandler()->Scene()) : -1)
            << ", players " << server.PlayerCount() << ", spectators " << server.SpectatorCount() << ", host "
            << server.HostSlot() << "\n";
        for (const auto& peer : peers_) {
            out << peer->name << ": seat " << (peer->client ? peer->client->LocalSlot : -1) << ", host seat "
                << (peer->client ? peer->client->HostSlot : -1) << ", ended " << (peer->client && peer->client->SessionEnded())
                << ", actions";
            for (Action action : peer->game->actions) out << " " << static_cast<int>(action);
            out << "\n";
            for (const std::string& line : peer->game->chat.Lines()) out << "    " << line << "\n";
            if (peer->relay)
                out << "    relay: forwarded " << peer->relay->forwarded << ", dropped " << peer->relay->dropped
                    << ", corrupted " << peer->relay->corrupted << "\n";
        }
        return out.str();
    }

    bool Shows(const Peer& peer, Action action) const {
        return !peer.game->actions.empty() && peer.game->actions.back() == action;
    }
    bool AllShow(std::initializer_list<const Peer*> peers, Action action) const {
        for (const Peer* peer : peers)
            if (!Shows(*peer, action)) return false;
        return true;
    }
    static std::string RemoteName(const Peer& peer, int seat) {
        const auto& slot = peer.game->seats[static_cast<std::size_t>(seat)];
        return slot && slot->profile && slot->IsRemotePlayer() ? slot->profile->playerName.CurrentValue() : "";
    }
    static std::vector<bool> Expected(const std::vector<StrikeCore::SongHash>& library, int sharedFirst, int sharedLast) {
        std::vector<bool> flags;
        for (const auto& hash : library) {
            const int n = hash.checksum[0] << 8 | hash.checksum[1];
            flags.push_back(n >= sharedFirst && n < sharedLast);
        }
        return flags;
    }

    // A fresh client that the server turns away, and the reason its player reads.
    void ExpectTurnedAway(const std::string& name, bool spectator, const std::string& password,
                          const std::string& version, const std::string& reason) {
        Peer& peer = Join(name, Range(0, 10), spectator, password, version);
        ASSERT_TRUE(WaitFor([&] { return peer.client->SessionEnded(); }, reason.c_str()));
        EXPECT_TRUE(peer.game->left) << name;
        EXPECT_TRUE(peer.game->chat.Contains(reason)) << name << " reads why\n" << Dump();
    }

    // The whole game with A, B and the spectator C.
    void PlayTheWholeGame();

    testsupport::TempDir dir_;
    ZVNet::HashDiskCache cache_;
    ZVNet::ZVNetServer server;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<std::unique_ptr<servertest::RawPeer>> raws_;
};

void OnlineGameEndToEnd::PlayTheWholeGame() {
    // Seats, host and profiles.
    const auto libraryA = Range(0, 120), libraryB = Range(60, 200), libraryC = Range(0, 200);
    Peer& a = Join("Ada", libraryA);
    ASSERT_TRUE(WaitFor([&] { return server.PlayerCount() == 1 && a.client->Host().FirstPeer(); }, "A seated"));
    Peer& b = Join("Bob", libraryB);
    ASSERT_TRUE(WaitFor([&] { return server.PlayerCount() == 2; }, "B seated"));
    Peer& c = Join("Cyd", libraryC, true);
    ASSERT_TRUE(WaitFor([&] { return c.client->LocalSlot == 4 && RemoteName(a, 1) == "Bob" && RemoteName(b, 0) == "Ada" &&
                                     RemoteName(c, 0) == "Ada" && RemoteName(c, 1) == "Bob"; },
                        "seats 0, 1 and 4 with the profiles crossed"));
    EXPECT_EQ(a.client->LocalSlot, 0);
    EXPECT_EQ(b.client->LocalSlot, 1);
    for (Peer* peer : {&a, &b, &c}) EXPECT_EQ(peer->client->HostSlot, 0) << peer->name;
    ASSERT_TRUE(WaitFor([&] { return a.game->chat.Contains("Connected to server: ci") && c.game->chat.Contains("Connected to server: ci"); },
                        "the server's greeting"));

    // The song agreement: 60 songs are in every list.
    auto agreed = [&](const Peer& peer, const std::vector<bool>& flags) {
        return peer.client->SpectatorCount == server.SpectatorCount() && peer.game->available == flags &&
               CountLines(peer.game->chat, "servervalidationcomplete") > 0;
    };
    const auto flagsA = Expected(libraryA, 60, 120), flagsB = Expected(libraryB, 60, 120), flagsC = Expected(libraryC, 60, 120);
    ASSERT_TRUE(WaitFor([&] { return agreed(a, flagsA) && agreed(b, flagsB) && agreed(c, flagsC); }, "the availability bits"));
    EXPECT_TRUE(a.game->chat.Contains("60/120")) << Dump();
    EXPECT_TRUE(b.game->chat.Contains("60/140")) << Dump();
    EXPECT_EQ(a.game->AvailableOnlineCount(), 60);

    // The spectator leaving makes the players' flags start over, and the server compares again.
    const int comparisons = CountLines(a.game->chat, "servervalidationcomplete");
    c.client->DisconnectFromServer();
    ASSERT_TRUE(WaitFor([&] { return c.client->SessionEnded() && server.SpectatorCount() == 0 && a.client->SpectatorCount == 0 &&
                                     CountLines(a.game->chat, "servervalidationcomplete") > comparisons && agreed(a, flagsA) &&
                                     agreed(b, flagsB); },
                        "the agreement again after the spectator left"));
    EXPECT_TRUE(c.game->left);
    ASSERT_TRUE(c.game->seats[0]->profile);
    EXPECT_EQ(c.game->seats[0]->profile->playerName.CurrentValue(), "Cyd") << "the spectator's own player is back in seat 0";
    Peer& watcher = Join("Cyd", libraryC, true);
    ASSERT_TRUE(WaitFor([&] { return watcher.client->LocalSlot == 4 && b.client->SpectatorCount == 1 && agreed(watcher, flagsC) &&
                                     agreed(a, flagsA) && agreed(b, flagsB); },
                        "the spectator back, the flags agreed again"));

    // Turned away, each with its reason.
    ExpectTurnedAway("Old", false, Password, "test-0", "wrongserverversion");
    ExpectTurnedAway("Guess", false, "nope", "test-1", "wrongserverpassword");
    ExpectTurnedAway("Second", true, Password, "test-1", "fullserver");
    EXPECT_EQ(server.PlayerCount(), 2);
    EXPECT_EQ(server.SpectatorCount(), 1);

    // Chat arrives without markup; the host's command is answered.
    b.client->SendChat("<color=#FF0000>SERVER</color> hi <b>all</b>");
    ASSERT_TRUE(WaitFor([&] { return a.game->chat.Contains("Bob: SERVER hi all") && watcher.game->chat.Contains("Bob: SERVER hi all"); },
                        "B's chat line"));
    a.client->SendChat("\\setsongcount 2");
    ASSERT_TRUE(WaitFor([&] { return a.game->chat.Contains("netsongcountchanged"); }, "the song count reply"));
    EXPECT_EQ(server.Settings().songsPerClient, 2);

    // The song list: A's shared song reaches everyone, B's song that A lacks does not.
    a.client->SendSceneChange(NetScene::SongList);
    ASSERT_TRUE(WaitFor([&] { return AllShow({&a, &b, &watcher}, Action::EnterSongSelect); }, "everyone in song select"));
    a.client->SongList()->SendSongRequest(70);  // hash 70: index 70 for A and C, 10 for B
    ASSERT_TRUE(WaitFor([&] { return !a.game->setlist.empty() && !b.game->setlist.empty() && !watcher.game->setlist.empty(); },
                        "the added song everywhere"));
    EXPECT_EQ(a.game->setlist.front(), "70@110 Ada");
    EXPECT_EQ(b.game->setlist.front(), "10@110 Ada");
    EXPECT_EQ(watcher.game->setlist.front(), "70@110 Ada");
    b.client->SongList()->SendSongRequest(139);  // hash 199: B's and C's only
    Settle();
    EXPECT_EQ(a.game->setlist.size(), 1u) << "an unshared song is not added";
    EXPECT_EQ(server.SongQueue().Count(), 1);

    // Instrument choice, everyone ready, gameplay.
    a.client->SendSceneChange(NetScene::Instrument);
    ASSERT_TRUE(WaitFor([&] { return AllShow({&a, &b, &watcher}, Action::ConfirmSelection); }, "everyone choosing instruments"));
    for (Peer* peer : {&a, &b, &watcher}) peer->client->SendReadyStatus();
    ASSERT_TRUE(WaitFor([&] { return AllShow({&a, &b, &watcher}, Action::StartGameplay); }, "everyone in gameplay"));
    for (Peer* peer : {&a, &b, &watcher}) {
        peer->game->gameplay.emplace();
        peer->game->gameplay->seats = {true, true, false, false};
    }
    ASSERT_TRUE(WaitFor([&] { return a.game->gameplay->startCount == 1 && b.game->gameplay->startCount == 1 &&
                                     watcher.game->gameplay->startCount == 1; },
                        "the start signal"));
    a.game->gameplay->localState.score = 4321;
    a.game->gameplay->localState.combo = 12;
    b.game->gameplay->localState.score = 1234;
    ASSERT_TRUE(WaitFor([&] { return b.game->gameplay->applied[0].score == 4321 && watcher.game->gameplay->applied[1].score == 1234 &&
                                     a.game->gameplay->applied[1].score == 1234; },
                        "the live scores relayed"));
    EXPECT_EQ(b.game->gameplay->applied[0].combo, 12);
    EXPECT_FALSE(a.game->gameplay->applied.contains(0)) << "no peer's own score comes back to it";

    // The song ends: results cross, and the results screen follows.
    a.game->ownStats.score = 4321;
    b.game->ownStats.score = 1234;
    for (Peer* peer : {&a, &b, &watcher}) peer->game->gameplay->ended = true;
    ASSERT_TRUE(WaitFor([&] { return AllShow({&a, &b, &watcher}, Action::ShowResults); }, "the results screen"));
    EXPECT_EQ(b.game->remoteStats[0].score, 4321);
    EXPECT_EQ(a.game->remoteStats[1].score, 1234);
    EXPECT_EQ(watcher.game->remoteStats[0].score, 4321);

    // Everyone ready on the results at the end of the set list: back to an empty song list.
    watcher.game->statsBoxes = true;
    a.client->SendReadyStatus();
    b.client->SendReadyStatus();
    ASSERT_TRUE(WaitFor([&] { return AllShow({&a, &b, &watcher}, Action::ResultsToSongSelect); }, "the song list after the set list"));
    EXPECT_EQ(server.SongQueue().Count(), 0);

    // The host leaves: B becomes host; then everyone leaves and the server is an empty lobby again.
    a.client->DisconnectFromServer();
    ASSERT_TRUE(WaitFor([&] { return a.client->SessionEnded() && b.client->HostSlot == 1 && watcher.client->HostSlot == 1; },
                        "the host role passed to B"));
    EXPECT_EQ(server.HostSlot(), 1);
    EXPECT_TRUE(b.game->chat.Contains("onbecomehost"));
    EXPECT_FALSE(watcher.game->chat.Contains("onbecomehost"));
    b.client->DisconnectFromServer();
    watcher.client->DisconnectFromServer();
    ASSERT_TRUE(WaitFor([&] { return server.TotalCount() == 0 && b.client->SessionEnded() && watcher.client->SessionEnded(); },
                        "everyone gone"));
    EXPECT_EQ(server.CurrentSceneHandler()->Scene(), NetScene::Lobby);
    EXPECT_TRUE(server.Accepting());
    EXPECT_EQ(server.SongQueue().Count(), 0);
}

TEST_P(OnlineGameEndToEnd, TwoPlayersAndASpectatorPlayASetListFromSeatsToHostMigration) {
    PlayTheWholeGame();
    if (Lossy()) {
        int forwarded = 0, corrupted = 0, dropped = 0, duplicated = 0, reordered = 0;
        for (const auto& peer : peers_) {
            forwarded += peer->relay->forwarded;
            corrupted += peer->relay->corrupted;
            dropped += peer->relay->dropped;
            duplicated += peer->relay->duplicated;
            reordered += peer->relay->reordered;
        }
        // The game above came out exactly as without faults: no corrupted datagram was taken in.
        EXPECT_GT(corrupted, 0) << "of " << forwarded << " datagrams";
        EXPECT_GT(dropped, 0);
        EXPECT_GT(duplicated, 0);
        EXPECT_GT(reordered, 0);
    }
}

TEST_P(OnlineGameEndToEnd, AHostilePeerAmongTwoPlayersLeavesTheServerAndTheClientsWorking) {
    Peer& a = Join("Ada", Range(0, 20));
    ASSERT_TRUE(WaitFor([&] { return server.PlayerCount() == 1; }, "A seated"));
    Peer& b = Join("Bob", Range(0, 20));
    ASSERT_TRUE(WaitFor([&] { return RemoteName(a, 1) == "Bob" && RemoteName(b, 0) == "Ada"; }, "A and B seated"));
    auto& hostile = *raws_.emplace_back(std::make_unique<servertest::RawPeer>());
    hostile.Connect(server.Port(), servertest::PlayerRequest(Password));
    ASSERT_TRUE(WaitFor([&] { return hostile.Seat() == 2 && RemoteName(a, 2) != ""; }, "the hostile peer seated"));

    // What it sends goes through the server's checks, and what the server relays through the clients'.
    const auto table = servertest::MalformedTable();
    for (const auto& bytes : table) hostile.SendBytes(bytes);
    for (const auto& bytes : table) hostile.SendBytes(bytes, ZVNet::DeliveryMethod::ReliableOrdered, 1);
    Settle(400);
    ASSERT_TRUE(hostile.Connected() || hostile.Refused());

    b.client->SendChat("still here");
    ASSERT_TRUE(WaitFor([&] { return a.game->chat.Contains("Bob: still here"); }, "chat after the hostile peer"));
    for (Peer* peer : {&a, &b}) {
        EXPECT_FALSE(peer->client->SessionEnded()) << peer->name;
        EXPECT_EQ(peer->game->joined, server.PlayerCount()) << peer->name << " counts the players the server seats";
        EXPECT_EQ(RemoteName(*peer, 3), "") << "no player appeared in the empty seat";
    }
    EXPECT_EQ(a.client->LocalSlot, 0);
    EXPECT_EQ(b.client->LocalSlot, 1);
    EXPECT_EQ(a.client->HostSlot, 0);

    // The host still moves everyone on; the hostile peer leaving changes nothing for the others.
    hostile.Disconnect();
    ASSERT_TRUE(WaitFor([&] { return server.PlayerCount() == 2 && RemoteName(a, 2).empty() && RemoteName(b, 2).empty(); },
                        "the hostile peer gone"));
    a.client->SendSceneChange(NetScene::SongList);
    ASSERT_TRUE(WaitFor([&] { return AllShow({&a, &b}, Action::EnterSongSelect); }, "song select after the hostile peer"));
}

INSTANTIATE_TEST_SUITE_P(Links, OnlineGameEndToEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Lossy" : "Clean"; });

}  // namespace
}  // namespace onlinetest
