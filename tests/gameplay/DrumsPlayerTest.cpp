// Drum judging played through the gameplay scene with scripted pads, one millisecond per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/DrumsPlayer.h"
#include "input/InputActions.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "tests/support/TestEnvironment.h"

namespace gameplaytest {
namespace {

namespace A = engine::InputAction;
using StrikeCore::ControllerType;
using StrikeCore::Instrument;
using zanvel::DrumsPlayer;

// The default is pro drums, where pads and cymbals are judged apart. Tests for four-lane play pass
// Instrument::Drums.
SeatSpec DrumSeat(Instrument instrument = Instrument::ProDrums) {
    SeatSpec seat;
    seat.instrument = instrument;
    seat.controller = ControllerType::Drums;
    return seat;
}

std::string DrumChart(const std::vector<std::string>& lines) { return GuitarChart(lines, {}, "ExpertDrums"); }

// A strike: an axis move to the velocity's value on a MIDI kit, a plain press otherwise.
std::vector<TimedInput> Strike(double time, int action, int velocity = -1) {
    // Velocities 0 to 127 map onto the upper half of the axis: 0 gives 0.5, 127 gives 1.0 and 99
    // gives about 0.89. A negative velocity leaves the axis at 0, which marks a plain press.
    const float axis = velocity < 0 ? 0.0f : 0.5f + static_cast<float>(velocity) / 254.0f;
    // The pad is let go 20 ms later, so a later strike on the same pad is a new press.
    return {{time, action, true, 0, axis}, {time + 0.02, action, false}};
}

// Strikes are appended as they come and not sorted: two at 2.0 s leave the times 2.0, 2.02, 2.0,
// 2.02 in the script.
void Add(std::vector<TimedInput>& script, const std::vector<TimedInput>& more) { script.insert(script.end(), more.begin(), more.end()); }

class DrumsPlayerTest : public GameplayTest {
protected:
    // The cast to a reference throws if the seat's player is not a drums player, so a wrongly
    // set-up seat cannot go unnoticed.
    DrumsPlayer& Drums() { return dynamic_cast<DrumsPlayer&>(Player()); }
};

TEST_F(DrumsPlayerTest, PadsCymbalsAndKickAgainstTheirWindows) {
    struct Case {
        const char* name;
        std::vector<std::string> notes;  // chart note numbers at the case's tick
        std::vector<std::pair<int, double>> strikes;  // action and offset from the note
        std::vector<bool> hit;            // per chart note, in the built order
        int overhits;
    };
    // A strike 75 ms off still hits and one 100 ms off does not. A strike that finds no note to
    // hit costs twice: the note is not hit and an overhit is counted. Note 2 together with 66 is a
    // yellow cymbal, which the yellow pad does not hit on pro drums.
    const std::vector<Case> cases = {
        {"red on time", {"1"}, {{A::Red, 0.0}}, {true}, 0},
        {"red early inside", {"1"}, {{A::Red, -0.075}}, {true}, 0},
        {"red late inside", {"1"}, {{A::Red, 0.075}}, {true}, 0},
        {"red late outside", {"1"}, {{A::Red, 0.100}}, {false}, 1},
        {"wrong pad", {"1"}, {{A::Blue, 0.0}}, {false}, 1},
        {"kick", {"0"}, {{A::Kick, 0.0}}, {true}, 0},
        {"second kick pedal", {"0"}, {{A::SecondKick, 0.0}}, {true}, 0},
        {"yellow cymbal", {"2", "66"}, {{A::YellowCymbal, 0.0}}, {true}, 0},
        {"yellow pad on a cymbal", {"2", "66"}, {{A::Yellow, 0.0}}, {false}, 1},
        {"red and yellow cymbal chord", {"1", "2", "66"}, {{A::Red, 0.0}, {A::YellowCymbal, 0.01}}, {true, true}, 0},
    };
    std::vector<std::string> lines{"384 = N 0 0"};  // a first kick starts the song
    // Strays before the first note are free, so a note has to be hit first or the overhits of the
    // early cases would not count. Tick 384 is 1.0 s.
    std::vector<TimedInput> script = Strike(1.0, A::Kick);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Cases are 768 ticks or 2 s apart: the first is at 2.0 s, the fourth at 8.0 s with its
        // strike at 8.1 s. No strike comes near another case's note.
        const int tick = 768 * static_cast<int>(i + 1);
        for (const auto& n : cases[i].notes) lines.push_back(std::to_string(tick) + " = N " + n + " 0");
        for (auto [action, offset] : cases[i].strikes) Add(script, Strike(tick / 384.0 + offset, action));
    }
    StartSong(DrumChart(lines), 2.0 * static_cast<double>(cases.size() + 2), {DrumSeat()});
    // Stopping at 1.5 s lies between the opening kick at 1.0 s and the first case at 2.0 s.
    Play(script, 1.5);
    ASSERT_TRUE(NoteAt(0).hit);
    // Note 0 is the opening kick. The index then runs on through all cases, since the chord case
    // has two notes and a case's number is not its note's number.
    int index = 1;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The counter runs for the whole song, so a case is judged by the difference.
        const int before = Player().overstrums;
        // The same script is passed with a later end time. Half a second after the note its window
        // is long past, so a miss is settled when it is read.
        Play(script, 768.0 * static_cast<double>(i + 1) / 384.0 + 0.5);
        for (bool hit : cases[i].hit) EXPECT_EQ(NoteAt(index++).hit, hit) << cases[i].name;
        EXPECT_EQ(Player().overstrums - before, cases[i].overhits) << cases[i].name;
    }
}

