// Combo, multiplier, score, star power, health and the statistics, played with scripted strums.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "engine/SceneManager.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/SongResults.h"
#include "input/InputActions.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/BassAudioManagerFixture.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

using engine::InputAction::StarPower;
using engine::InputAction::StrumDown;
using zanvel::SoundEffectId;

// Fret index of the green button in scripted inputs; it matches lane 0 of the "N 0" chart lines.
constexpr int Green = 0;

// Strums every listed note time with green held from the first to the last.
std::vector<TimedInput> StrumAll(const std::vector<double>& times) {
    // The list must not be empty, since front() and back() are undefined on an empty vector, and
    // it must ascend, or the hold would not span every strum. The release stands second in the
    // script, ahead of strums that come earlier in time, so the result is not in time order.
    std::vector<TimedInput> script{{times.front() - 0.3, Green, true}, {times.back() + 0.3, Green, false}};
    for (double time : times) {
        auto strum = Tap(time, StrumDown);
        script.insert(script.end(), strum.begin(), strum.end());
    }
    return script;
}

// Green notes every 96 ticks (a quarter second) from tick 768 (2 s).
std::vector<double> NoteTimes(int count, const std::vector<int>& leftOut = {}) {
    std::vector<double> times;
    for (int k = 0; k < count; ++k) {
        // 384 ticks make one second here, so k = 4 gives 1152 / 384 = 3.0 s. The divisor is a
        // double on purpose: integer division would put notes 0 to 3 all at 2 s. An index in
        // leftOut drops that strum and leaves the later times where they were.
        if (std::find(leftOut.begin(), leftOut.end(), k) == leftOut.end()) times.push_back((768 + 96 * k) / 384.0);
    }
    return times;
}

// The chart lines of those green notes.
std::vector<std::string> NoteLines(int count) {
    std::vector<std::string> lines;
    // The tick formula is the one in NoteTimes; the two must change together, or the strums no
    // longer fall on the notes.
    for (int k = 0; k < count; ++k) lines.push_back(std::to_string(768 + 96 * k) + " = N 0 0");
    return lines;
}

class BasePlayerTest : public GameplayTest {
protected:
    // The fortieth note falls at 2 + 39 x 0.25 = 11.75 s, so 13 s of silence covers the whole
    // chart and the release of green at 12.05 s.
    void StartFortyNotes() {
        StartSongFiles(testsupport::FixturesDir() / "gameplay/forty-notes/notes.chart", WriteSilence(13.0), {SeatSpec{}},
                       0.001);
    }
};

TEST_F(BasePlayerTest, ComboStepsTheMultiplierAndAComboOfTenPlaysTheLoss) {
    StartFortyNotes();
    const auto script = StrumAll(NoteTimes(40, {34}));
    std::map<int, int> multiplierAtCombo;
    for (double time : NoteTimes(40)) {
        // Stopping 0.1 s after a note stays clear of the next one, 0.25 s later, so the loop sees
        // the combo grow note by note. The low combos come up again after the miss, and the later
        // value replaces the earlier one in the map.
        Play(script, time + 0.1);
        multiplierAtCombo[Player().combo] = Player().multiplier;
    }
    const std::map<int, int> expected{{1, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 4}, {31, 4}, {34, 4}};
    // A combo that was never seen makes operator[] insert 0, which matches no expected multiplier,
    // so a skipped step fails too.
    for (const auto& [combo, multiplier] : expected) EXPECT_EQ(multiplierAtCombo[combo], multiplier) << combo;
    EXPECT_EQ(std::count(effects_.begin(), effects_.end(), SoundEffectId::LoseMultiplier), 1);
    // Notes 0 to 33 give the longest run of 34; note 34 breaks it, and notes 35 to 39 build the
    // final 5.
    EXPECT_EQ(Player().combo, 5);
    EXPECT_EQ(Player().maxCombo, 34);
}

