// The results scene after a song played in-process: the score screenshot carries the result record in
// its pixels and reads back from the PNG, the band result or the versus winner shows, and the action
// buttons replay, practise, pick a random song or continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/InvariantNumbers.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "gameplay/DrumEndOfSongOptionsMenu.h"
#include "gameplay/EndOfSong.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/SongResults.h"
#include "highway/SongResultRecord.h"
#include "input/InputActions.h"
#include "menus/MenuServices.h"
#include "shell/GameSettings.h"
#include "shell/PixelPayloadCodec.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace gameplaytest {
namespace {

namespace fs = std::filesystem;
using zanvel::EndOfSong;

// Reaches the results scene through play: bots play an eight-note chart in the fixture's engine,
// and the scene change that follows builds the screen under test. Expected scores and stars are
// read from SongResults' static values and not written as fixed numbers, so the checks follow the
// scoring code.
class Results : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        zanvel::GameplayScenes::Register();
        // An empty builder is enough here: continuing from the results changes the active scene's
        // name, which is what LoadedScene reports, without any menu being built.
        engine::SceneManager::RegisterScene("Main Menu", [] {});
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before PlayToResults makes a SongEntry on the folder.
        std::ofstream(dir_ / "song.ini") << "[song]\nname = Fixture Song\nartist = Fixture Artist\ncharter = Fixture Charter\n";
    }
    void TearDown() override {
        // The library list is static and outlives the fixture; a song left in it would still be on
        // offer to the random pick in a later test.
        zanvel::SongLibrary::Songs.clear();
        GameplayTest::TearDown();
    }
    // Plays a short chart with these seats to its end and waits for the results scene.
    EndOfSong& PlayToResults(const std::vector<SeatSpec>& seats) {
        std::vector<std::string> lines;
        // Notes sit one beat apart from tick 768 (2.0 s) to 768 + 192 * 7 = 2112 (5.5 s), inside
        // the 7 s of audio. i % 5 walks frets 0 to 4 and starts again at 0 with the sixth note.
        for (int i = 0; i < 8; ++i) lines.push_back(std::to_string(768 + 192 * i) + " = N " + std::to_string(i % 5) + " 0");
        song_ = std::make_shared<zanvel::SongEntry>(dir_.path().string());
        song_->BuildMetadata();
        session_.currentSong = song_;
        // A 0.01 s frame in place of the default 0.001 s cuts the steps for 7 s of song from about
        // 7000 to about 700.
        StartSong(GuitarChart(lines, {"768 = E \"section Only\""}), 7.0, seats, 0.01);
        PlayToEnd();
        EXPECT_TRUE(manager_->finished);
        // The results are a scene of their own and need not exist yet when the song finishes, so
        // the object is polled for up to 200 steps.
        EXPECT_TRUE(driver_->StepUntil([] { return engine::Object::FindObjectOfType<EndOfSong>() != nullptr; }, 200));
        EndOfSong* scene = engine::Object::FindObjectOfType<EndOfSong>();
        driver_->Step(3);
        return *scene;
    }
    void Press(int action, int player = 0) {
        // Down and up go into separate frames, so the press gets a frame of its own before the
        // release arrives.
        driver_->InjectInput({.player = player, .action = action, .kind = engine::ScriptedInput::Kind::Down});
        driver_->Step();
        driver_->InjectInput({.player = player, .action = action, .kind = engine::ScriptedInput::Kind::Up});
        driver_->Step();
    }
    std::string LoadedScene() const { return engine::SceneManager::GetActiveScene().name; }

    std::shared_ptr<zanvel::SongEntry> song_;
};

