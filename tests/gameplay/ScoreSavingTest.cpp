// Whether the results screen saves a score and which record it saves: one player's own part, the band
// record of several players, and no record for a spectator, a failed song or any block reason.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/ScoreSaving.h"
#include "gameplay/SongResults.h"
#include "input/Input.h"

namespace {

using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;
using zanvel::OverlayIconKind;
using zanvel::ScoreSaving;
using Notice = zanvel::ScoreSavingDecision::Notice;

// Tests fill this by position, so the order of the fields matters. The last two have defaults and
// can be left out for a human player without modifiers.
struct Seat {
    int index;
    Instrument instrument;
    Difficulty difficulty;
    int notesHit, totalNotes;
    bool bot = false;
    Modifier modifiers = Modifier::None;
};

class ScoreSavingTest : public ::testing::Test {
protected:
    // Puts a player in a slot as if a song had just been played. The method hides the struct of
    // the same name inside this class, which is why the struct is written ::Seat here and in the
    // tests.
    void Seat(const ::Seat& seat) {
        auto& slot = *session.playerSlots[static_cast<size_t>(seat.index)];
        slot.inputPlayer = &engine::Input::GetPlayer(seat.index);
        slot.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        slot.profile->SetInstrumentAndDifficulty(seat.instrument, seat.difficulty);
        slot.profile->noteModifier = seat.modifiers;
        slot.profile->isBot.SetCurrentValue(seat.bot ? 1 : 0);
        auto& stats = zanvel::SongResults::playerStats()[static_cast<size_t>(seat.index)];
        stats = {};
        // Combo is set equal to the notes hit, so a seat counts as a full combo just when it hit
        // every note: 50 of 50 does, 90 of 100 does not.
        stats.notesHit = stats.combo = seat.notesHit;
        stats.totalNotes = seat.totalNotes;
    }
    // The results are static and outlive each test, so stats from an earlier one would remain in
    // the slots. The score and stars set here are the values the records are expected to carry.
    void SetUp() override {
        zanvel::SongResults::playerStats() = {};
        zanvel::SongResults::groupScore = 54321;
        zanvel::SongResults::groupStars = 4;
    }
    zanvel::GameplaySession session;
};

TEST_F(ScoreSavingTest, OnePlayerSavesTheirOwnPartAtTheSongSpeed) {
    // Slot 2 with the slots before it empty: the player has to be found by who is seated, not
    // taken from slot 0.
    Seat({2, Instrument::Bass, Difficulty::Hard, 90, 100, false, Modifier::AllStrums});
    const auto decision = ScoreSaving::Decide(session, false, 150);
    ASSERT_TRUE(decision.record);
    EXPECT_EQ(decision.record->instrument, Instrument::Bass);
    EXPECT_EQ(decision.record->difficulty, Difficulty::Hard);
    EXPECT_EQ(decision.record->modifiers, Modifier::AllStrums);
    EXPECT_EQ(decision.record->accuracy, 90);
    EXPECT_FALSE(decision.record->fullCombo);
    EXPECT_EQ(decision.record->stars, 4);
    EXPECT_EQ(decision.record->score, 54321);
    EXPECT_EQ(decision.record->songSpeed, 150);
}

// Accuracy is taken over the whole band: 50 + 40 hits of 90 notes give 100, and 25 + 75 hits of
// 200 give 50. The drummer's AllOpens is not carried into the band record.
TEST_F(ScoreSavingTest, SeveralPlayersSaveOneBandRecordAtTheLowestDifficulty) {
    struct Case {
        std::vector<::Seat> seats;
        Difficulty difficulty;
        int accuracy;
        bool fullCombo;
    };
    const std::vector<Case> cases{
        {{{0, Instrument::Guitar, Difficulty::Hard, 50, 50}, {1, Instrument::Drums, Difficulty::Expert, 40, 40, false, Modifier::AllOpens}},
         Difficulty::Hard, 100, true},
        {{{1, Instrument::Guitar, Difficulty::Expert, 25, 100}, {3, Instrument::Bass, Difficulty::Easy, 75, 100}},
         Difficulty::Easy, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        // Empties the seats of the case before, but not the static stats. Slot 0 still holds 50 of
        // 50 in the second case; counting it would give 150 of 250, or 60 instead of 50, so only
        // seated players may count.
        session = {};
        for (const ::Seat& seat : c.seats) Seat(seat);
        const auto decision = ScoreSaving::Decide(session, false, 100);
        ASSERT_TRUE(decision.record);
        EXPECT_EQ(decision.record->instrument, Instrument::Band);
        EXPECT_EQ(decision.record->difficulty, c.difficulty);
        EXPECT_EQ(decision.record->accuracy, c.accuracy);
        EXPECT_EQ(decision.record->fullCombo, c.fullCombo);
        EXPECT_EQ(decision.record->modifiers, Modifier{});
        EXPECT_EQ(decision.record->score, 54321);
    }
}

TEST_F(ScoreSavingTest, EveryReasonSavesNothingAndSaysWhy) {
    // A flawless run that would be saved, so each refusal below comes from the case itself.
    Seat({0, Instrument::Guitar, Difficulty::Expert, 10, 10});
    struct Case {
        OverlayIconKind reason;
        bool failed;
        bool spectator;
        Notice notice;
        const char* key;
    };
    for (const Case& c : {Case{OverlayIconKind::Modifier, false, false, Notice::Show, "ScoreDisabledModifier"},
                          Case{OverlayIconKind::Bot, false, false, Notice::Show, "botnosave"},
                          Case{OverlayIconKind::Pause, false, false, Notice::Show, "ScoreDisabledPause"},
                          Case{OverlayIconKind::None, false, true, Notice::Show, "spectatornosave"},
                          // A failed song saves nothing and leaves the notice as it stands.
                          Case{OverlayIconKind::None, true, false, Notice::Keep, ""}}) {
        SCOPED_TRACE(c.key);
        // The session is shared by all the cases, so both fields are set on every pass; a reason
        // left from the one before would hide the spectator and failed cases.
        session.scoreNotSavedReason = c.reason;
        session.songFailed = c.failed;
        const auto decision = ScoreSaving::Decide(session, c.spectator, 100);
        EXPECT_FALSE(decision.record);
        EXPECT_EQ(decision.notice, c.notice);
        EXPECT_EQ(decision.noticeKey, c.key);
    }
}

TEST_F(ScoreSavingTest, ABotSeatBlocksTheSaveAndTheNoticeFollowsTheStoredBest) {
    Seat({0, Instrument::Guitar, Difficulty::Expert, 10, 10});
    EXPECT_EQ(ScoreSaving::BlockReason(session), OverlayIconKind::None);
    session.scoreNotSavedReason = OverlayIconKind::Modifier;
    EXPECT_EQ(ScoreSaving::BlockReason(session), OverlayIconKind::Modifier);
    // The Modifier reason is still set, so this shows that a bot in any seat takes precedence over
    // the stored reason.
    Seat({1, Instrument::Bass, Difficulty::Expert, 10, 10, true});
    EXPECT_EQ(ScoreSaving::BlockReason(session), OverlayIconKind::Bot);

    zanvel::ScoreSavingDecision decision;
    ScoreSaving::Saved(decision, true);
    EXPECT_EQ(decision.notice, Notice::Show);
    EXPECT_EQ(decision.noticeKey, "beatscore");
    // Reuses the decision that now says Show, so Hide has to replace the earlier notice.
    ScoreSaving::Saved(decision, false);
    EXPECT_EQ(decision.notice, Notice::Hide);
}

}  // namespace