TEST_F(DrumsPlayerTest, FourLaneChartsPlayCymbalsOnTheirPads) {
    // The yellow note has no cymbal mark and the seat plays four-lane drums, so the cymbal struck
    // below has to count as the yellow pad.
    StartSong(DrumChart({"768 = N 1 0", "768 = N 2 0"}), 4.0, {DrumSeat(Instrument::Drums)});
    std::vector<TimedInput> script = Strike(2.0, A::Red);
    Add(script, Strike(2.0, A::YellowCymbal));
    PlayToEnd(script);
    EXPECT_TRUE(NoteAt(0).hit);
    EXPECT_TRUE(NoteAt(1).hit);
    EXPECT_EQ(Player().noteScore, 100) << "two pads at 50, no cymbal points";
}

TEST_F(DrumsPlayerTest, GhostsAndAccentsScoreDoubleWhenPlayedRight) {
    struct Case {
        const char* name;
        const char* dynamic;  // "40" ghost red, "34" accent red
        int velocity;
        bool deadly;
        bool hit;
        int points;
    };
    // The limit is velocity 100: a ghost needs less and an accent at least that much. Played right
    // the note gives 100 points, played wrong 50, and with the deadly modifier a wrong one is a
    // miss worth 0.
    const std::vector<Case> cases = {
        {"ghost below the threshold", "40", 99, false, true, 100},
        {"ghost at the threshold", "40", 100, false, true, 50},
        {"ghost at the threshold, deadly", "40", 100, true, false, 0},
        {"ghost right, deadly", "40", 99, true, true, 100},
        {"accent at the threshold", "34", 100, false, true, 100},
        {"accent too soft, deadly", "34", 60, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatSpec seat = DrumSeat();
        // With a MIDI device set, the strength of a strike is read from the axis, which these
        // cases depend on.
        seat.midiDeviceId = 0;
        // For a drum seat this modifier is what makes wrongly played ghosts and accents count as
        // misses.
        if (c.deadly) seat.modifiers = StrikeCore::Modifier::AllOpens;
        // Each case needs a new scene, so the fixture is taken down and set up again inside the
        // test. The framework's own calls still enclose the whole loop.
        TearDown();
        SetUp();
        StartSong(DrumChart({"768 = N 1 0", "768 = N " + std::string(c.dynamic) + " 0"}), 4.0, {seat});
        PlayToEnd(Strike(2.0, A::Red, c.velocity));
        EXPECT_EQ(NoteAt(0).hit, c.hit);
        EXPECT_EQ(Player().noteScore, c.points);
    }
}

TEST_F(DrumsPlayerTest, RollsCreditTwoUnstruckNotes_TheThirdIsMissed) {
    // A red roll of sixteenths from 2 s; only its first note is struck.
    std::vector<std::string> lines{"768 = S 65 240"};
    // The notes stand at ticks 768 to 1008, 0.125 s apart, and the lane covers them all.
    for (int i = 0; i < 6; ++i) lines.push_back(std::to_string(768 + 48 * i) + " = N 1 0");
    StartSong(DrumChart(lines), 5.0, {DrumSeat()});
    PlayToEnd(Strike(2.0, A::Red));
    EXPECT_TRUE(NoteAt(0).hit);
    EXPECT_TRUE(NoteAt(1).hit);
    EXPECT_TRUE(NoteAt(2).hit);
    // Notes 1 and 2 are credited without a strike. The credit is then used up, so note 3 is missed
    // although the lane goes on.
    EXPECT_TRUE(NoteAt(3).missed);
    EXPECT_EQ(Player().overstrums, 0);
}

TEST_F(DrumsPlayerTest, ExtraStrikesOnLanePadsAreNoOverhits) {
    std::vector<std::string> lines{"768 = S 65 192"};
    for (int i = 0; i < 3; ++i) lines.push_back(std::to_string(768 + 96 * i) + " = N 1 0");
    StartSong(DrumChart(lines), 5.0, {DrumSeat()});
    std::vector<TimedInput> script;
    // The notes are at 2.0, 2.25 and 2.5 s. The strikes at 2.12 and 2.37 s fall 120 to 130 ms from
    // their neighbours, so outside a lane they would be overhits.
    for (double t : {2.0, 2.12, 2.25, 2.37, 2.5}) Add(script, Strike(t, A::Red));
    PlayToEnd(script);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(NoteAt(i).hit) << i;
    EXPECT_EQ(Player().overstrums, 0);
    // The combo counts the three notes and not the five strikes.
    EXPECT_EQ(Player().combo, 3);
}

TEST_F(DrumsPlayerTest, TrillsNeedBothPadsWithinACycle) {
    std::vector<std::string> lines{"768 = S 66 768"};
    // Even notes are red and odd ones yellow, 0.125 s apart, so the loop below strikes every red
    // note on time.
    for (int i = 0; i < 16; ++i) lines.push_back(std::to_string(768 + 48 * i) + " = N " + (i % 2 ? "2" : "1") + " 0");
    StartSong(DrumChart(lines), 7.0, {DrumSeat()});
    std::vector<TimedInput> script;
    for (int i = 0; i < 16; i += 2) Add(script, Strike(2.0 + 0.125 * i, A::Red));  // only red
    PlayToEnd(script);
    EXPECT_TRUE(Player().fullComboLost) << "the yellow half of the trill was never struck";
}

TEST_F(DrumsPlayerTest, StraysWithNoNoteAreOverhits_BeforeTheFirstNoteTheyAreFreeSounds) {
    StartSong(DrumChart({"768 = N 1 0", "1536 = N 1 0"}), 6.0, {DrumSeat()});
    // Blue at 1.0 s comes before the first note and only makes a sound. Green at 3.0 s comes after
    // it and is the one overhit. The combo goes 1, 0, 1.
    std::vector<TimedInput> script = Strike(1.0, A::Blue);
    Add(script, Strike(2.0, A::Red));
    Add(script, Strike(3.0, A::Green));
    Add(script, Strike(4.0, A::Red));
    PlayToEnd(script);
    EXPECT_EQ(Player().overstrums, 1);
    EXPECT_TRUE(NoteAt(0).hit);
    EXPECT_TRUE(NoteAt(1).hit);
    EXPECT_EQ(Player().combo, 1) << "the overhit broke the combo";
    EXPECT_NE(std::find(effects_.begin(), effects_.end(), zanvel::SoundEffectId::FreestyleTom2), effects_.end());
}

TEST_F(DrumsPlayerTest, ActivationFillsDeployStarPower_AStrayPadHitsTheNoteWithoutDeploying) {
    for (bool stray : {false, true}) {
        SCOPED_TRACE(stray ? "stray pad" : "activation pad");
        // The scene is rebuilt so that the second run starts with an empty meter and no active
        // star power.
        TearDown();
        SetUp();
        // Two star power phrases fill half the meter; a fill ends on the green note at 8 s.
        StartSong(DrumChart({"384 = S 2 10", "384 = N 1 0", "768 = S 2 10", "768 = N 1 0", "2688 = S 64 384",
                             "3072 = N 4 0", "3840 = N 1 0"}),
                  12.0, {DrumSeat()});
        std::vector<TimedInput> script = Strike(1.0, A::Red);
        Add(script, Strike(2.0, A::Red));
        Add(script, Strike(8.0, stray ? A::Blue : A::Green));
        Add(script, Strike(10.0, A::Red));
        Play(script, 7.0);
        // Half a meter and the activation mark are what the fill needs. They are checked before it
        // is played, so a failure later is about the strike itself.
        ASSERT_GE(Player().starPowerMeter, 0.5f);
        ASSERT_TRUE(NoteAt(2).IsDrumActivation());
        Play(script, 8.2);
        EXPECT_TRUE(NoteAt(2).hit);
        // Both pads hit the green note, but star power starts with green alone. Blue is not
        // counted as an overhit here.
        EXPECT_EQ(Player().starPowerActive, !stray);
        EXPECT_EQ(Player().overstrums, 0);
    }
}

TEST_F(DrumsPlayerTest, KickNotesShakeTheCamera) {
    StartSong(DrumChart({"768 = N 0 0"}), 4.0, {DrumSeat()});
    PlayToEnd(Strike(2.0, A::Kick));
    // The shake is optional and is empty until a kick has set it, so it is tested before its
    // values are read.
    ASSERT_TRUE(Drums().cameraShake.has_value());
    EXPECT_FLOAT_EQ(Drums().cameraShake->offset.y, 0.0225f);
    EXPECT_FLOAT_EQ(Drums().cameraShake->seconds, 0.25f);
}

TEST(DrumsPlayerPads, FlagModeLeftyAndFolding) {
    // Red and yellow with both flags and the yellow flag: the yellow is a cymbal.
    EXPECT_EQ(DrumsPlayer::FlagModeMask(true, true, false, false, true, true, true, false),
              DrumsPlayer::RedPad | DrumsPlayer::YellowCymbal);
    // One group with both flags: the kit cannot tell, so pad and cymbal both count.
    EXPECT_EQ(DrumsPlayer::FlagModeMask(false, true, false, false, true, true, true, false),
              DrumsPlayer::YellowPad | DrumsPlayer::YellowCymbal);
    // Both flags without a coloured flag: the green cymbal.
    EXPECT_EQ(DrumsPlayer::FlagModeMask(true, false, false, false, true, true, false, false),
              DrumsPlayer::RedPad | DrumsPlayer::GreenCymbal);
    // The first four arguments are the pads and the next two the pad and cymbal flags. With no
    // flag at all red is a plain pad, and with the cymbal flag alone blue becomes a cymbal.
    EXPECT_EQ(DrumsPlayer::FlagModeMask(true, false, false, false, false, false, false, false), DrumsPlayer::RedPad);
    EXPECT_EQ(DrumsPlayer::FlagModeMask(false, false, true, false, false, true, false, false), DrumsPlayer::BlueCymbal);
    // Mirroring swaps red with green and yellow with blue, and a cymbal stays a cymbal. Folding
    // turns a cymbal into the pad of its colour and leaves pads alone.
    EXPECT_EQ(DrumsPlayer::MirrorPads(DrumsPlayer::RedPad | DrumsPlayer::YellowCymbal),
              DrumsPlayer::GreenPad | DrumsPlayer::BlueCymbal);
    EXPECT_EQ(DrumsPlayer::FoldCymbals(DrumsPlayer::GreenCymbal | DrumsPlayer::RedPad), DrumsPlayer::GreenPad | DrumsPlayer::RedPad);
    // This is the inverse of the mapping in Strike, so the axis value for 99 has to come back as
    // exactly 99, just below the ghost limit.
    EXPECT_EQ(DrumsPlayer::VelocityFromAxis(0.5f + 99.0f / 254.0f), 99);
    EXPECT_EQ(DrumsPlayer::VelocityFromAxis(1.0f), 127);
}

// A chord of 3,000 notes on the five pads, at a beat and at tick 0 (where each of its notes is a
// candidate of its own): a strike of two pads hits one note of each, and the others pass as misses.
TEST_F(DrumsPlayerTest, AHugeChordStruckWithTwoPadsHitsOneNoteOfEach) {
    for (int tick : {768, 0}) {
        SCOPED_TRACE(tick);
        TearDown();
        SetUp();
        std::vector<std::string> lines;
        // i % 5 spreads the notes evenly, 600 to each of the five pads.
        for (int i = 0; i < 3000; ++i) lines.push_back(std::to_string(tick) + " = N " + std::to_string(i % 5) + " 0");
        StartSong(DrumChart(lines), 4.0, {DrumSeat()});
        const double time = tick / 384.0;
        std::vector<TimedInput> script = Strike(time, A::Red);
        Add(script, Strike(time, A::Kick));
        Play(script, time + 0.5);
        int missed = 0;
        std::vector<uint16_t> hitPads;
        for (const auto& note : Player().Notes()) {
            if (note->hit) hitPads.push_back(note->mask);
            missed += note->missed ? 1 : 0;
        }
        // The order of the hit notes in the list is not part of the test. Sorting by mask puts red
        // before kick, as the expected list has them.
        std::sort(hitPads.begin(), hitPads.end());
        EXPECT_EQ(hitPads, (std::vector<uint16_t>{DrumsPlayer::RedPad, DrumsPlayer::KickPad}));
        // 3000 notes less the two that were hit; none may be left unjudged.
        EXPECT_EQ(missed, 2998);
    }
}

TEST_F(DrumsPlayerTest, ABotHitsEveryNoteOfARealDrumChart) {
    const auto chart = testsupport::TestDataDir() / "real-songs" / "hueyrec-drumchart" / "notes.chart";
    if (!std::filesystem::exists(chart)) GTEST_SKIP() << "no shared test data";
    for (Instrument instrument : {Instrument::ProDrums, Instrument::Drums}) {
        SCOPED_TRACE(instrument == Instrument::ProDrums ? "pro drums" : "drums");
        TearDown();
        SetUp();
        SeatSpec seat = DrumSeat(instrument);
        seat.bot = true;
        // The silent audio of 250 s gives the song its length. The steps are 1/60 s here, far
        // coarser than the usual millisecond.
        StartSongFiles(chart, WriteSilence(250.0), {seat}, 1.0 / 60.0);
        PlayToEnd();
        const auto& notes = Player().Notes();
        // Without this check an empty or badly read chart would pass with nothing missed.
        ASSERT_GT(notes.size(), 1000u);
        int missed = 0;
        // Notes without a hit are counted rather than those marked missed, so one that was never
        // judged fails the test as well.
        for (const auto& note : notes) missed += note->hit ? 0 : 1;
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(Player().overstrums, 0);
        EXPECT_FALSE(Player().fullComboLost);
    }
}

}  // namespace
}  // namespace gameplaytest
