#include "shell/GlobalVariables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "Song/SongPathsManager.h"
#include "Song/SongScan.h"
#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "render/Image.h"
#include "render/PngWriter.h"
#include "engine/TestDriver.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "gameplay/ProfileServices.h"
#include "shell/ColorManager.h"
#include "shell/AndroidStorage.h"
#include "shell/GameSettings.h"
#include "shell/UnpackingScene.h"
#include "tests/shell/FileTextForTest.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;
using StrikeCore::Instrument;

// The game state created as the main menu creates it, over fresh folders with the built-in files current.
struct GameStateFixture : ::testing::Test {
    GameStateFixture() {
        GameSettings::RefreshRateSource = [] { return 60; };
        UnpackingScene::LoadSettings();
        AndroidStorage::WriteUnpackVersion();
    }
    GlobalVariables* Create() {
        auto* state = engine::GameObject::Create("GlobalVariables")->AddComponent<GlobalVariables>();
        driver.Step();
        return state;
    }
    std::shared_ptr<SongEntry> Song(const std::string& name, const std::string& artist) {
        auto song = std::make_shared<SongEntry>((folders.data / "Songs" / name).string());
        song->metadata[static_cast<std::size_t>(MetadataKind::Name)] = SongMetadataValue::Create(MetadataKind::Name, name, 0);
        song->metadata[static_cast<std::size_t>(MetadataKind::Artist)] =
            SongMetadataValue::Create(MetadataKind::Artist, artist, 0);
        return song;
    }

    GameFoldersForTest folders;
    engine::TestDriver driver;
};

TEST_F(GameStateFixture, CreationAndFirstFrameSetUpTheRun) {
    GameSettings::pollRate->SetCurrentValue(500);
    GlobalVariables* state = Create();
    ASSERT_EQ(GlobalVariables::instance, state);
    EXPECT_TRUE(state->startupComplete);
    EXPECT_EQ(state->playerSlots.size(), 4u);
    EXPECT_EQ(state->versionHash.size(), 40u);
    EXPECT_EQ(state->videoExtensions, ".mp4|.avi|.webm|.vp8|.ogv|.mpeg");
    EXPECT_EQ(engine::Input::GetJoystickRefreshRate(), 500) << "controllers are polled at the set rate";
    for (const char* folder : {"Songs", "Screenshots", "Custom/Video Backgrounds", "Custom/Video Highways",
                               "Custom/Highways", "Custom/Image Backgrounds", "Custom/Colors"})
        EXPECT_TRUE(fs::is_directory(folders.data / folder)) << folder;
    EXPECT_EQ(GameSettings::backgroundImage->CurrentValue(), -2);
    EXPECT_EQ(GameSettings::backgroundVideo->CurrentValue(), -2);

    // Player profiles find their colours through the colour manager.
    ASSERT_NE(state->colorManager, nullptr);
    EXPECT_EQ(ProfileServices::Current().ColorProfileNames(), state->colorManager->ProfileNames);
    EXPECT_EQ(ProfileServices::Current().GetColorProfile("Unknown"), state->colorManager->GetProfile("DefaultColors"));

    // A second copy removes its component and leaves the first in charge.
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<GlobalVariables>();
    driver.Step();
    EXPECT_EQ(other->GetComponent<GlobalVariables>(), nullptr);
    EXPECT_EQ(GlobalVariables::instance, state);
}

TEST_F(GameStateFixture, SongFolderListNormalisesAndSkipsRepeats) {
    GlobalVariables* state = Create();
    const fs::path music = folders.data / "music";
    GameSettings::songPaths->SetCurrentValue(
        {(music.string() + "/"), "", music.string(), std::string("bad\0path", 8), (music / "more").string()});
    state->BuildSongFolderList();
    ASSERT_EQ(state->songFolders.size(), 3u);
    EXPECT_EQ(state->songFolders[0], state->songsFolder);
    EXPECT_EQ(state->songFolders[1], music.string());
    EXPECT_EQ(state->songFolders[2], (music / "more").string());
}

