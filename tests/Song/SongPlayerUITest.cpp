/*
 * Tests the song player's list and playback, mostly against a fake audio layer that records calls,
 * and once against the real one. Start fills the rows from a folder of packages, PlayClicked marks
 * a row as pending, and Update does the loading and starting. The tests therefore step Update by
 * hand and check what reached the audio side after each step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Song/PreviewAudioPlayer.h"
#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "Song/SongPlayerUI.h"
#include "Song/SongScanSettings.h"
#include "audio/AudioSystem.h"
#include "shell/GameUtils.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
namespace fs = std::filesystem;

namespace {

// Records what the player asks of the audio manager; playing lasts until Stop.
class FakeAudio final : public ISongPlayerAudio {
public:
    bool IsPlaying() override { return playing; }
    // Only counts the request and leaves playing set, so a test decides itself when the fade has
    // finished by clearing the flag.
    void FadeOutAndStop() override { ++fades; }
    // Records the load even when the returned length will keep the song from being played.
    double LoadSong(SongEntry& song) override {
        loaded.push_back(song.Name()->text);
        return length;
    }
    void Play() override { playing = true; }
    // The recorded volumes start at -1, which neither expected value equals, so a call that never
    // came is noticed.
    void SetMusicVolume(int percent) override { volume = percent; }
    void ApplyVolumes(int percent) override { stemVolume = percent; }

    bool playing = false;
    int fades = 0;
    double length = 30.0;
    int volume = -1;
    int stemVolume = -1;
    std::vector<std::string> loaded;
};

}  // namespace

// Each test gets its own folder with one package that should be listed and two files that should
// not. The fake is shared by pointer, so the test changes the very object the player asks.
class SongPlayerUITest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(songs.path());
        fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", songs / "demo.sng");
        fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", songs / "LOUD.SNG");
        std::ofstream(songs / "readme.txt") << "not a song";
        player.songsFolder = songs.path();
        player.menuVolume = [] { return 35; };
        player.audio = fake;
    }
    void TearDown() override {
        // The environment and the library are reached through static calls, so they are emptied
        // here to keep one test's songs out of the next.
        SongEnvironment::Reset();
        SongLibrary::Clear();
    }

    testsupport::TempDir songs{"preview-songs"};
    std::shared_ptr<FakeAudio> fake = std::make_shared<FakeAudio>();
    // Declared last and so destroyed first, while the folder and the fake still exist.
    SongPlayerUI player;
};

// Of the three files only demo.sng gets a row: LOUD.SNG has the same content but its extension
// differs in case.
TEST_F(SongPlayerUITest, ListsOnlyPackagesWithTheExactExtension) {
    player.Start();
    ASSERT_EQ(player.rows.size(), 1u);
    EXPECT_FALSE(player.rows[0]->songNameText().empty());
    EXPECT_EQ(player.rows[0]->songNameText(), player.rows[0]->GetSong()->Name()->text);
    EXPECT_FALSE(player.rows[0]->GetSong()->videoBackground);
}

// A second choice while a song plays fades the first out; it starts on the first frame after
// playback has stopped, and starts again whenever playback stops.
TEST_F(SongPlayerUITest, ASecondChoiceWaitsForTheFirstToStop) {
    player.Start();
    // The folder yields a single row, so a second one is added for the same song; the two are told
    // apart by their address, not by their song.
    player.AddRow(player.rows[0]->GetSong());
    AudioControls& first = *player.rows[0];
    AudioControls& second = *player.rows[1];

    first.PlayClicked();
    EXPECT_EQ(fake->fades, 0);
    // The click alone loads nothing; this step loads the song, starts it and passes on the menu
    // volume of 35.
    player.Update();
    EXPECT_TRUE(fake->playing);
    EXPECT_EQ(fake->volume, 35);
    EXPECT_EQ(fake->stemVolume, 100);

    second.PlayClicked();
    EXPECT_EQ(fake->fades, 1);
    EXPECT_EQ(player.GetPending(), &second);
    // The first song still counts as playing, so the pending row has to wait and the load count
    // stays at 1.
    player.Update();
    EXPECT_EQ(fake->loaded.size(), 1u);
    fake->playing = false;
    player.Update();
    EXPECT_EQ(fake->loaded.size(), 2u);

    // The second row stays pending after it starts, so the next stop makes Update load it again,
    // the third load in all.
    fake->playing = false;
    player.Update();
    EXPECT_EQ(fake->loaded.size(), 3u);
    EXPECT_EQ(player.GetPending(), &second);
}

// The player lists its packages from the folder where the scan finds the built-in songs.
TEST_F(SongPlayerUITest, ListsTheBuiltInSongsTheScanFinds) {
    const fs::path builtIn = SongScanSettings::Defaults().builtInSongsFolder;
    EXPECT_EQ(builtIn, GameUtils::GetBuiltInSongsFolder());
    fs::create_directories(builtIn);
    fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", builtIn / "built-in.sng",
                  fs::copy_options::overwrite_existing);
    // A fresh player is needed because the fixture's one already points at the temporary folder;
    // this one keeps its default folder.
    SongPlayerUI defaults;
    defaults.audio = fake;
    defaults.Start();
    ASSERT_EQ(defaults.rows.size(), 1u);
    EXPECT_EQ(defaults.rows[0]->GetSong()->folderPath, (builtIn / "built-in.sng").string());
    fs::remove_all(builtIn);
}

TEST_F(SongPlayerUITest, ASongWithoutLengthIsNotPlayed) {
    fake->length = 0;
    player.Start();
    player.rows[0]->PlayClicked();
    player.Update();
    EXPECT_FALSE(fake->playing);
    EXPECT_EQ(player.GetPending(), nullptr);
    // The failed attempt cleared the pending row, so another step must not load the song a second
    // time.
    player.Update();
    EXPECT_EQ(fake->loaded.size(), 1u);
}

// The package's stems play through the audio layer (the null output here) and fade out.
TEST_F(SongPlayerUITest, ThePackagePlaysThroughTheAudioLayer) {
    ASSERT_TRUE(engine::AudioSystem::Init());
    {
        auto audio = std::make_shared<PreviewAudioPlayer>();
        player.audio = audio;
        player.Start();
        player.rows[0]->PlayClicked();
        player.Update();
        EXPECT_EQ(audio->StemCount(), 2);
        EXPECT_TRUE(audio->IsPlaying());
        // The audio clock moves only when the test steps it, so one step is needed before the
        // position can be above zero.
        engine::AudioSystem::Update(0.05);
        EXPECT_GT(engine::AudioSystem::GetPosition(audio->Mixer()), 0);
        float volume = 0;
        ASSERT_TRUE(engine::AudioSystem::GetAttribute(audio->Mixer(), engine::AudioAttribute::Volume, volume));
        // The menu volume is a percentage while the mixer takes a fraction: 35 becomes 0.35.
        EXPECT_FLOAT_EQ(volume, 0.35f);

        audio->FadeOutAndStop();
        // The fade needs repeated steps to finish. The limit of 40 steps of 0.02, 0.8 in total,
        // keeps a fade that never ends from hanging the test; the check below then fails instead.
        for (int i = 0; i < 40 && audio->IsPlaying(); ++i) engine::AudioSystem::Update(0.02);
        EXPECT_FALSE(audio->IsPlaying());
    }
    engine::AudioSystem::Free();
}
