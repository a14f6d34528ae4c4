// The road on from a chosen song, in-process with the game's own scenes: song select hands the song to
// gameplay, a bot plays it, the results screen shows it, the seat readies up, and the main menu opens
// song select again on the row of the song that was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"
#include "gameplay/EndOfSong.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/ProfileStore.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/FadeBehaviour.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuScene.h"
#include "menus/SongSelect.h"
#include "shell/AndroidStorage.h"
#include "shell/GlobalVariables.h"
#include "shell/UnpackingScene.h"
#include "tests/shell/GameFoldersForTest.h"
#include "tests/shell/GameStateForTest.h"
#include "tests/support/ZanvelProcess.h"
#include "ui/Text.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

// Each song has its own note count, so the charts (and the songs' checksums) differ.
void WriteSong(const fs::path& folder, const std::string& name, int notes) {
    testsupport::WriteChartSong(folder,
                                {.name = name,
                                 .silence = 6,
                                 .namesItsAudio = false,
                                 .tracks = {{"ExpertSingle", testsupport::NotesOnBeats(4, 4 + notes)}},
                                 .artist = "Road Tester",
                                 .ini = "charter = Road Charter\n"});
}

// The main menu scene as the executable builds it: the fader, the game state, the song scan, the menus.
void BuildMainMenu() {
    CreateFaderAndGameState();
    BuildMainMenuScene();
}

class ResultsRoad : public ::testing::Test {
protected:
    ResultsRoad() {
        UnpackingScene::LoadSettings();
        AndroidStorage::WriteUnpackVersion();
    }
    ~ResultsRoad() override { SongLibrary::Songs.clear(); }
    void Press(int action) {
        driver.InjectInput({.player = 0, .action = action, .kind = engine::ScriptedInput::Kind::Down});
        driver.Step();
        driver.InjectInput({.player = 0, .action = action, .kind = engine::ScriptedInput::Kind::Up});
        driver.Step(3);
    }
    GameFoldersForTest folders;
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 1.0 / 60.0}};
};

TEST_F(ResultsRoad, ABotPlayedSongReachesTheResultsAndSongSelectComesBackOnItsRow) {
    WriteSong(folders.data / "Songs" / "Alpha", "Alpha Road", 5);
    WriteSong(folders.data / "Songs" / "Beta", "Beta Road", 6);
    WriteSong(folders.data / "Songs" / "Gamma", "Gamma Road", 7);
    engine::SceneManager::RegisterScene(UnpackingScene::MainMenuScene, BuildMainMenu);
    GameplayScenes::Register();
    engine::SceneManager::LoadScene(UnpackingScene::MainMenuScene);
    ASSERT_TRUE(driver.StepUntilWithin([] {
        auto* scan = engine::Object::FindObjectOfType<SongScan>();
        return SongLibrary::SongCount() == 3 && scan && !scan->IsRunning() && SongLibrary::IsReady();
    })) << SongLibrary::SongCount() << " songs";
    GlobalVariables& state = *GlobalVariables::instance;
    PlayerSlot& seat = *state.playerSlots[0];
    seat.inputPlayer = &engine::Input::GetPlayer(0);
    seat.profile = state.profileStore->GetOrCreateProfile(true, false);
    state.profileStore->ClaimProfile(*seat.profile);
    seat.profile->isBot.SetCurrentValue(1);

    // The song select of the main menu, on the chosen song; its choice hands the song on.
    auto* mainMenu = engine::Object::FindObjectOfType<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    mainMenu->links.OpenSongSelect();
    mainMenu->gameObject()->SetActive(false);
    driver.Step(3);
    auto* songSelect = engine::Object::FindObjectOfType<SongSelect>();
    ASSERT_NE(songSelect, nullptr);
    std::shared_ptr<SongEntry> chosen;
    for (const auto& song : SongLibrary::Songs) {
        if (song->Name_StrippedTags() == "Beta Road") chosen = song;
    }
    ASSERT_NE(chosen, nullptr);
    songSelect->SelectSong(chosen.get());
    driver.Step(2);
    const int row = songSelect->SelectedIndex();
    songSelect->ConfirmSelection();
    ASSERT_EQ(state.currentSong, chosen);
    // Player selection is the next screen; the seat is already set, so gameplay starts.
    FadeBehaviour::ChangeScene("Gameplay");

    ASSERT_TRUE(driver.StepUntil([] { return engine::Object::FindObjectOfType<EndOfSong>() != nullptr; }, 3000));
    EndOfSong* results = engine::Object::FindObjectOfType<EndOfSong>();
    driver.Step(30);
    EXPECT_EQ(results->songName->text, "Beta Road");
    EXPECT_EQ(results->artistName->text, "Road Tester");
    EXPECT_FALSE(results->score->text.empty());
    EXPECT_NE(results->score->text, "0");
    ASSERT_NE(results->statsBoxes[0], nullptr);
    EXPECT_TRUE(results->statsBoxes[0]->gameObject()->activeSelf());
    EXPECT_FALSE(results->statsBoxes[1]->gameObject()->activeSelf());
    EXPECT_EQ(results->statsBoxes[0]->stats.notesHit, 6);

    // The seat readies up; every seat being ready leaves for the main menu, which opens song select.
    Press(engine::InputAction::Green);
    ASSERT_TRUE(driver.StepUntil([] { return engine::Object::FindObjectOfType<SongSelect>() != nullptr; }, 600));
    driver.Step(5);
    songSelect = engine::Object::FindObjectOfType<SongSelect>();
    EXPECT_EQ(engine::Object::FindObjectOfType<MainMenu>(), nullptr);
    EXPECT_EQ(songSelect->SelectedIndex(), row);
    EXPECT_EQ(SongLibrary::GetRow(songSelect->SelectedIndex()).song, chosen.get());
    EXPECT_FALSE(state.returnToSongSelect);
}

}  // namespace
}  // namespace zanvel