// The scan takes cache_file and allow_duplicate_songs from the settings each time it starts.
TEST_F(GameStateFixture, SongScanTakesItsSettingsAtEachStart) {
    const std::string chart =
        "[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n[ExpertSingle]\n{\n  0 = N 0 0\n}\n";
    for (const char* name : {"a", "b"}) {
        WriteText(folders.data / "Songs" / name / "song.ini", "[song]\nname = Same\nsong_length = 1000\n");
        WriteText(folders.data / "Songs" / name / "notes.chart", chart);
    }
    auto* scan = engine::GameObject::Create("SongScan")->AddComponent<SongScan>();
    Create();
    ASSERT_TRUE(driver.StepUntilWithin([scan] { return !scan->IsRunning(); }));
    EXPECT_EQ(SongLibrary::Songs.size(), 1u) << "the same chart twice is one song by default";
    EXPECT_TRUE(fs::exists(folders.persistent / "songcache.bin"));

    GameSettings::allowDuplicateSongs->SetCurrentValue(1);
    GameSettings::cacheFile->SetCurrentValue("other cache.bin");
    StrikeCore::Settings::Commit(true);
    scan->StartScan(true);
    ASSERT_TRUE(driver.StepUntilWithin([scan] { return !scan->IsRunning(); }));
    EXPECT_EQ(SongLibrary::Songs.size(), 2u);
    EXPECT_TRUE(fs::exists(folders.persistent / "other cache.bin"));
    SongLibrary::Clear();
}

// Removing a folder in the folder panel takes it out of the folders the next scan walks.
TEST_F(GameStateFixture, RemovingASongFolderRebuildsTheScanFolders) {
    GlobalVariables* state = Create();
    GameSettings::songPaths->SetCurrentValue({(folders.data / "music").string()});
    state->BuildSongFolderList();
    ASSERT_EQ(state->songFolders.size(), 2u);
    SongPathsManager manager;
    manager.Open();
    ASSERT_EQ(manager.Rows.size(), 2u);
    manager.DeleteFolder(manager.Rows[1]);
    EXPECT_EQ(state->songFolders, std::vector<std::string>{state->songsFolder});
    EXPECT_EQ(SongEnvironment::Current().songFolders, state->songFolders);
}

TEST_F(GameStateFixture, CurrentSongFileFollowsTheTemplateAndTheExportSwitch) {
    GlobalVariables* state = Create();
    state->currentSong = Song("Song", "<b>Artist</b>");
    GameSettings::customSongExport->SetCurrentValue("%s - %a");
    struct Case {
        int speed;
        const char* text;
    };
    for (const Case& c : {Case{150, "Song (150%) - Artist"}, Case{100, "Song - Artist"}}) {
        GameSettings::songSpeed->SetCurrentValue(c.speed);
        EXPECT_EQ(state->FormatCurrentSong(), c.text);
    }
    const fs::path file = folders.data / "currentsong.txt";
    GameSettings::songExport->SetCurrentValue(0);
    state->WriteCurrentSongFile(false);
    EXPECT_FALSE(fs::exists(file));
    GameSettings::songExport->SetCurrentValue(1);
    state->WriteCurrentSongFile(false);
    EXPECT_EQ(ReadText(file), "Song - Artist");
    state->WriteCurrentSongFile(true);
    EXPECT_EQ(ReadText(file), "");
}

TEST_F(GameStateFixture, SlotQueriesAndHighwayLookup) {
    GlobalVariables* state = Create();
    auto seat = [&](int index, Instrument instrument) {
        auto profile = std::make_shared<PlayerProfile>(-1, "");
        profile->isRemotePlayer = true;
        profile->instrument = instrument;
        state->playerSlots[index]->profile = profile;
    };
    EXPECT_EQ(state->GetCommonInstrument(), Instrument::None);
    seat(0, Instrument::Drums);
    EXPECT_EQ(state->GetCommonInstrument(), Instrument::Drums);
    seat(2, Instrument::Drums);
    EXPECT_EQ(state->GetCommonInstrument(), Instrument::Band);

    state->highwayList = {{false, "Blue", "a.png", false, nullptr}, {false, "Red", "b.png", false, nullptr}};
    EXPECT_EQ(state->IndexOfHighway("Random"), -1);
    EXPECT_EQ(state->IndexOfHighway("Red"), 1);
    EXPECT_EQ(state->IndexOfHighway("Nothing"), 0);
}