TEST_F(BasePlayerTest, StatisticsOfAPlayedSongComputedByHand) {
    StartFortyNotes();
    PlayToEnd(StrumAll(NoteTimes(40, {24})));
    ASSERT_TRUE(manager_->finished);
    const auto& stats = zanvel::SongResults::playerStats()[0];
    // 24 hits: 9 x 50 + 10 x 100 + 5 x 150; after the miss 15 hits: 9 x 50 + 6 x 100.
    EXPECT_EQ(stats.score, 2200 + 1050);
    EXPECT_EQ(stats.noteScore, 39 * 50);
    EXPECT_EQ(stats.comboScore, 3250 - 1950);
    EXPECT_EQ(stats.sustainScore, 0);
    EXPECT_EQ(stats.notesHit, 39);
    EXPECT_EQ(stats.totalNotes, 40);
    // This is the longest run, not the last: notes 0 to 23 make 24, while the song ends on a run
    // of 15.
    EXPECT_EQ(stats.combo, 24);
    EXPECT_EQ(stats.overstrums, 0);
    EXPECT_FALSE(stats.IsFC());
    EXPECT_EQ(stats.chartBaseScore, 2000);
    EXPECT_EQ(stats.stars, 3);  // 3250 reaches 2000 (1.0 x base) but not 4000
    // The pairs are notes in the section, then notes hit. Note 24 is the fifth note of the second
    // section, hence 19 of 20 there.
    EXPECT_EQ(stats.sectionNotesInfo,
              (std::vector<StrikeCore::SectionNotesInfo>{{20, 20}, {20, 19}}));
    EXPECT_EQ(zanvel::SongResults::sectionNames, (std::vector<std::string>{"Intro", "Verse"}));
    // The assertion ends the test when no record arrived, before the lines below index the first
    // record's data.
    ASSERT_EQ(records_, std::vector<std::string>{"SongFinished"});
    EXPECT_EQ(std::get<int>(recordData_[0].at("groupNotesHit")), 39);
    EXPECT_EQ(std::get<int>(recordData_[0].at("groupNotesMissed")), 1);
    EXPECT_EQ(std::get<int>(recordData_[0].at("groupScore")), 3250);
    EXPECT_DOUBLE_EQ(std::get<double>(recordData_[0].at("playTime")), manager_->songLength);
    EXPECT_EQ(std::get<int>(recordData_[0].at("stars")), 3);  // this song's stars, not the last song's
}

TEST_F(BasePlayerTest, HealthRunsOutOnceAndEndsTheSong) {
    zanvel::GameSettings::noFail->SetCurrentValue(0);  // on by default
    StartFortyNotes();
    PlayToEnd();
    ASSERT_TRUE(manager_->finished);
    EXPECT_TRUE(session_.songFailed);
    // 0.5 - 18 x 0.0277 is still above 0; the 19th break takes it below.
    int missed = 0;
    for (const auto& note : Player().Notes()) missed += note->missed ? 1 : 0;
    // The chart has 40 notes and no input is given, so a count of 19 also shows that no further
    // notes are judged after the failure.
    EXPECT_EQ(missed, 19);
    EXPECT_LT(Player().health, 0.0f);
    EXPECT_EQ(std::count(effects_.begin(), effects_.end(), SoundEffectId::SongFail), 1);
}

