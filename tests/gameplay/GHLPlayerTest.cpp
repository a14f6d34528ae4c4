// Six-fret lane rules and the lefty row swap.
#include <gtest/gtest.h>

#include "gameplay/GHLPlayer.h"
#include "input/InputActions.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace {

using zanvel::GHLPlayer;

TEST(GHLPlayer, LaneRules) {
    struct Case {
        uint16_t note;
        uint16_t held;
        bool plays;
    };
    const Case cases[] = {
        {2, 2 | 1, true},    // the first lane's black fret held under a second-lane black note
        {2, 2 | 8, true},    // the first lane of the other row is allowed as well
        {2, 2 | 16, false},  // the other fret of the same lane is not
        {4, 4 | 32, false},
        {4, 4 | 2, true},
        {16, 16 | 8, true},
        {16, 16 | 2, false},
        {1, 1 | 8, false},   // nothing anchors a first-lane note
        {3, 3 | 4, false},   // chords need the exact frets (passed as a two-bit chord below)
    };
    for (const auto& c : cases) {
        const bool chord = (c.note & (c.note - 1)) != 0;
        EXPECT_EQ(GHLPlayer::MaskPlaysNote(c.note, chord, c.held, false), c.plays) << c.note << " held " << c.held;
    }
    EXPECT_TRUE(GHLPlayer::MaskPlaysNote(2, false, 2 | 16, true));  // Drunk Mode takes any extra fret
}

class GHLPlayerTest : public gameplaytest::GameplayTest {};

TEST_F(GHLPlayerTest, TheSixthFretAndTheRowsAreReadFromTheController) {
    // A white third-lane note (the sixth fret) and a black-and-white chord.
    StartSong(gameplaytest::GuitarChart({"768 = N 2 0", "1536 = N 3 0", "1536 = N 1 0"}, {}, "ExpertGHLGuitar"), 6.0,
              {gameplaytest::SeatSpec{.instrument = StrikeCore::Instrument::GHLGuitar,
                                      .controller = StrikeCore::ControllerType::GHLGuitar}});
    std::vector<gameplaytest::TimedInput> script;
    for (int index = 0; index < 2; ++index) {
        const double time = NoteAt(index).time;
        for (int bit = 0; bit < 6; ++bit) {
            if (!(NoteAt(index).mask & (1 << bit))) continue;
            const int action = bit < 5 ? bit : engine::InputAction::SixthFret;
            script.push_back({time - 0.2, action, true});
            script.push_back({time + 0.2, action, false});
        }
        auto strum = gameplaytest::Tap(time, engine::InputAction::StrumDown);
        script.insert(script.end(), strum.begin(), strum.end());
    }
    EXPECT_EQ(NoteAt(0).mask, 32);
    PlayToEnd(script);
    EXPECT_TRUE(NoteAt(0).hit);
    EXPECT_TRUE(NoteAt(1).hit);
    EXPECT_EQ(Player().overstrums, 0);
}

}  // namespace

TEST_F(GHLPlayerTest, LeftyFlipSwapsTheRowsOfTheNotesAndKeepsOpenAlone) {
    // White first-lane and third-lane notes, which turn black, and an open note.
    StartSong(gameplaytest::GuitarChart({"768 = N 0 0", "960 = N 2 0", "1152 = N 7 0"}, {}, "ExpertGHLGuitar"), 6.0,
              {gameplaytest::SeatSpec{.instrument = StrikeCore::Instrument::GHLGuitar,
                                      .controller = StrikeCore::ControllerType::GHLGuitar,
                                      .leftyFlip = true}});
    EXPECT_EQ(NoteAt(0).mask, 1);
    EXPECT_EQ(NoteAt(1).mask, 4);
    EXPECT_EQ(NoteAt(2).mask, 64);
}