TEST_F(Results, TheScreenshotIs1920By1080AndCarriesTheResultRecordReadBackFromThePng) {
    // Launch reads this when it creates the engine, so it must be set before the song starts. The
    // window keeps the fixture's 320 by 180; the 1920 by 1080 checked below is the picture's own
    // size.
    window_ = true;
    EndOfSong& scene = PlayToResults({{.bot = true}});
    // A bot played: the screen's own screenshot action is refused, so nothing is written.
    scene.SaveScreenshot();
    driver_->Step(2);
    // The empty path also shows that the file found further down comes from the direct call on the
    // record.
    EXPECT_TRUE(scene.resultRecord->savedPath.empty());

    // The record itself still saves the picture of the screen as it stands.
    const engine::Image picture = scene.resultRecord->SaveScreenshot();
    EXPECT_EQ(picture.width, 1920);
    EXPECT_EQ(picture.height, 1080);
    ASSERT_TRUE(fs::exists(scene.resultRecord->savedPath));
    // rfind with position 0 can match at the start alone, which makes this a prefix test. The
    // space in the title becomes a hyphen in the file name.
    EXPECT_EQ(scene.resultRecord->savedPath.filename().string().rfind("zanvel-Fixture-Song-", 0), 0u);

    const engine::CapturedFrame png = testsupport::ReadPngFile(scene.resultRecord->savedPath);
    ASSERT_EQ(png.width, 1920);
    ASSERT_EQ(png.height, 1080);
    // The payload comes from the decoded file, not from the picture in memory, so a PNG round trip
    // that altered the pixels carrying it would fail here.
    const auto payload = zanvel::PixelPayloadCodec::Extract(png.rgba);
    ASSERT_TRUE(payload);
    zanvel::SongResultRecord read;
    read.Deserialize(payload->Data);
    EXPECT_EQ(read.songName, "Fixture Song");
    EXPECT_EQ(read.artist, "Fixture Artist");
    EXPECT_EQ(read.charter, "Fixture Charter");
    EXPECT_EQ(read.songChecksum, song_->checksumString());
    EXPECT_EQ(read.bandScore, zanvel::SongResults::groupScore);
    ASSERT_EQ(read.players.size(), 1u);
    EXPECT_EQ(read.players[0].totalScore, zanvel::SongResults::playerStats()[0].TotalScore());
    EXPECT_GT(read.players[0].totalScore, 0);
    EXPECT_EQ(read.players[0].notesHit, 8);
    EXPECT_TRUE(read.players[0].bot);
    EXPECT_TRUE(read.players[0].fullCombo);

    // The picture is the results screen: the one player's panel stands in the middle with the backdrop
    // beside it, and the song title is drawn in the header.
    const testsupport::Rgb panel = testsupport::At(png, 960, 760);
    const testsupport::Rgb emptySeat = testsupport::At(png, 240, 760);
    EXPECT_NE(panel.r + panel.g + panel.b, emptySeat.r + emptySeat.g + emptySeat.b);
    int titleInk = 0;
    // Scans 480 pixels of one header row and counts those with strong red and fairly strong green,
    // ignoring blue. Needing just over 20 leaves room for the gaps between letters.
    for (int x = 220; x < 700; ++x) {
        const testsupport::Rgb c = testsupport::At(png, x, 72);
        titleInk += c.r > 200 && c.g > 120 ? 1 : 0;
    }
    EXPECT_GT(titleInk, 20);
}