TEST_F(BasePlayerTest, StarPowerPhrasesFillTheMeterAndAnActivationLastsItsMeasures) {
    // Phrases over notes 0-3 and 8-11; a third over notes 16-19 is broken by leaving note 16 out.
    std::vector<std::string> lines{"768 = S 2 384", "1536 = S 2 384", "2304 = S 2 384"};
    // The first phrase runs from tick 768 to 1152, which is the tick of note 4. The end tick does
    // not belong to the phrase, so notes 0 to 3 complete it.
    for (int k = 0; k < 20; ++k) lines.push_back(std::to_string(768 + 96 * k) + " = N 0 0");
    // This note at 6144 / 384 = 16 s lies beyond the last check at 15.2 s, so the chart still has
    // a note to come while star power runs out.
    lines.push_back("6144 = N 0 0");
    StartSong(GuitarChart(lines), 18.0, {SeatSpec{}});
    auto script = StrumAll(NoteTimes(20, {16}));
    auto activate = Tap(7.0, StarPower);
    script.insert(script.end(), activate.begin(), activate.end());

    // Note 3 falls at 2.75 s and note 4 at 3 s, so the award must already have come with the
    // phrase's last note.
    Play(script, 2.8);
    EXPECT_FLOAT_EQ(Player().starPowerMeter, 0.25f);
    EXPECT_EQ(Player().starPowerPhrasesHit, 1);
    Play(script, 6.9);
    EXPECT_FLOAT_EQ(Player().starPowerMeter, 0.5f);
    EXPECT_EQ(Player().starPowerPhrasesHit, 2);  // the broken phrase awards nothing
    // Missing note 16 takes the star power mark off the rest of its phrase, down to note 19,
    // although those notes are hit.
    EXPECT_FALSE(NoteAt(19).IsStarPower());
    EXPECT_EQ(std::count(effects_.begin(), effects_.end(), SoundEffectId::StarPowerAwarded), 2);
    // Taken before the activation at 7 s. Notes 17 to 19 give a combo of 3 after the miss, so the
    // multiplier goes from 1 to 2.
    const int multiplier = Player().multiplier;
    Play(script, 7.05);
    EXPECT_TRUE(Player().starPowerActive);
    EXPECT_EQ(Player().activations, 1);
    EXPECT_EQ(Player().multiplier, 2 * multiplier);
    // Half a meter lasts four measures of 4/4 at 120 BPM: 8 s.
    Play(script, 14.8);
    EXPECT_TRUE(Player().starPowerActive);
    Play(script, 15.2);
    EXPECT_FALSE(Player().starPowerActive);
    EXPECT_NEAR(Player().timeInStarPower, 8.0f, 0.05f);
}

TEST_F(BasePlayerTest, BotsGainNoStarPowerAndNeverFail) {
    std::vector<std::string> lines{"768 = S 2 384"};
    for (int k = 0; k < 8; ++k) lines.push_back(std::to_string(768 + 96 * k) + " = N 0 0");
    StartSong(GuitarChart(lines), 6.0, {SeatSpec{.bot = true}});
    PlayToEnd();
    // All eight hits come from the bot, as no script is passed. They include the whole phrase over
    // notes 0 to 3, so the empty meter below is not due to a broken phrase.
    EXPECT_EQ(Player().notesHit, 8);
    EXPECT_EQ(Player().starPowerMeter, 0.0f);
    EXPECT_FALSE(session_.songFailed);
    EXPECT_EQ(session_.scoreNotSavedReason, zanvel::OverlayIconKind::Bot);
}

TEST_F(BasePlayerTest, ASecondSeatWithoutModifiersKeepsTheFirstSeatsScoreBlock) {
    // The seat order matters: the modifier sits in the first seat, so setting up the plain second
    // seat would expose any overwrite of the reason the session holds for both.
    StartSong(GuitarChart({"768 = N 0 0"}), 4.0,
              {SeatSpec{.modifiers = StrikeCore::Modifier::AutoStrum}, SeatSpec{}});
    EXPECT_EQ(session_.scoreNotSavedReason, zanvel::OverlayIconKind::Modifier);
}

TEST_F(BasePlayerTest, TheBaseScoreIsTakenFromTheNotesAsLoadedNotAsPlayed) {
    // Two notes of 50 and two sustains of two beats (768 ticks, one point per 7): 100 + 110.
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
    StartSong(GuitarChart({"768 = N 0 384", "1536 = N 1 384"}), 8.0, {SeatSpec{.bot = true}});
    PlayToEnd();
    ASSERT_TRUE(manager_->finished);
    const auto& stats = zanvel::SongResults::playerStats()[0];
    EXPECT_EQ(stats.chartBaseScore, 210);
    EXPECT_NEAR(stats.score, 210, 2) << "the bot holds both sustains";
    // With the sustains used up the base would be only the 100 points of the two notes. A score of
    // 210 would then be more than twice the base and earn more than three stars.
    EXPECT_EQ(stats.stars, 3) << "the base score of the loaded notes, not of the used-up sustains";
}

