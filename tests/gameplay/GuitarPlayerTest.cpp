// Five-fret judging played through the gameplay scene with scripted input, one millisecond per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/BaseGuitarPlayer.h"
#include "gameplay/GuitarPlayer.h"
#include "input/InputActions.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

using engine::InputAction::StrumDown;
using zanvel::NoteType;

constexpr int Green = 0, Red = 1, Yellow = 2;

// Holds frets from a little before a time to a little after it.
void HoldFrets(std::vector<TimedInput>& script, const std::vector<int>& frets, double from, double to) {
    for (int fret : frets) {
        script.push_back({from, fret, true});
        script.push_back({to, fret, false});
    }
}

class GuitarPlayerTest : public GameplayTest {};

TEST_F(GuitarPlayerTest, HitWindowCases) {
    struct Case {
        const char* name;
        std::vector<int> noteFrets;  // one chart note per fret at the note's tick
        std::vector<int> held;
        double strumOffset;          // strum time minus note time; positive is late
        bool hit;
        int overstrums;
    };
    const std::vector<Case> cases = {
        {"early inside", {Green}, {Green}, -0.060, true, 0},
        {"late inside", {Green}, {Green}, 0.060, true, 0},
        {"just inside late", {Green}, {Green}, 0.068, true, 0},
        {"just outside late", {Green}, {Green}, 0.073, false, 1},
        {"early outside, the strum waits for the note", {Green}, {Green}, -0.100, true, 0},
        {"early out of reach", {Green}, {Green}, -0.140, false, 1},
        {"anchored lower fret", {Red}, {Green, Red}, 0.0, true, 0},
        {"higher fret held", {Red}, {Red, Yellow}, 0.0, false, 1},
        {"chord", {Green, Red}, {Green, Red}, 0.0, true, 0},
        {"strummed chord with an extra lower fret", {Red, Yellow}, {Green, Red, Yellow}, 0.0, false, 1},
    };
    std::vector<std::string> lines;
    std::vector<TimedInput> script;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int tick = 768 * static_cast<int>(i + 1);
        const double time = tick / 384.0;
        for (int fret : cases[i].noteFrets) lines.push_back(std::to_string(tick) + " = N " + std::to_string(fret) + " 0");
        HoldFrets(script, cases[i].held, time - 0.3, time + 0.3);
        auto strum = Tap(time + cases[i].strumOffset, StrumDown);
        script.insert(script.end(), strum.begin(), strum.end());
    }
    StartSong(GuitarChart(lines), 2.0 * static_cast<double>(cases.size() + 2), {SeatSpec{}});
    for (size_t i = 0; i < cases.size(); ++i) {
        const int before = Player().overstrums;
        Play(script, (768.0 * static_cast<double>(i + 1)) / 384.0 + 0.5);
        EXPECT_EQ(NoteAt(static_cast<int>(i)).hit, cases[i].hit) << cases[i].name;
        EXPECT_EQ(NoteAt(static_cast<int>(i)).missed, !cases[i].hit) << cases[i].name;
        EXPECT_EQ(Player().overstrums - before, cases[i].overstrums) << cases[i].name;
    }
}

TEST_F(GuitarPlayerTest, HopoNeedsACombo_TapsDoNot) {
    // A green strum note, a forced red HOPO, the same again, then a yellow tap.
    StartSong(GuitarChart({"768 = N 0 0", "864 = N 1 0", "864 = N 5 0", "1536 = N 0 0", "1632 = N 1 0", "1632 = N 5 0",
                           "2304 = N 2 0", "2304 = N 6 0"}),
              8.0, {SeatSpec{}});
    ASSERT_EQ(NoteAt(1).type, NoteType::Hopo);
    ASSERT_EQ(NoteAt(3).type, NoteType::Hopo);
    ASSERT_EQ(NoteAt(4).type, NoteType::Tap);
    std::vector<TimedInput> script;
    HoldFrets(script, {Green}, 1.8, 2.2);      // strum the green note, then hammer on red without a strum
    auto strum = Tap(2.0, StrumDown);
    script.insert(script.end(), strum.begin(), strum.end());
    HoldFrets(script, {Red}, 2.24, 2.6);
    HoldFrets(script, {Red}, 4.24, 4.6);       // the green note at 4 s is left: the HOPO after it has no combo
    HoldFrets(script, {Yellow}, 5.99, 6.3);    // a tap needs no combo and no strum
    PlayToEnd(script);
    EXPECT_TRUE(NoteAt(0).hit);
    EXPECT_TRUE(NoteAt(1).hit);
    EXPECT_TRUE(NoteAt(2).missed);
    EXPECT_TRUE(NoteAt(3).missed);
    EXPECT_TRUE(NoteAt(4).hit);
    EXPECT_EQ(Player().overstrums, 0);
}

