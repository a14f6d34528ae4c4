/*
 * Runs the game state against temporary folders and a stepped engine, from its first frame through
 * song folders, custom content, settings saves and language changes. The fixture loads the
 * settings, and Create then makes the component and steps one frame, so a test prepares files or
 * options before Create when start-up should see them and calls the reload itself otherwise. Scans
 * and saves take several frames, so the driver is stepped until they report that they are done.
 * Settings, the song library and the localizer are shared by the whole process, and tests clean up
 * the library and the localizer after use.
 */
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
#include "shell/Localizer.h"
#include "shell/TipLanguage.h"
#include "shell/TranslateRichText.h"
#include "Song/SongLibrary.h"
#include "tests/shell/EngineLogRecorder.h"
#include "ui/Text.h"
#include "tests/shell/FileTextForTest.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;
using StrikeCore::Instrument;

// The game state created as the main menu creates it, over fresh folders with the built-in files current.
struct GameStateFixture : ::testing::Test {
    // The folders and the driver are members, so both exist before this body runs and the settings
    // load from the fresh folders. Writing the unpack version marks the built-in files as current.
    GameStateFixture() {
        GameSettings::RefreshRateSource = [] { return 60; };
        UnpackingScene::LoadSettings();
        AndroidStorage::WriteUnpackVersion();
    }
    // The single step is what runs the state's first frame. Tests rely on start-up being finished
    // when this returns.
    GlobalVariables* Create() {
        auto* state = engine::GameObject::Create("GlobalVariables")->AddComponent<GlobalVariables>();
        driver.Step();
        return state;
    }
    // Makes a song in memory only: the path lies below Songs, but no folder or chart is written.
    // The metadata is indexed by kind, and only name and artist are filled, which is enough for
    // the text and set list tests.
    std::shared_ptr<SongEntry> Song(const std::string& name, const std::string& artist) {
        auto song = std::make_shared<SongEntry>((folders.data / "Songs" / name).string());
        song->metadata[static_cast<std::size_t>(MetadataKind::Name)] = SongMetadataValue::Create(MetadataKind::Name, name, 0);
        song->metadata[static_cast<std::size_t>(MetadataKind::Artist)] =
            SongMetadataValue::Create(MetadataKind::Artist, artist, 0);
        return song;
    }

    // Declared before the driver, so the driver is destroyed first, while the folders still exist.
    GameFoldersForTest folders;
    engine::TestDriver driver;
};

TEST_F(GameStateFixture, CreationAndFirstFrameSetUpTheRun) {
    // Set before Create, because start-up is what passes the rate on to the input layer.
    GameSettings::pollRate->SetCurrentValue(500);
    GlobalVariables* state = Create();
    ASSERT_EQ(GlobalVariables::instance, state);
    EXPECT_TRUE(state->startupComplete);
    EXPECT_EQ(state->playerSlots.size(), 4u);
    EXPECT_EQ(state->versionHash.size(), 40u);
    EXPECT_EQ(state->videoExtensions, ".mp4|.avi|.webm|.vp8|.ogv|.mpeg");
    EXPECT_EQ(engine::Input::GetJoystickRefreshRate(), 500) << "the input layer takes the poll_rate setting";
    for (const char* folder : {"Songs", "Screenshots", "Custom/Video Backgrounds", "Custom/Video Highways",
                               "Custom/Highways", "Custom/Image Backgrounds", "Custom/Colors"})
        EXPECT_TRUE(fs::is_directory(folders.data / folder)) << folder;
    // The custom folders are empty at this point, and start-up leaves both background choices at
    // their default of -2.
    EXPECT_EQ(GameSettings::backgroundImage->CurrentValue(), -2);
    EXPECT_EQ(GameSettings::backgroundVideo->CurrentValue(), -2);

    // Player profiles find their colours through the colour manager.
    ASSERT_NE(state->colorManager, nullptr);
    EXPECT_EQ(ProfileServices::Current().ColorProfileNames(), state->colorManager->ProfileNames);
    // An unknown profile name falls back to the default colours instead of giving null.
    EXPECT_EQ(ProfileServices::Current().GetColorProfile("Unknown"), state->colorManager->GetProfile("DefaultColors"));

    // A second copy removes its component and leaves the first in charge.
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<GlobalVariables>();
    driver.Step();
    // The component goes away during the step, but its game object stays, which is why it can
    // still be asked here.
    EXPECT_EQ(other->GetComponent<GlobalVariables>(), nullptr);
    EXPECT_EQ(GlobalVariables::instance, state);
}

