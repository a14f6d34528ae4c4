// Menu music against a small library of generated song folders: which song plays, when the next one
// starts, and what the now-playing panel shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Song/SongLibrary.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gameplay/MenuMusic.h"
#include "shell/GameSettings.h"
#include "tests/Song/SongLibraryTestSongs.h"
#include "tests/gameplay/BassAudioManagerFixture.h"
#include "ui/Text.h"

namespace gameplaytest {
namespace {

using zanvel::GameSettings;
using zanvel::MenuMusic;
using zanvel::SongLibrary;

// Holds the music component, its panel and the scan flag that the tests switch. The library, the
// random generator, the menu volume and the window focus are static and outlive a test, so SetUp
// and TearDown put them into a known state.
class MenuMusicTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        SongLibrary::Clear();
        // A fixed seed: the picks of every run are the same.
        SongLibrary::Random = zanvel::RandomGenerator(0x1234, 0x5678);
        GameSettings::menuVolume->SetCurrentValue(60);
        engine::GameObject* panel = engine::GameObject::Create("Now Playing");
        music = engine::GameObject::Create("Menu Music")->AddComponent<MenuMusic>();
        music->nowPlaying = panel;
        music->nameText = engine::GameObject::Create("Name", panel->transform())->AddComponent<engine::ui::Text>();
        music->artistText = engine::GameObject::Create("Artist", panel->transform())->AddComponent<engine::ui::Text>();
        music->yearText = engine::GameObject::Create("Year", panel->transform())->AddComponent<engine::ui::Text>();
        // The lambda reads the flag at every call, so a test can begin or end a scan midway by
        // setting scanning.
        music->scanRunning = [this] { return scanning; };
        // The panel starts hidden, so finding it active later means that the music showed it.
        panel->SetActive(false);
    }
    // Focus comes back first because one test takes it away, and a later test would otherwise
    // start with the window unfocused. The base fixture is torn down last, mirroring SetUp.
    void TearDown() override {
        engine::Application::SetFocused(true);
        SongLibrary::Clear();
        GameSettings::menuVolume->Reset();
        AudioManagerTest::TearDown();
    }

    // A song folder with one stem of that length (none: a folder whose stems are missing).
    zanvel::SongEntry& AddSong(const std::string& name, double seconds) {
        const std::filesystem::path folder = dir_ / name;
        std::filesystem::create_directories(folder);
        // With a length of 0 the folder exists and the song is still listed in the library, but
        // there is no stem to load.
        if (seconds > 0) WriteAudio(folder / "song.wav", StemFormat::Wav, 44100, 2, Clicks(44100, 2, seconds, {0.1}));
        zanvel::SongEntry& song = testsongs::Add({.name = name, .artist = name + " Artist", .year = "1999"});
        song.folderPath = folder.string();
        return song;
    }
    // Gives an empty string when the manager has no menu song, so tests can compare names without
    // checking for null first.
    std::string Playing() const {
        const auto& song = manager_->currentMenuSong;
        return song ? song->Name()->text : std::string();
    }

    MenuMusic* music = nullptr;
    bool scanning = false;
};

TEST_F(MenuMusicTest, WithTheMenuMusicTurnedDownNothingStartsAndThePanelStaysHidden) {
    AddSong("Only", 5);
    GameSettings::menuVolume->SetCurrentValue(0);
    music->Play();
    // Half a second of frames gives the music the chance to start late, not just within the call
    // to Play.
    Run(0.5);
    EXPECT_FALSE(music->active);
    EXPECT_FALSE(manager_->IsPlaying());
    EXPECT_FALSE(music->nowPlaying->activeSelf());
}

TEST_F(MenuMusicTest, ASongOfTheLibraryPlaysAtTheMenuVolumeAndThePanelNamesIt) {
    AddSong("First", 5);
    music->Play();
    Run(0.2);
    ASSERT_TRUE(manager_->IsPlaying());
    EXPECT_EQ(Playing(), "First");
    // 0.6^1.53 is about 0.4577, so the result is 45 where rounding would give 46.
    EXPECT_EQ(MenuMusic::EffectiveVolume(), 45) << "(60 / 100)^1.53 x 100, truncated";
    EXPECT_TRUE(music->nowPlaying->activeSelf());
    EXPECT_EQ(music->nameText->text, "First");
    EXPECT_EQ(music->artistText->text, "First Artist");
    EXPECT_EQ(music->yearText->text, "1999");

    music->Stop(true);
    EXPECT_FALSE(manager_->IsLoaded());
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(music->nowPlaying->activeSelf());
}

