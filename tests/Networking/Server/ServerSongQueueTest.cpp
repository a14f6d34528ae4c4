// The set list: who may pick, how many, at which speed, and who may remove.
#include <gtest/gtest.h>

#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

// Plays scripted picks and removals against a server already in the song list screen, and compares
// what it relayed and what its list holds with the expected outcome. Each table case gets a fresh
// server, so no songs or limits carry over between cases. The spectator serves as the observer,
// since it receives the relayed messages but can never add a song itself. Refusals send nothing to
// wait for, so the tests let the server settle before they check.
enum Who { Host, Other, Watcher };

// The defaults let a removal be written as {who, true}; its index and speed are then unused.
struct Step {
    Who who;
    bool remove;  // a RemoveSongMessage (the last song) instead of a request
    std::int32_t index = 0;
    std::uint16_t speed = 100;
    // Repeats go out back to back, with no settling in between.
    int repeat = 1;
};
Step Pick(Who who, std::int32_t index, std::uint16_t speed = 100, int repeat = 1) { return {who, false, index, speed, repeat}; }
Step Remove(Who who) { return {who, true}; }

// A removed song stays in added, so the three results check each other: two songs added and one
// removed leave a count of 1.
struct QueueCase {
    const char* name;
    // Runs before the server is built, because the server receives its settings on construction.
    std::function<void(ServerSettings&)> configure;
    std::vector<Step> steps;
    std::vector<std::pair<int, int>> added;  // picker seat and speed of each AddSong, in order
    int removals;                            // RemoveSong messages relayed
    int count;                               // songs in the set list at the end
};

// Host and another player at seats 0 and 1, a spectator at 4, all with the same ten songs, in the
// song list screen.
struct SongListScreen {
    // Seats follow the order of joining, which is the order the members are declared in, not the
    // order written here.
    explicit SongListScreen(const ServerSettings& settings)
        : fixture(settings), host(fixture.JoinPlayer()), other(fixture.JoinPlayer()), watcher(fixture.JoinSpectator()) {
        // With equal lists, indexes 0 to 9 are shared by everyone, so no pick in that range is
        // refused for a song somebody lacks.
        for (RawPeer* peer : {&host, &other, &watcher}) fixture.ShareSongs(*peer, NumberedSongs(10));
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(watcher).size() == 10; }));
        SceneChangeMessage request;
        request.scene = NetScene::SongList;
        host.Send(request);
        EXPECT_TRUE(fixture.PumpUntil([&] { return watcher.Count<SceneChangeMessage>() == 1; }));
    }
    RawPeer& Peer(Who who) { return who == Host ? host : who == Other ? other : watcher; }

    // Declared first, since the three peers below are obtained from it.
    ServerFixture fixture;
    RawPeer& host;
    RawPeer& other;
    RawPeer& watcher;
};