TEST_F(GameStateFixture, SongFolderListNormalisesAndSkipsRepeats) {
    GlobalVariables* state = Create();
    const fs::path music = folders.data / "music";
    // Five entries shrink to two folders. The first loses its trailing slash, so the third repeats
    // it; the empty one and the one with a null character inside are dropped. The explicit length
    // 8 keeps the text after the null character in the string.
    GameSettings::songPaths->SetCurrentValue(
        {(music.string() + "/"), "", music.string(), std::string("bad\0path", 8), (music / "more").string()});
    // Start-up has already built a list from the earlier setting, so the change takes effect only
    // through this call.
    state->BuildSongFolderList();
    ASSERT_EQ(state->songFolders.size(), 3u);
    // The game's own Songs folder leads the list, although it is not in the setting.
    EXPECT_EQ(state->songFolders[0], state->songsFolder);
    EXPECT_EQ(state->songFolders[1], music.string());
    EXPECT_EQ(state->songFolders[2], (music / "more").string());
}

// The scan takes cache_file and allow_duplicate_songs from the settings each time it starts.
TEST_F(GameStateFixture, SongScanTakesItsSettingsAtEachStart) {
    const std::string chart =
        "[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n[ExpertSingle]\n{\n  0 = N 0 0\n}\n";
    // Both folders get identical files, so the two songs differ in nothing but their path, which
    // makes the second a duplicate.
    for (const char* name : {"a", "b"}) {
        WriteText(folders.data / "Songs" / name / "song.ini", "[song]\nname = Same\nsong_length = 1000\n");
        WriteText(folders.data / "Songs" / name / "notes.chart", chart);
    }
    // The scan object is made before the game state, and the first scan then runs during start-up
    // without a StartScan call here.
    auto* scan = engine::GameObject::Create("SongScan")->AddComponent<SongScan>();
    Create();
    // The scan spreads over frames, so the library is looked at only once the scan says it has
    // stopped.
    ASSERT_TRUE(driver.StepUntilWithin([scan] { return !scan->IsRunning(); }));
    EXPECT_EQ(SongLibrary::Songs.size(), 1u) << "the same chart twice is one song by default";
    EXPECT_TRUE(fs::exists(folders.persistent / "songcache.bin"));

    // Both options change between two scans of the same component. The second scan must therefore
    // read them again and not keep what it saw at the first.
    GameSettings::allowDuplicateSongs->SetCurrentValue(1);
    GameSettings::cacheFile->SetCurrentValue("other cache.bin");
    StrikeCore::Settings::Commit(true);
    scan->StartScan(true);
    ASSERT_TRUE(driver.StepUntilWithin([scan] { return !scan->IsRunning(); }));
    EXPECT_EQ(SongLibrary::Songs.size(), 2u);
    EXPECT_TRUE(fs::exists(folders.persistent / "other cache.bin"));
    // The library is static and would carry these songs into later tests.
    SongLibrary::Clear();
}

// Removing a folder in the folder panel takes it out of the folders the next scan walks.
TEST_F(GameStateFixture, RemovingASongFolderRebuildsTheScanFolders) {
    GlobalVariables* state = Create();
    GameSettings::songPaths->SetCurrentValue({(folders.data / "music").string()});
    state->BuildSongFolderList();
    // Two folders: the game's own Songs folder and the added one.
    ASSERT_EQ(state->songFolders.size(), 2u);
    SongPathsManager manager;
    manager.Open();
    ASSERT_EQ(manager.Rows.size(), 2u);
    // Row 0 stands for the game's own folder, so row 1 is the added one. Deleting it must bring
    // the list back to the own folder alone.
    manager.DeleteFolder(manager.Rows[1]);
    EXPECT_EQ(state->songFolders, std::vector<std::string>{state->songsFolder});
    // The song environment holds a list of its own, which has to change together with the state's.
    // If only one did, the two would disagree on which folders count.
    EXPECT_EQ(SongEnvironment::Current().songFolders, state->songFolders);
}

