// The end-of-song record: stars, winners, full combos and the section names.
#include <gtest/gtest.h>

#include "gameplay/GameplaySession.h"
#include "gameplay/SongResults.h"
#include "input/Input.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

using zanvel::SongResults;

// The first star needs a tenth of the base score and the seventh 4.4 times it, so 99 and 4399 of
// 1000 each sit one point short of a step. With a base of 0 even a score of 0 earns all seven
// stars.
TEST(SongResults, StarsFor) {
    struct Case {
        int score, base, stars;
    };
    const Case cases[] = {
        {0, 1000, 0}, {99, 1000, 0}, {100, 1000, 1}, {499, 1000, 1}, {1000, 1000, 3},
        {4399, 1000, 6}, {4400, 1000, 7}, {0, 0, 7}, {1, 3, 1},  // ceil(0.1 * 3) = 1
    };
    for (const auto& c : cases) EXPECT_EQ(SongResults::StarsFor(c.score, c.base), c.stars) << c.score << "/" << c.base;
}

class SongResultsSeats : public ::testing::Test {
protected:
    // A seat counts as joined with a remote player in it, which needs no input device.
    void Seat(int index) {
        // The slot's profile alone makes the seat count as taken; the seat's entry in the static
        // player stats is untouched, so each test fills that in itself.
        auto profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        profile->isRemotePlayer = true;
        session_.playerSlots[static_cast<size_t>(index)]->profile = profile;
    }
    ScopedProfileServices services_;
    zanvel::GameplaySession session_;
};

// The totals tie only with the solo score: 900 + 100 against 1000. Stars leave it out, so seat 0
// gets two stars for 900 of 1000, where 1000 would give three, and the group is rated on 900 +
// 1000 = 1900 of 2000 although its score is 2000.
TEST_F(SongResultsSeats, EqualTotalsAreBothWinners) {
    Seat(0);
    Seat(1);
    auto& stats = SongResults::playerStats();
    stats[0] = {};
    stats[1] = {};
    stats[0].score = 900;
    stats[0].soloScore = 100;
    stats[1].score = 1000;
    stats[0].chartBaseScore = stats[1].chartBaseScore = 1000;
    SongResults::DecideWinner(session_, "Song");
    EXPECT_TRUE(stats[0].versusWinner);
    EXPECT_TRUE(stats[1].versusWinner);
    EXPECT_EQ(SongResults::groupScore, 2000);
    EXPECT_EQ(SongResults::groupStars, SongResults::StarsFor(1900, 2000));
    EXPECT_EQ(stats[0].stars, 2);
}

TEST_F(SongResultsSeats, AnEmptySeatsOldFullComboDoesNotCount) {
    Seat(0);
    auto& stats = SongResults::playerStats();
    stats[0] = {};
    stats[0].combo = 10;
    stats[0].totalNotes = 12;
    stats[1] = {};
    stats[1].combo = stats[1].totalNotes = 50;  // left from an earlier two-player song
    // One seat is taken and one entry, the stale one, is a full combo, so merely comparing those
    // two counts would wrongly pass here. Seat 0 has only 10 of its 12 notes.
    EXPECT_FALSE(SongResults::AllPlayersFullCombo(session_));
    stats[0].combo = 12;
    EXPECT_TRUE(SongResults::AllPlayersFullCombo(session_));
}

TEST_F(SongResultsSeats, LocalSumsLeaveOutEmptySeatsAndRemotePlayers) {
    auto& stats = SongResults::playerStats();
    for (auto& entry : stats) {
        entry = {};
        entry.notesHit = 10;  // seats 2 and 3 keep an earlier song's entries
    }
    session_.playerSlots[0]->profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
    // A local player needs an input player as well as a profile. Only seat 0 has both, so its 10
    // is the whole sum; any other entry let in would make it at least 20.
    session_.playerSlots[0]->inputPlayer = &engine::Input::GetSystemPlayer();
    Seat(1);
    stats[1].isRemotePlayer = true;
    EXPECT_EQ(SongResults::SumLocalPlayers(session_, [](const StrikeCore::PlayerStats& s) { return s.notesHit; }), 10);
}

// The received base score of 1 must not replace the 4321 worked out here, since stars are measured
// against it. The remote mark is set by the call itself; the test never sets it on the received
// stats.
TEST_F(SongResultsSeats, RemoteStatsKeepTheLocalBaseScore) {
    auto& stats = SongResults::playerStats();
    stats[2] = {};
    stats[2].chartBaseScore = 4321;
    StrikeCore::PlayerStats received;
    received.score = 77;
    received.chartBaseScore = 1;
    SongResults::ApplyRemoteStats(2, received);
    EXPECT_EQ(stats[2].score, 77);
    EXPECT_EQ(stats[2].chartBaseScore, 4321);
    EXPECT_TRUE(stats[2].isRemotePlayer);
}

}  // namespace
}  // namespace gameplaytest
