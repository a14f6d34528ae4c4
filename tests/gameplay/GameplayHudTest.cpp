// The gameplay scene's shared HUD with a bot playing: the score box shows the band's total and
// combo and slides its combo holder, and the lyrics of a real chart show their phrases in the order
// of the chart's lyric events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "Song/ScoreRecord.h"
#include "highway/HighScoreDisplay.h"
#include "highway/LyricDisplay.h"
#include "highway/LyricMarkup.h"
#include "highway/ScoreManager.h"
#include "highway/SpriteFont.h"
#include "highway/StarProgress.h"
#include "input/InputActions.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "ui/Text.h"

namespace gameplaytest {
namespace {

class GameplayHudTest : public GameplayTest {};

TEST_F(GameplayHudTest, TheScoreBoxFollowsABotsScoreAndCombo) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(std::to_string(768 + 192 * i) + " = N " + std::to_string(i % 5) + " 0");
    StartSong(GuitarChart(lines), 24.0, {SeatSpec{.bot = true}}, 1.0 / 60.0);
    auto* box = driver_->Find("Score Box")->GetComponent<zanvel::ScoreManager>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver_->StepUntil([&] { return box->ready(); }, 2000));
    EXPECT_GT(box->starMeter->baseTotal, 0) << "the player's share of the stars";

    // Notes half a second apart. Up to a combo of 29 the holder rises and settles on its raised
    // height; the 30th note lowers it within the next half second.
    Play({}, NoteAt(28).time + 0.05);
    EXPECT_EQ(box->comboSum, 29);
    EXPECT_EQ(box->holderHeight, zanvel::ScoreManager::raisedHeight);
    Play({}, NoteAt(29).time + 0.4);
    EXPECT_EQ(box->comboSum, 30);
    EXPECT_EQ(box->holderHeight, zanvel::ScoreManager::loweredHeight);

    PlayToEnd();
    EXPECT_EQ(box->displayedTotal, Player().score + Player().soloScore);
    EXPECT_EQ(box->scoreDigits->lastValue(), box->displayedTotal);
    EXPECT_EQ(box->comboDigits->lastValue(), 40);
    EXPECT_GT(box->starMeter->starsEarned, 0);
    EXPECT_FALSE(box->bestShown) << "a bot never beats a stored best";
}

// A player strums six green notes a second apart from 2 s, on a song whose stored best for guitar
// is storedBest (none when 0).
class PersonalBestTest : public GameplayTest {
protected:
    zanvel::ScoreManager* Start(int storedBest) {
        std::vector<std::string> lines;
        for (int i = 0; i < 6; ++i) lines.push_back(std::to_string(768 + 384 * i) + " = N 0 0");
        session_.currentSong = std::make_shared<zanvel::SongEntry>(dir_.path().string());
        if (storedBest > 0) {
            zanvel::ScoreRecord best;
            best.instrument = StrikeCore::Instrument::Guitar;
            best.score = storedBest;
            session_.currentSong->scores->Merge(best);
        }
        StartSong(GuitarChart(lines), 10.0, {SeatSpec{}}, 1.0 / 60.0);
        for (int i = 0; i < 6; ++i) {
            const double at = 2.0 + i;
            script_.push_back({at - 0.1, engine::InputAction::Green});
            script_.push_back({at, engine::InputAction::StrumDown});
            script_.push_back({at + 0.02, engine::InputAction::StrumDown, false});
            script_.push_back({at + 0.1, engine::InputAction::Green, false});
        }
        return driver_->Find("Score Box")->GetComponent<zanvel::ScoreManager>();
    }
    std::vector<TimedInput> script_;
};

TEST_F(PersonalBestTest, TheBannerPlaysOnceWhenTheTotalPassesTheStoredBest) {
    zanvel::ScoreManager* box = Start(100);
    Play(script_, 3.5);
    EXPECT_EQ(box->displayedTotal, 100);
    EXPECT_FALSE(box->bestShown) << "level with the best is not past it";
    Play(script_, 4.5);
    EXPECT_EQ(box->displayedTotal, 150);
    EXPECT_TRUE(box->bestShown);
    EXPECT_TRUE(box->highScoreDisplay->objects->activeSelf());
    EXPECT_STREQ(box->highScoreDisplay->playingState(), zanvel::HighScoreDisplay::BaseAnimation);
    // It stays 3.5 s, then plays backwards and goes.
    Play(script_, 8.7);
    EXPECT_STREQ(box->highScoreDisplay->playingState(), zanvel::HighScoreDisplay::BaseAnimationBackwards);
    EXPECT_FALSE(box->highScoreDisplay->objects->activeSelf());
}

TEST_F(PersonalBestTest, ASongWithoutAStoredScoreNeverShowsTheBanner) {
    zanvel::ScoreManager* box = Start(0);
    Play(script_, 8.7);
    EXPECT_EQ(box->displayedTotal, 300);
    EXPECT_FALSE(box->bestShown);
    EXPECT_FALSE(box->highScoreDisplay->objects->activeSelf());
}

TEST_F(GameplayHudTest, ARealChartsLyricsShowTheirPhrasesInChartOrder) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const std::filesystem::path song = testsupport::TestDataDir() / "real-songs/claualarcon94-herald-of-darkness";
    StartSongFiles(song / "notes.chart", WriteSilence(600), {SeatSpec{.bot = true}}, 1.0 / 30.0);
    ASSERT_TRUE(driver_->StepUntil([this] { return manager_->running; }, 2000));
    auto* lyrics = driver_->Find("Lyrics")->GetComponent<zanvel::LyricDisplay>();
    ASSERT_FALSE(lyrics->phrases.empty());

    // The chart's own phrases: the lyric texts between each phrase start and the next start or end,
    // cleaned as the display cleans them.
    std::vector<zanvel::LyricPhrase> expected;
    bool open = false;
    for (const zanvel::LyricEvent& event : manager_->chart->lyricEvents) {
        if (event.kind == zanvel::LyricEventKind::PhraseStart) {
            expected.emplace_back();
            open = true;
        } else if (event.kind == zanvel::LyricEventKind::PhraseEnd) {
            open = false;
        } else if (open && !event.text.empty() && event.text != "+") {
            expected.back().syllables.push_back({event.text, "", 0.0, 0});
        }
    }
    std::erase_if(expected, [](const zanvel::LyricPhrase& phrase) { return phrase.syllables.empty(); });
    zanvel::LyricMarkup::CleanPhrases(expected);

    // Two minutes of the song, noting each phrase as the middle line comes to show it.
    std::vector<int> shownIndexes;
    std::vector<std::string> shownTexts;
    while (manager_->songTime < 120.0 && !manager_->finished) {
        driver_->Step();
        const int index = lyrics->currentIndex;
        if (index < 0 || (!shownIndexes.empty() && shownIndexes.back() == index)) continue;
        if (lyrics->currentPhraseDisplay->text != lyrics->phrases[static_cast<size_t>(index)].text) continue;
        shownIndexes.push_back(index);
        shownTexts.push_back(lyrics->currentPhraseDisplay->text);
    }
    ASSERT_GT(shownTexts.size(), 10u) << "the first two minutes have lyrics";
    ASSERT_LE(shownTexts.size(), expected.size());
    for (size_t i = 0; i < shownTexts.size(); ++i) {
        EXPECT_EQ(shownIndexes[i], static_cast<int>(i)) << "no phrase is skipped";
        EXPECT_EQ(shownTexts[i], expected[i].text) << "phrase " << i;
    }
}

}  // namespace
}  // namespace gameplaytest