TEST_F(GameStateFixture, CurrentSongFileFollowsTheTemplateAndTheExportSwitch) {
    GlobalVariables* state = Create();
    // The artist carries markup, and the expected texts below show that the tags are stripped.
    state->currentSong = Song("Song", "<b>Artist</b>");
    GameSettings::customSongExport->SetCurrentValue("%s - %a");
    struct Case {
        int speed;
        const char* text;
    };
    // A speed other than 100 is added after the song name. The case with 100 comes last on
    // purpose: it leaves the speed there for the file check below, which expects no percentage.
    for (const Case& c : {Case{150, "Song (150%) - Artist"}, Case{100, "Song - Artist"}}) {
        GameSettings::songSpeed->SetCurrentValue(c.speed);
        EXPECT_EQ(state->FormatCurrentSong(), c.text);
    }
    const fs::path file = folders.data / "currentsong.txt";
    // With the switch at 0 the call must not even create the file. This has to be checked before
    // the first write with the switch on.
    GameSettings::songExport->SetCurrentValue(0);
    state->WriteCurrentSongFile(false);
    EXPECT_FALSE(fs::exists(file));
    GameSettings::songExport->SetCurrentValue(1);
    state->WriteCurrentSongFile(false);
    EXPECT_EQ(ReadText(file), "Song - Artist");
    // Passing true empties the text, so the last song's name does not linger.
    state->WriteCurrentSongFile(true);
    EXPECT_EQ(ReadText(file), "");
}

TEST_F(GameStateFixture, SlotQueriesAndHighwayLookup) {
    GlobalVariables* state = Create();
    // Fills a slot with a remote player's profile that has no name, so a test can set up a line-up
    // by slot and instrument alone.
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
    // Two players give Band even when both play drums. A single instrument is reported only while
    // exactly one slot is taken, and an empty line-up gives None.
    EXPECT_EQ(state->GetCommonInstrument(), Instrument::Band);

    state->highwayList = {{false, "Blue", "a.png", false, nullptr}, {false, "Red", "b.png", false, nullptr}};
    EXPECT_EQ(state->IndexOfHighway("Random"), -1);
    EXPECT_EQ(state->IndexOfHighway("Red"), 1);
    // An unknown name gives 0, the same answer as for the first highway. A caller that must tell
    // the two apart has to compare the name at the returned index, as later tests do.
    EXPECT_EQ(state->IndexOfHighway("Nothing"), 0);
}

// The settings menu's reload lists every file once again, however often it runs, and a folder of
// video highways that only groups others ("Sets") is no unreadable entry to warn of.
TEST_F(GameStateFixture, CustomHighwaysAndBackgroundsAreListedOnceAtEveryReloadWithoutWarnings) {
    GlobalVariables* state = Create();
    const fs::path custom = folders.data / "Custom";
    // The files are empty, as listing goes by name and place and does not decode them. The video
    // highway sits one level deeper, inside the grouping folder.
    WriteText(custom / "Video Highways" / "Sets" / "My.Highway" / "highway.webm", "");
    WriteText(custom / "Highways" / "Blue.png", "");
    WriteText(custom / "Image Backgrounds" / "Sky.jpg", "");
    EngineLogRecorder log;
    // Three rounds, because a list that was appended to and not rebuilt would hold each file three
    // times.
    for (int reload = 0; reload < 3; ++reload) state->ReloadCustomContent(false);
    EXPECT_EQ(CountMessages(log, "Skipped"), 0u);
    // After the built-in ones, drawn by the art generator; each custom file once.
    const auto& list = state->highwayList;
    // Also guards the indexing below: size() is unsigned, so size() - 2 on a shorter list would
    // wrap round to a huge index.
    ASSERT_GE(list.size(), 2u);
    // Video highways are listed before image highways. The folder "My.Highway" is shown as "My",
    // without the part from the dot on.
    EXPECT_EQ(list[list.size() - 2].name, "My");
    EXPECT_TRUE(list[list.size() - 2].isVideoHighway);
    EXPECT_EQ(list.back().name, "Blue");
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& h) { return h.name == "Blue"; }), 1);
    EXPECT_EQ(state->videoHighwayFiles.size(), 1u);
    ASSERT_TRUE(state->imageBackgrounds);
    EXPECT_EQ(state->imageBackgrounds->size(), 1u);
    // As many as the image files written above, even after three reloads.
    EXPECT_EQ(state->thumbnailImages.size(), 2u);
    // The test never writes this file, so the reload has created it, in the highway's own folder
    // and not in the grouping one.
    EXPECT_TRUE(fs::exists(custom / "Video Highways" / "Sets" / "My.Highway" / "config.ini"));
}