TEST(ServerSongQueue, RequestsAndRemovalsFollowTheSetListRules) {
    const auto defaults = [](ServerSettings&) {};
    // By default a player has one song in the list at a time, so the speed case raises the limit
    // to let both picks through: 1000 becomes 250 and 10 becomes 50. When only the host picks,
    // that limit does not hold it back, and the 100-song cap is what stops it. That case asks for
    // index 3 each time, so it also relies on the same song being allowed more than once.
    const std::vector<QueueCase> cases = {
        {"a second pick of the same player is ignored", defaults, {Pick(Other, 0), Pick(Other, 1)}, {{1, 100}}, 0, 1},
        {"a player whose song the host removed may pick again", defaults,
         {Pick(Other, 0), Pick(Other, 1), Remove(Host), Pick(Other, 2)}, {{1, 100}, {1, 100}}, 1, 1},
        {"only the host picks when so set, even on an empty list",
         [](ServerSettings& s) { s.onlyHostChoosesSongs = true; }, {Pick(Other, 0), Pick(Host, 0), Pick(Host, 1)},
         {{0, 100}, {0, 100}}, 0, 2},
        {"a spectator never picks", defaults, {Pick(Watcher, 0)}, {}, 0, 0},
        {"speeds are held between the lowest and the highest", [](ServerSettings& s) { s.songsPerClient = 2; },
         {Pick(Host, 0, 1000), Pick(Host, 1, 10)}, {{0, 250}, {0, 50}}, 0, 2},
        {"an index outside the sender's list is ignored", defaults, {Pick(Host, -1), Pick(Host, 10)}, {}, 0, 0},
        {"the 101st song is refused", [](ServerSettings& s) { s.onlyHostChoosesSongs = true; },
         {Pick(Host, 3, 100, 101)}, std::vector<std::pair<int, int>>(100, {0, 100}), 0, 100},
        {"another player removes only when players may", defaults, {Pick(Host, 0), Remove(Other), Remove(Watcher)}, {{0, 100}}, 0, 1},
        {"players may remove when allowed, spectators never",
         [](ServerSettings& s) { s.clientsMayRemoveSongs = true; }, {Pick(Host, 0), Remove(Watcher), Remove(Other)},
         {{0, 100}}, 1, 0},
    };
    for (const QueueCase& test : cases) {
        SCOPED_TRACE(test.name);
        ServerSettings settings = TestSettings();
        test.configure(settings);
        SongListScreen screen(settings);
        for (const Step& step : test.steps) {
            for (int i = 0; i < step.repeat; ++i) {
                if (step.remove) {
                    screen.Peer(step.who).Send(RemoveSongMessage());
                } else {
                    SongRequestMessage request;
                    request.songIndex = step.index;
                    request.speed = step.speed;
                    screen.Peer(step.who).Send(request);
                }
            }
            screen.fixture.Settle(20);  // each step is judged on the list the earlier ones left
        }
        // A last, longer wait, so that a message relayed against the rules would still be counted.
        screen.fixture.Settle();
        std::vector<std::pair<int, int>> added;
        // Comparing whole vectors checks the number and the order of the additions as well as
        // their seats and speeds.
        for (const auto& song : screen.watcher.All<AddSongMessage>()) added.emplace_back(song.pickerSeat, song.speed);
        EXPECT_EQ(added, test.added);
        EXPECT_EQ(static_cast<int>(screen.watcher.Count<RemoveSongMessage>()), test.removals);
        EXPECT_EQ(screen.fixture.server.SongQueue().Count(), test.count);
    }
}

TEST(ServerSongQueue, TheAddedSongIsTheOneAtTheRequestedIndexOfTheSendersList) {
    SongListScreen screen(TestSettings());
    SongRequestMessage request;
    request.songIndex = 7;
    screen.other.Send(request);
    ASSERT_TRUE(screen.fixture.PumpUntil([&] { return screen.host.Count<AddSongMessage>() == 1; }));
    // The request carries just an index; the server looks it up and relays the hash, which is what
    // the other peers receive.
    EXPECT_EQ(screen.host.All<AddSongMessage>().back().hash, NumberedSongs(10)[7]);
}

TEST(ServerSongQueue, AnEmptySetListGoesNowhereButBackToTheLobby) {
    SongListScreen screen(TestSettings());
    SceneChangeMessage instrument;
    instrument.scene = NetScene::Instrument;
    screen.host.Send(instrument);
    // With no song queued even the host's request is refused, and the screen stays.
    screen.fixture.Settle();
    EXPECT_EQ(screen.fixture.server.CurrentSceneHandler()->Scene(), NetScene::SongList);

    // Another player's removal from the empty list does nothing; the host's leads back.
    screen.other.Send(RemoveSongMessage());
    screen.fixture.Settle();
    EXPECT_EQ(screen.fixture.server.CurrentSceneHandler()->Scene(), NetScene::SongList);
    screen.host.Send(RemoveSongMessage());
    ASSERT_TRUE(screen.fixture.PumpUntil([&] { return screen.fixture.server.CurrentSceneHandler()->Scene() == NetScene::Lobby; }));
    // The wait above watched the server alone; this gives the scene change time to reach the
    // spectator.
    screen.fixture.Settle();
    EXPECT_EQ(screen.watcher.All<SceneChangeMessage>().back().scene, NetScene::Lobby);
    // On an empty list the host's removal acts as a step back, so peers see a scene change and no
    // RemoveSongMessage.
    EXPECT_EQ(screen.watcher.Count<RemoveSongMessage>(), 0u);
    EXPECT_TRUE(screen.fixture.server.Accepting());
}

}  // namespace