TEST_F(Results, TheBandShowsItsScoreAndStarsAndVersusShowsTheWinner) {
    struct Case {
        StrikeCore::GameMode mode;
        std::vector<SeatSpec> seats;
    };
    for (const Case& c : {Case{StrikeCore::GameMode::Quickplay, {{.bot = true}}},
                          Case{StrikeCore::GameMode::Versus, {{.bot = true}, {.instrument = StrikeCore::Instrument::Bass, .bot = true}}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set before the song starts, so the whole run, results included, is played in this mode.
        session_.gameMode = c.mode;
        EndOfSong& scene = PlayToResults(c.seats);
        int starsShown = 0;
        for (engine::GameObject* star : scene.starObjects) starsShown += star->activeSelf() ? 1 : 0;
        if (c.mode == StrikeCore::GameMode::Versus) {
            EXPECT_EQ(starsShown, 0);
            EXPECT_TRUE(scene.versusTrophy->activeSelf());
            EXPECT_TRUE(scene.score->text.empty());
            EXPECT_FALSE(scene.winnerName->text.empty());
        } else {
            EXPECT_GT(zanvel::SongResults::groupStars, 0);
            // The count is capped at 7, the limit that the StarsShown cases below pin down: 9
            // stars still show 7.
            EXPECT_EQ(starsShown, std::min(zanvel::SongResults::groupStars, 7));
            EXPECT_EQ(scene.score->text, StrikeCore::InvariantNumbers::FormatGrouped(zanvel::SongResults::groupScore));
            EXPECT_EQ(scene.songName->text, "Fixture Song");
            EXPECT_FALSE(scene.icon->enabled()) << "a song without a source icon shows no empty icon frame";
            // A bot played: nothing is saved and the notice says so.
            EXPECT_EQ(session_.scoreNotSavedReason, zanvel::OverlayIconKind::Bot);
            EXPECT_EQ(scene.botSaveWarning->text, zanvel::MenuServices::Current().Translate("botnosave"));
        }
        // Launch assigns a new driver, and the right side of that assignment is built first;
        // without this reset two engines would exist at once. The scene reference must not be used
        // after it.
        driver_.reset();
    }
    for (const auto& [stars, shown] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{7, 7}, std::pair{9, 7}}) {
        EXPECT_EQ(EndOfSong::StarsShown(stars), shown);
    }
    // Speed is a percentage: 100 leaves the title alone, while other speeds such as 150 are
    // appended in markup.
    EXPECT_EQ(EndOfSong::SongTitle("Song", 100), "Song");
    EXPECT_EQ(EndOfSong::SongTitle("Song", 150), "Song <b><i>(150%)</i></b>");
}

TEST_F(Results, TheButtonsReplayPractiseOrPickARandomSongAndReadyingUpContinues) {
    struct Case {
        int action;
        const char* scene;
        bool practice;
    };
    for (const Case& c : {Case{engine::InputAction::Yellow, "Gameplay", false}, Case{engine::InputAction::Blue, "Gameplay", true},
                          Case{engine::InputAction::Green, "Main Menu", false}}) {
        SCOPED_TRACE(c.action);
        // The session lives through all three cases. Blue turns practice on, so without this the
        // Green case would start with it still set and its check for false would mean nothing.
        session_.isPractice = false;
        PlayToResults({{.bot = true}});
        Press(c.action);
        ASSERT_TRUE(driver_->StepUntil([&] { return LoadedScene() == c.scene; }, 100)) << LoadedScene();
        EXPECT_EQ(session_.isPractice, c.practice);
        driver_.reset();
    }
    // A kit with pad scrolling: yellow is a pad, not replay, and orange opens the drum options menu.
    zanvel::GameSettings::drumPadScrolling->SetCurrentValue(1);
    EndOfSong& drums = PlayToResults({{.instrument = StrikeCore::Instrument::Drums, .bot = true,
                                       .controller = StrikeCore::ControllerType::Drums}});
    Press(engine::InputAction::Yellow);
    driver_->Step(5);
    EXPECT_EQ(LoadedScene(), "EndOfSong");
    Press(engine::InputAction::Orange);
    ASSERT_NE(drums.drumsOptionsMenu, nullptr);
    EXPECT_TRUE(drums.drumsOptionsMenu->gameObject()->activeSelf());
    EXPECT_EQ(drums.drumsOptionsMenu->menuStrings, zanvel::DrumEndOfSongOptionsMenu::practiceStrings);
    // The base TearDown does not list this setting, so it is put back here to keep it from
    // reaching later tests.
    zanvel::GameSettings::drumPadScrolling->Reset();
    driver_.reset();

    // Random song: with no library song having the part the results stay; with one it is played.
    EndOfSong& scene = PlayToResults({{.bot = true}});
    Press(engine::InputAction::Orange);
    driver_->Step(5);
    EXPECT_EQ(LoadedScene(), "EndOfSong");
    EXPECT_NE(engine::Object::FindObjectOfType<EndOfSong>(), nullptr);
    (void)scene;
    auto other = std::make_shared<zanvel::SongEntry>(dir_.path().string());
    // Marks the part that the default seat plays, Expert guitar, which makes this entry eligible
    // for the pick.
    other->charts.Set(StrikeCore::Instrument::Guitar, StrikeCore::Difficulty::Expert);
    zanvel::SongLibrary::Songs = {other};
    Press(engine::InputAction::Orange);
    ASSERT_TRUE(driver_->StepUntil([&] { return LoadedScene() == "Gameplay"; }, 100));
    // Compares shared pointers, so the new entry is told apart from song_ although both were made
    // from the same folder.
    EXPECT_EQ(session_.currentSong, other);
}

}  // namespace
}  // namespace gameplaytest