TEST_F(GameStateFixture, GameIconsDecodeFirstFoundWinsAndBrokenImagesAreSkipped) {
    GlobalVariables* state = Create();
    // The two icons differ in case, size and colour. They fall under the one key "band", and size
    // and colour tell which of them was kept.
    engine::WritePng(folders.persistent / "iconCache" / "Band.png", engine::Image(2, 3, {255, 0, 0, 255}));
    engine::WritePng(folders.data / "Custom" / "Game Icons" / "band.png", engine::Image(5, 5, {0, 0, 255, 255}));
    WriteText(folders.data / "Custom" / "Game Icons" / "broken.png", "not an image");
    state->LoadGameIcons();
    ASSERT_TRUE(state->gameIcons.contains("band"));
    EXPECT_FALSE(state->gameIcons.contains("broken"));
    const engine::Sprite& sprite = *state->gameIcons.at("band");
    // A size of 2 by 3 means the icon from the cache folder won over the 5 by 5 custom one.
    EXPECT_EQ(sprite.rect(), (engine::Rect{0, 0, 2, 3}));
    EXPECT_EQ(sprite.pivot(), glm::vec2(0, 0));
    EXPECT_EQ(sprite.pixelsPerUnit(), 100);
    const engine::Texture& icon = *sprite.texture();
    // The first byte is red at full strength, which again points to the cached icon, since the
    // custom one is blue.
    EXPECT_EQ(icon.GetRawTextureData()[0], 255);
    EXPECT_EQ(icon.wrapMode, engine::TextureWrapMode::Clamp);
    // The sprite keeps its texture after the map lets go of it.
    const auto kept = state->gameIcons.at("band");
    state->gameIcons.clear();
    EXPECT_EQ(kept->texture()->width(), 2);
}

TEST_F(GameStateFixture, DisplayModeWatchUpdatesTheSettingAndTellsListeners) {
    GlobalVariables* state = Create();
    int told = 0;
    // The listener refers to a local counter, which outlives the steps below.
    state->fullScreenModeChanged.push_back([&] { ++told; });
    // Changing the mode calls nobody by itself. The state compares the mode during its frame, so
    // the setting and the listeners follow only after the step.
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::Windowed);
    driver.Step();
    EXPECT_EQ(GameSettings::fullscreen->CurrentValue(), 0);
    EXPECT_EQ(told, 1);
    driver.Step();
    EXPECT_EQ(told, 1);  // only changes are told
    // Switching back checks the other direction: the setting returns to 1 and the listener is told
    // a second time.
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::FullScreenWindow);
    driver.Step();
    EXPECT_EQ(GameSettings::fullscreen->CurrentValue(), 1);
    EXPECT_EQ(told, 2);
}

TEST_F(GameStateFixture, SettingsSaveRunsInTheBackgroundAndClearsItsFlag) {
    GlobalVariables* state = Create();
    auto* label = engine::GameObject::Create("SavingText")->AddComponent<engine::ui::Text>();
    // The label is made after the game state and is not handed to it, yet SaveSettings must switch
    // it on. It starts disabled so that the switch can be seen.
    label->SetEnabled(false);
    // Takes the opposite of the current value, so the save has a real change to write whatever the
    // option was before.
    const int flipped = GameSettings::noFail->CurrentValue() == 1 ? 0 : 1;
    GameSettings::noFail->SetCurrentValue(flipped);
    state->SaveSettings(false);
    // Flag and label are checked before any frame is stepped: both are set within the call itself,
    // while clearing them takes later frames.
    EXPECT_TRUE(GlobalVariables::isSavingSettings);
    EXPECT_TRUE(label->enabled());
    ASSERT_TRUE(driver.StepUntilWithin([] { return !GlobalVariables::isSavingSettings; }));
    EXPECT_FALSE(label->enabled());

    // A scene change in the middle of a save takes the label away; the save ends without touching it.
    GameSettings::noFail->SetCurrentValue(1 - flipped);
    state->SaveSettings(false);
    // Destroyed while the save is still under way. The save must finish and clear its flag even
    // though the label it switched on is gone.
    engine::Object::Destroy(label->gameObject());
    ASSERT_TRUE(driver.StepUntilWithin([] { return !GlobalVariables::isSavingSettings; }));
    // The reference tests as empty once its object is destroyed, which is how the end of a save
    // can tell that there is no label to switch off.
    EXPECT_FALSE(state->savingText);
    // A third save, now without a label, and the only one whose result is read from the file. It
    // shows that losing the label does not stop later saves from being written.
    GameSettings::noFail->SetCurrentValue(flipped);
    state->SaveSettings(false);
    ASSERT_TRUE(driver.StepUntilWithin([] { return !GlobalVariables::isSavingSettings; }));
    EXPECT_NE(ReadText(GameSettings::GetSettingsPath()).find("no_fail = " + std::to_string(flipped)), std::string::npos);
}