TEST_F(BasePlayerTest, AMissTurnsTheStemDownToTheMuteVolumeAndTheNextHitBackToItsOwn) {
    zanvel::GameSettings::stemVolumes[0]->SetCurrentValue(80);  // the guitar stem
    zanvel::GameSettings::muteVolume->SetCurrentValue(30);
    const auto folder = WriteSilence(8.0);
    // Eight seconds of silent mono at 8000 Hz, put beside the silent song file so that the song
    // loads as several stems; muting a single stem needs that.
    WriteAudio(folder / "guitar.wav", StemFormat::Wav, 8000, 1, std::vector<float>(8 * 8000, 0.0f));
    const auto chartFile = dir_ / "notes.chart";
    std::ofstream(chartFile, std::ios::binary) << GuitarChart({"768 = N 0 0", "1536 = N 0 0"});
    StartSongFiles(chartFile, folder, {SeatSpec{}}, 0.001);
    auto* audio = zanvel::BassAudioManager::Instance();
    ASSERT_TRUE(audio->IsMultiStem());
    const auto guitarVolume = [audio] {
        // Starting at -1 keeps a read that leaves the value untouched from passing as one of the
        // expected volumes.
        float volume = -1.0f;
        engine::AudioSystem::GetAttribute(audio->StemHandle(0), engine::AudioAttribute::Volume, volume);
        return volume;
    };
    Play({}, 1.9);
    EXPECT_FLOAT_EQ(guitarVolume(), 0.8f);
    Play({}, 2.5);  // the note at 2 s goes by
    ASSERT_TRUE(NoteAt(0).missed);
    EXPECT_TRUE(Player().stemMuted);
    EXPECT_FLOAT_EQ(guitarVolume(), 0.3f);
    // The new script begins at 3.7 s, when green goes down, which is after the 2.5 s already
    // played.
    Play(StrumAll({4.0}), 4.5);
    ASSERT_TRUE(NoteAt(1).hit);
    EXPECT_FALSE(Player().stemMuted);
    EXPECT_FLOAT_EQ(guitarVolume(), 0.8f) << "the stem's own volume, not full volume";
}

TEST_F(BasePlayerTest, ASoloAddsItsBonusToTheSoloScoreByTheShareOfItsNotesHit) {
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
    struct Case {
        std::vector<int> leftOut;  // of the solo's 20 notes
        // The expected values come to a rate per note hit: 20 x 100 = 2000 for all, 19 x 90 = 1710
        // with one missed, 12 x 20 = 240 at 60 percent, and nothing for 11 of 20.
        int bonus;
        int rating;  // 0 perfect, 5 okay, 6 messy, 7 one note missed
    };
    for (const Case& c : {Case{{}, 2000, 0}, Case{{7}, 1710, zanvel::SoloCounter::AwesomeChoke},
                          Case{{1, 3, 5, 7, 9, 11, 13, 15}, 240, 5}, Case{{1, 3, 5, 7, 9, 11, 13, 15, 17}, 0, 6}}) {
        std::vector<std::string> lines = NoteLines(20);
        // The last of the 20 notes is at tick 768 + 19 x 96 = 2592, so an end at 2600 still takes
        // it into the solo.
        lines.insert(lines.end(), {"768 = E solo", "2600 = E soloend"});
        StartSong(GuitarChart(lines), 8.0, {SeatSpec{}});
        PlayToEnd(StrumAll(NoteTimes(20, c.leftOut)));
        ASSERT_TRUE(manager_->finished);
        EXPECT_EQ(Player().soloScore, c.bonus) << c.leftOut.size() << " left out";
        EXPECT_EQ(Player().soloCounter.resultIndex, c.rating) << c.leftOut.size() << " left out";
        const auto& stats = zanvel::SongResults::playerStats()[0];
        EXPECT_EQ(stats.soloScore, c.bonus);
        EXPECT_EQ(stats.TotalScore(), Player().score + c.bonus);
        // Done after the last check of the round, because the next round starts a song of its own.
        driver_.reset();
    }
}