TEST_F(GameStateFixture, CustomHighwaysAndBackgroundsAreListed) {
    GlobalVariables* state = Create();
    const fs::path custom = folders.data / "Custom";
    WriteText(custom / "Video Highways" / "Sets" / "My.Highway" / "highway.webm", "");
    WriteText(custom / "Highways" / "Blue.png", "");
    WriteText(custom / "Image Backgrounds" / "Sky.jpg", "");
    state->ReloadCustomContent(false);
    ASSERT_EQ(state->highwayList.size(), 2u);
    EXPECT_EQ(state->highwayList[0].name, "My");
    EXPECT_TRUE(state->highwayList[0].isVideoHighway);
    EXPECT_EQ(state->highwayList[1].name, "Blue");
    EXPECT_EQ(state->videoHighwayFiles.size(), 1u);
    ASSERT_TRUE(state->imageBackgrounds);
    EXPECT_EQ(state->imageBackgrounds->size(), 1u);
    EXPECT_EQ(state->thumbnailImages.size(), 2u);
    EXPECT_TRUE(fs::exists(custom / "Video Highways" / "Sets" / "My.Highway" / "config.ini"));
}

TEST_F(GameStateFixture, GameIconsDecodeFirstFoundWinsAndBrokenImagesAreSkipped) {
    GlobalVariables* state = Create();
    engine::WritePng(folders.persistent / "iconCache" / "Band.png", engine::Image(2, 3, {255, 0, 0, 255}));
    engine::WritePng(folders.data / "Custom" / "Game Icons" / "band.png", engine::Image(5, 5, {0, 0, 255, 255}));
    WriteText(folders.data / "Custom" / "Game Icons" / "broken.png", "not an image");
    state->LoadGameIcons();
    ASSERT_TRUE(state->gameIcons.contains("band"));
    EXPECT_FALSE(state->gameIcons.contains("broken"));
    const auto& icon = *state->gameIcons.at("band");
    EXPECT_EQ(icon.width(), 2);
    EXPECT_EQ(icon.height(), 3);
    EXPECT_EQ(icon.GetRawTextureData()[0], 255);
    EXPECT_EQ(icon.wrapMode, engine::TextureWrapMode::Clamp);
}

TEST_F(GameStateFixture, DisplayModeWatchUpdatesTheSettingAndTellsListeners) {
    GlobalVariables* state = Create();
    int told = 0;
    state->fullScreenModeChanged.push_back([&] { ++told; });
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::Windowed);
    driver.Step();
    EXPECT_EQ(GameSettings::fullscreen->CurrentValue(), 0);
    EXPECT_EQ(told, 1);
    driver.Step();
    EXPECT_EQ(told, 1);  // only changes are told
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::FullScreenWindow);
    driver.Step();
    EXPECT_EQ(GameSettings::fullscreen->CurrentValue(), 1);
    EXPECT_EQ(told, 2);
}

TEST_F(GameStateFixture, SettingsSaveRunsInTheBackgroundAndClearsItsFlag) {
    GlobalVariables* state = Create();
    const int flipped = GameSettings::noFail->CurrentValue() == 1 ? 0 : 1;
    GameSettings::noFail->SetCurrentValue(flipped);
    state->SaveSettings(false);
    EXPECT_TRUE(GlobalVariables::isSavingSettings);
    ASSERT_TRUE(driver.StepUntilWithin([] { return !GlobalVariables::isSavingSettings; }));
    EXPECT_NE(ReadText(GameSettings::GetSettingsPath()).find("no_fail = " + std::to_string(flipped)), std::string::npos);
}

}  // namespace
}  // namespace zanvel