TEST_F(GameStateFixture, ALoopingLinkInTheCustomFolderSkipsOnlyThatEntry) {
    const fs::path custom = folders.data / "Custom";
    // Making a link does not create its folder, so each of the four folders has to exist before
    // the loop below reaches it.
    for (const char* folder : {"Game Icons", "Video Highways"}) fs::create_directories(custom / folder);
    engine::WritePng(custom / "Game Icons" / "band.png", engine::Image(2, 2, {255, 0, 0, 255}));
    WriteText(custom / "Image Backgrounds" / "Sky.jpg", "");
    fs::create_directories(custom / "Colors");
    WriteText(custom / "Colors" / "Mine.ini", "");
    for (const char* folder : {"Game Icons", "Image Backgrounds", "Colors", "Video Highways"})
        fs::create_symlink("loop.png", custom / folder / "loop.png");  // points at itself
    // The recorder and the files come before Create, because the loading done at start-up is what
    // is tested.
    EngineLogRecorder log;
    GlobalVariables* state = Create();
    // The good file next to each link must still be loaded: the icon, the background and the
    // colour profile.
    EXPECT_TRUE(state->gameIcons.contains("band"));
    ASSERT_TRUE(state->imageBackgrounds);
    EXPECT_EQ(state->imageBackgrounds->size(), 1u);
    EXPECT_GE(state->colorManager->IndexOfProfile("Mine"), 0);
    // At least one message for each of the four folders. More are allowed, as an entry may be
    // mentioned again.
    EXPECT_GE(CountMessages(log, "loop.png"), 4u);
    // This message would mean that loading was given up as a whole and not just for the one entry.
    EXPECT_EQ(CountMessages(log, "Custom content could not be loaded"), 0u);
}

TEST_F(GameStateFixture, TheBuiltInHighwaysAreListedWithTheirPictures) {
    GlobalVariables* state = Create();
    state->ReloadCustomContent(false);
    for (const char* name : {"default", "Aurora", "Ember", "Midnight", "Steel"}) {
        SCOPED_TRACE(name);
        const std::int32_t index = state->IndexOfHighway(name);
        // Comparing the name is needed because an unknown highway gives index 0, which would
        // otherwise pass as a hit.
        ASSERT_EQ(state->highwayList[static_cast<std::size_t>(index)].name, name);
        const auto image = state->LoadHighwayTexture(index, false);
        ASSERT_TRUE(image);
        // The built-in pictures share one size, 256 by 1600, and a change to how they are drawn
        // has to keep it.
        EXPECT_EQ(image->width(), 256);
        EXPECT_EQ(image->height(), 1600);
    }
}