TEST_F(MenuMusicTest, WhenASongEndsAnotherOneStartsAndEverySongOfTheLibraryComesUp) {
    AddSong("A", 0.4);
    AddSong("B", 0.4);
    AddSong("C", 0.4);
    music->Play();
    std::set<std::string> heard;
    // Twelve seconds in steps of one frame leave room for up to thirty songs of 0.4 s, enough for
    // the seeded picks to reach all three. Single frames also make sure that a short song is
    // noticed while it plays.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Run(1.0 / 60);
        // The name counts only while sound is playing, so a song that was merely loaded does not
        // pass as heard.
        if (manager_->IsPlaying()) heard.insert(Playing());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(MenuMusicTest, DuringAScanNoNewSongStartsButThePlayingOnePlaysOn) {
    AddSong("Long", 3);
    music->Play();
    Run(0.2);
    ASSERT_TRUE(manager_->IsPlaying());
    scanning = true;
    const double before = manager_->Position();
    Run(0.5);
    // The margin of 0.2 s allows for audio that does not advance exactly in step with the frames.
    EXPECT_GT(manager_->Position(), before + 0.3);
    // Unloading stands in for the song ending, without waiting out its 3 s. The scan flag is then
    // the one thing that holds back the next song.
    manager_->Unload();
    Run(0.5);
    EXPECT_FALSE(manager_->IsPlaying()) << "nothing new while the scan runs";
    scanning = false;
    Run(0.1);
    EXPECT_TRUE(manager_->IsPlaying());
}

TEST_F(MenuMusicTest, ASongWhoseStemsAreAllMissingIsSkipped) {
    AddSong("Empty", 0);
    AddSong("Good", 5);
    music->Play();
    // The library holds a song that cannot play, so one second leaves time to get past it if it is
    // picked first.
    Run(1.0);
    ASSERT_TRUE(manager_->IsPlaying());
    EXPECT_EQ(Playing(), "Good");
}

// Songs without audio are each loaded once; once none is left the music waits, and a song with audio
// that the library gains later is found and played.
TEST_F(MenuMusicTest, EachSongWithoutAudioIsTriedOnceAndTheMusicWaitsWhenNoneHasAudio) {
    AddSong("Silent 1", 0);
    AddSong("Silent 2", 0);
    AddSong("Silent 3", 0);
    LogRecorder log;
    // Counts loads through the log, because a load that finds no stems leaves nothing playing that
    // could be counted. The recorder must exist before Play for the first load to be included.
    auto loads = [&] {
        int count = 0;
        for (const auto& [type, text] : log.messages) count += text.find("Song audio loaded") != std::string::npos ? 1 : 0;
        return count;
    };
    music->Play();
    // Spans several recheck intervals, so a song tried again at each recheck would push the count
    // above three.
    Run(3 * MenuMusic::NoPlayableSongRecheck);
    EXPECT_EQ(loads(), 3) << "one load per song";
    EXPECT_FALSE(manager_->IsPlaying());
    AddSong("Good", 5);
    Run(MenuMusic::NoPlayableSongRecheck + 0.5);
    // Only the new song adds a load: the three silent ones are not tried again when the library
    // grows.
    EXPECT_EQ(loads(), 4);
    EXPECT_TRUE(manager_->IsPlaying());
    EXPECT_EQ(Playing(), "Good");
}

TEST_F(MenuMusicTest, LeavingTheWindowPausesTheSongAndComingBackResumesIt) {
    AddSong("Long", 5);
    music->Play();
    Run(0.5);
    ASSERT_TRUE(manager_->IsPlaying());
    engine::Application::SetFocused(false);
    Run(0.2);
    // The position is read after 0.2 s without focus, when the pause has already taken effect.
    // Reading it at the moment focus is lost could include a little more playback and break the
    // tight comparison below.
    const double paused = manager_->Position();
    Run(1.0);
    EXPECT_TRUE(manager_->IsPaused());
    EXPECT_NEAR(manager_->Position(), paused, 1e-9) << "no new song and no progress while away";
    engine::Application::SetFocused(true);
    Run(0.5);
    EXPECT_TRUE(manager_->IsPlaying());
    EXPECT_EQ(Playing(), "Long");
    // Passing the paused position by 0.3 s within half a second shows that the song went on from
    // there; a restart from the beginning could not be told apart by name alone.
    EXPECT_GT(manager_->Position(), paused + 0.3);
}

TEST_F(MenuMusicTest, ASongSelectPreviewReplacesTheMenuSong) {
    zanvel::SongEntry& song = AddSong("Menu", 5);
    music->Play();
    Run(0.2);
    ASSERT_EQ(Playing(), "Menu");
    // The preview uses the same folder as the menu song, so the empty name below comes from the
    // manager letting go of its menu song and not from a change of folder.
    manager_->LoadPreview({song.folderPath, false, {}, -1});
    EXPECT_EQ(Playing(), "");
}

}  // namespace
}  // namespace gameplaytest