TEST_F(GuitarPlayerTest, SustainsHeldScoreTheirTicks_DroppedOnesStopAndMuteTheStem) {
    // Two-beat sustains (384 ticks): green at 2 s held to its end, red at 6 s let go after 0.3 s.
    StartSong(GuitarChart({"768 = N 0 384", "2304 = N 1 384"}), 9.0, {SeatSpec{}});
    std::vector<TimedInput> script;
    HoldFrets(script, {Green}, 1.8, 3.3);
    HoldFrets(script, {Red}, 5.8, 6.3);
    for (double time : {2.0, 6.0}) {
        auto strum = Tap(time, StrumDown);
        script.insert(script.end(), strum.begin(), strum.end());
    }
    Play(script, 3.5);
    // One point per max(192, 25) / 25 = 7 ticks, the last piece rounded up: ceil(384 / 7).
    EXPECT_EQ(Player().sustainScore, 55);
    EXPECT_EQ(NoteAt(0).tickLength, 0);
    EXPECT_FALSE(Player().stemMuted);
    Play(script, 6.6);
    EXPECT_GT(Player().sustainScore, 55);
    EXPECT_LT(Player().sustainScore, 55 + 30);
    EXPECT_FALSE(NoteAt(1).sustaining);
    EXPECT_GT(NoteAt(1).tickLength, 48);
    EXPECT_TRUE(Player().stemMuted);
    EXPECT_EQ(Player().combo, 2);  // without Dropless Sustains a drop keeps the combo
}

TEST_F(GuitarPlayerTest, TheHeldSustainsGoToTheNoteRendererWhileTheGameRuns) {
    StartSong(GuitarChart({"768 = N 0 384", "768 = N 1 384"}), 6.0, {SeatSpec{.bot = true}});
    Play({}, 1.9);
    EXPECT_TRUE(Player().heldSustains.empty());
    Play({}, 2.5);
    ASSERT_EQ(Player().heldSustains.size(), 1u) << "the chord is one note";
    EXPECT_EQ(Player().heldSustains[0], &NoteAt(0));
    manager_->TogglePause(nullptr);
    driver_->Step(5);
    EXPECT_EQ(Player().heldSustains.size(), 1u) << "a pause keeps the tails where they were";
    manager_->TogglePause(nullptr);
    Play({}, 3.5);
    EXPECT_TRUE(Player().heldSustains.empty()) << "the sustain ended at 3 s";
}

TEST_F(GuitarPlayerTest, StrumWithNoNoteOverstrumsAfterTheLeniency) {
    StartSong(GuitarChart({"768 = N 0 0", "3072 = N 0 0"}), 10.0, {SeatSpec{}});
    std::vector<TimedInput> script;
    HoldFrets(script, {Green}, 1.8, 2.2);
    auto hit = Tap(2.0, StrumDown);
    auto stray = Tap(4.0, StrumDown);
    script.insert(script.end(), hit.begin(), hit.end());
    script.insert(script.end(), stray.begin(), stray.end());
    Play(script, 4.045);
    EXPECT_EQ(Player().overstrums, 0);
    Play(script, 4.06);
    EXPECT_EQ(Player().overstrums, 1);
    EXPECT_EQ(Player().combo, 0);
}

TEST_F(GuitarPlayerTest, ASecondStrumInTheSameDirectionWithinThePreventionCountsOnce) {
    zanvel::GameSettings::doubleStrumPrevention->SetCurrentValue(20);
    StartSong(GuitarChart({"768 = N 0 0", "3072 = N 0 0"}), 10.0, {SeatSpec{}});
    std::vector<TimedInput> script;
    HoldFrets(script, {Green}, 1.8, 2.3);
    for (auto strum : {Tap(2.0, StrumDown), Tap(2.01, StrumDown), Tap(2.5, StrumDown), Tap(2.51, engine::InputAction::StrumUp)}) {
        script.insert(script.end(), strum.begin(), strum.end());
    }
    Play(script, 2.3);
    EXPECT_TRUE(NoteAt(0).hit);
    EXPECT_EQ(Player().overstrums, 0);  // the repeat 10 ms later is taken for the same strum
    Play(script, 2.7);
    EXPECT_EQ(Player().overstrums, 2);  // opposite directions are two strums, each finding no note
    zanvel::GameSettings::doubleStrumPrevention->Reset();
}