TEST_F(GameStateFixture, HighwayImagesComeFromTheirFilesAndVideoHighwaysHaveNoneWithoutAThumbnail) {
    GlobalVariables* state = Create();
    const fs::path custom = folders.data / "Custom";
    // The odd size of 4 by 2 sets this picture apart from the 256 by 1600 of the built-in ones, so
    // the size check proves that the file itself was loaded.
    engine::WritePng(custom / "Highways" / "Blue.png", engine::Image(4, 2, {0, 0, 255, 255}));
    WriteText(custom / "Video Highways" / "Moving" / "highway.webm", "");
    // The files were written after start-up had listed the folders, so they are unknown until this
    // reload.
    state->ReloadCustomContent(false);
    const std::int32_t blue = state->IndexOfHighway("Blue");
    const std::int32_t moving = state->IndexOfHighway("Moving");
    ASSERT_TRUE(state->highwayList[static_cast<std::size_t>(blue)].name == "Blue");
    const auto image = state->LoadHighwayTexture(blue, false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 2);
    // A video highway has no still picture to load, so the result is empty and a caller must be
    // ready for that.
    EXPECT_FALSE(state->LoadHighwayTexture(moving, false));
    // No thumbnail cache is running, so no thumbnail is found.
    EXPECT_FALSE(state->LoadHighwayTexture(blue, true));
    // One past the end and -1 both give an empty result instead of reaching outside the list. -1
    // matters in practice, as it is the index IndexOfHighway gives for "Random".
    EXPECT_FALSE(state->LoadHighwayTexture(static_cast<std::int32_t>(state->highwayList.size()), false));
    EXPECT_FALSE(state->LoadHighwayTexture(-1, false));
}

TEST_F(GameStateFixture, NextSetlistSongFollowsTheLibrarysSetList) {
    GlobalVariables* state = Create();
    // The list belongs to the library and is static, so it is cleared at the end of the test.
    SongLibrary::SetlistSongs = {Song("One", "A"), Song("Two", "B")};
    EXPECT_FALSE(state->HasNextSetlistSong());  // not playing a set list
    state->isSetlist = true;
    state->setlistIndex = 0;
    EXPECT_TRUE(state->HasNextSetlistSong());
    // Index 1 is the last of two songs, so nothing follows it. With index 0 song 1 is still to
    // come.
    state->setlistIndex = 1;
    EXPECT_FALSE(state->HasNextSetlistSong());
    SongLibrary::SetlistSongs.clear();
}

TEST_F(GameStateFixture, ALanguageChangeTranslatesTheShownTextsAgain) {
    // The setting's index 0 names German, while the run still shows English.
    fs::create_directories(folders.persistent / "languages");
    // The order of the sections decides the language index: [de] comes first and so becomes index
    // 0. The names shown are the native ones, "Deutsch" and "English".
    WriteText(folders.persistent / "LanguagePluralRules.txt", "[de]\nnative = Deutsch\n[en]\nnative = English\n");
    WriteText(folders.persistent / "languages" / "de.yaml", "de:\n  Enabled: Aktiviert\n");
    // The localizer is shared by the process, so it is brought to a known English state before any
    // label is made.
    Localizer::Instance().SetEngine(nullptr);
    Localizer::Instance().SetLanguage("English");
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* label = object->AddComponent<engine::ui::Text>();
    // The key is the same word as the English text, so the check before the change expects
    // "Enabled" and the one after it "Aktiviert".
    object->AddComponent<TipLanguage>()->Key = "Enabled";
    engine::GameObject* richObject = engine::GameObject::Create("RichLabel");
    auto* richLabel = richObject->AddComponent<engine::ui::Text>();
    richObject->AddComponent<TranslateRichText>()->Key = "Enabled";
    // The two components fill in their texts during a frame. The checks below make sure the labels
    // start out in English, as otherwise the later change would prove nothing.
    driver.Step();
    ASSERT_EQ(label->text, "Enabled");
    ASSERT_EQ(richLabel->text, "Enabled");

    // The game state's first frame applies the configured language to what is already shown.
    GlobalVariables* state = Create();
    ASSERT_EQ(state->languageNames, (std::vector<std::string>{"Deutsch", "English"}));
    EXPECT_EQ(Localizer::Instance().CurrentLanguage(), "Deutsch");
    // Neither label was touched by the test since the check above, so the new texts come from the
    // game state's first frame alone.
    EXPECT_EQ(label->text, "Aktiviert");
    EXPECT_EQ(richLabel->text, "Aktiviert");
    // The result tells whether the language changed. Asking again for the one already shown gives
    // false.
    EXPECT_FALSE(state->ApplyLanguage()) << "the language shown already";
    // Drops the German texts so that later tests in the process do not meet them.
    Localizer::Instance().SetEngine(nullptr);
}

}  // namespace
}  // namespace zanvel