TEST_F(BasePlayerTest, SnapshotsCarryScoreComboAndStarPowerToARemotePlayersMirror) {
    StartSong(GuitarChart(NoteLines(12)), 8.0, {SeatSpec{.bot = true}, SeatSpec{.remote = true}});
    auto& local = Player(0);
    auto& remote = Player(1);
    Play({}, NoteTimes(12).back() + 0.1);
    ASSERT_EQ(local.combo, 12);
    zanvel::GameplayUpdateMessage message;
    local.FillStateSnapshot(message);
    EXPECT_EQ(message.combo, 12);
    EXPECT_EQ(message.score, local.score);
    EXPECT_EQ(message.starPowerMeter, local.starPowerMeter);

    // The bot's own meter is empty, so a value is set by hand. The rise to 0.5 must not count as a
    // deployment; the drop to 0.45 further down must.
    message.starPowerMeter = 0.5f;
    remote.ApplyStateSnapshot(message);
    EXPECT_EQ(remote.combo, 12);
    EXPECT_EQ(remote.score, local.score);
    // A combo of 12 lies in the second step, which begins at 10; star power later doubles this 2
    // to 4.
    EXPECT_EQ(remote.multiplier, 2);
    EXPECT_FALSE(remote.starPowerActive);
    message.starPowerMeter = 0.45f;  // the meter going down: the remote player deployed star power
    remote.ApplyStateSnapshot(message);
    EXPECT_TRUE(remote.starPowerActive);
    EXPECT_EQ(remote.multiplier, 4);
    message = {.score = message.score, .starPowerMeter = 0.0f, .combo = 0, .whammy = 0.5f};
    // Cleared so that the count below covers just the snapshot that breaks the combo of 12.
    effects_.clear();
    remote.ApplyStateSnapshot(message);
    EXPECT_FALSE(remote.starPowerActive);
    EXPECT_EQ(remote.combo, 0);
    EXPECT_EQ(remote.multiplier, 1);
    EXPECT_EQ(std::count(effects_.begin(), effects_.end(), SoundEffectId::LoseMultiplier), 1)
        << "a combo of ten or more breaking is heard";
    zanvel::GameplayUpdateMessage back;
    remote.FillStateSnapshot(back);
    EXPECT_FLOAT_EQ(back.whammy, 0.5f) << "a guitar carries its whammy";
}

TEST_F(BasePlayerTest, TheStarPowerLookNeedsStarPowerAndTheSetting) {
    StartSong(GuitarChart({"768 = N 0 0"}), 4.0, {SeatSpec{}});
    auto& player = Player();
    EXPECT_FALSE(player.UseStarPowerLook());
    player.starPowerMeter = 0.6f;
    player.ActivateStarPower();
    EXPECT_TRUE(player.UseStarPowerLook());
    // Star power is still active here, so the change of look comes from the setting alone. The
    // setting is put back before star power ends, so that the last check depends on star power
    // alone.
    zanvel::GameSettings::noteSpColors->SetCurrentValue(0);
    EXPECT_FALSE(player.UseStarPowerLook());
    zanvel::GameSettings::noteSpColors->Reset();
    player.DeactivateStarPower();
    EXPECT_FALSE(player.UseStarPowerLook());
}

TEST_F(BasePlayerTest, MaxBaseScoreCountsSustainsBelowResolution25) {
    // Resolution 24: one sustain point per tick (max(24, 25) / 25 = 1) instead of a division by zero.
    StartSong(GuitarChart({"96 = N 0 24", "192 = N 1 0"}, {}, "ExpertSingle", 24), 12.0, {SeatSpec{.bot = true}});
    // At the resolution of 192 used by the sustain test above, the same formula gives 192 / 25 = 7
    // ticks a point.
    EXPECT_EQ(Player().GetMaxBaseScore(), 2 * 50 + 24);
}

TEST_F(BasePlayerTest, MaxBaseScoreWeighsEveryNoteWithAHighPadBitAsACymbal) {
    // The 65-point base goes by the mask alone, so a guitar's orange and open notes weigh 65 too; the
    // stars of stored results were earned against this base.
    StartSong(GuitarChart({"0 = N 0 0", "96 = N 4 0", "192 = N 7 0"}), 12.0, {SeatSpec{.bot = true}});
    ASSERT_EQ(Player().Notes().size(), 3u);
    // Green weighs 50, orange and open 65 each, 180 in all; at 50 for every note the base would be
    // 150.
    EXPECT_EQ(Player().GetMaxBaseScore(), 50 + 65 + 65);
}

}  // namespace
}  // namespace gameplaytest