// Every two-fret chord held for a beat with a note a third of a beat after it (each fret and open,
// under the sustain), a note after the sustain ends, and a run of opens, taps and forced notes
// under sustains; the same lines on every difficulty.
std::string OverlappingSustainsChart() {
    std::vector<std::string> lines;
    auto note = [&](int tick, int lane, int length) {
        lines.push_back(std::to_string(tick) + " = N " + std::to_string(lane) + " " + std::to_string(length));
    };
    int tick = 768;
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            for (int follower : {0, 1, 2, 3, 4, 7}) {
                note(tick, a, 192);
                note(tick, b, 192);
                note(tick + 64, follower, 0);
                note(tick + 256, (a + 2) % 5, 0);
                tick += 384;
            }
        }
    }
    // Opens, a tap and forced notes under sustains, and a single sustain with its own fret again under it.
    note(tick, 1, 96), note(tick, 2, 96), note(tick + 64, 7, 0);
    note(tick + 128, 0, 0), note(tick + 128, 6, 0);
    note(tick + 192, 4, 192), note(tick + 192, 5, 0), note(tick + 256, 0, 0), note(tick + 320, 1, 0), note(tick + 320, 5, 0);
    note(tick + 448, 7, 192), note(tick + 512, 2, 0), note(tick + 576, 3, 0), note(tick + 576, 6, 0);
    note(tick + 768, 0, 192), note(tick + 832, 0, 0), note(tick + 896, 1, 0), note(tick + 896, 3, 0);
    std::string chart = GuitarChart(lines);
    for (const char* track : {"HardSingle", "MediumSingle", "EasySingle"}) {
        const std::string expert = GuitarChart(lines);
        chart += expert.substr(expert.find("[ExpertSingle]")).replace(1, 12, track);
    }
    return chart;
}

TEST_F(GuitarPlayerTest, BotsHitEveryNoteThatComesWhileASustainIsHeld) {
    std::vector<SeatSpec> seats;
    for (auto difficulty : {StrikeCore::Difficulty::Easy, StrikeCore::Difficulty::Medium, StrikeCore::Difficulty::Hard,
                            StrikeCore::Difficulty::Expert}) {
        seats.push_back({.difficulty = difficulty, .bot = true});
    }
    StartSong(OverlappingSustainsChart(), 70.0, seats, 1.0 / 120.0);
    PlayToEnd();
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_GT(Player(seat).Notes().size(), 150u) << seat;
        for (const auto& note : Player(seat).Notes()) {
            EXPECT_TRUE(note->hit) << "seat " << seat << ": the note at tick " << note->tick << " mask " << note->mask
                                   << " type " << static_cast<int>(note->type);
        }
        EXPECT_EQ(Player(seat).overstrums, 0) << seat;
    }
}

TEST(GuitarMasks, AnchoringTable) {
    struct Case {
        uint16_t note;
        bool chord;
        NoteType type;
        uint16_t held;
        bool plays;
    };
    const Case cases[] = {
        {2, false, NoteType::Strum, 1 | 2, true},       // green anchors a red note
        {2, false, NoteType::Strum, 2 | 4, false},      // yellow above it does not
        {6, true, NoteType::Strum, 1 | 6, false},       // a strummed chord needs the exact frets
        {6, true, NoteType::Hopo, 1 | 6, true},         // a HOPO chord allows a lower fret
        {64, false, NoteType::Strum, 64, true},         // open
        {1, false, NoteType::Strum, 64, false},         // open held on a green note
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zanvel::GuitarPlayer::MaskPlaysNote(c.note, c.chord, c.type, c.held, false), c.plays)
            << c.note << " held " << c.held;
    }
    // Drunk Mode: extra frets above a single note are allowed while none lies below it.
    EXPECT_TRUE(zanvel::GuitarPlayer::MaskPlaysNote(2, false, NoteType::Strum, 2 | 8 | 16, true));
    EXPECT_FALSE(zanvel::GuitarPlayer::MaskPlaysNote(2, false, NoteType::Strum, 1 | 2 | 8, true));
}

}  // namespace
}  // namespace gameplaytest
