/*
 * Runs the boot sequence without a window: taking over settings, unpacking, waiting for the
 * services and reaching the main menu. BootFixture loads the settings and registers an empty main
 * menu scene, and Boot creates the services manager before the boot scene. The tests then step
 * frames of fixed length, so waits are measured in simulated time and InMainMenu tells when the
 * boot has ended.
 */
#include "shell/UnpackingScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"
#include "services/GameServicesManager.h"
#include "shell/AndroidStorage.h"
#include "shell/GameSettings.h"
#include "tests/shell/FileTextForTest.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

bool InMainMenu() { return engine::SceneManager::GetActiveScene().name == UnpackingScene::MainMenuScene; }

TEST(UnpackingScene, LoadTimeStepTakesOverTheOlderSettingsFileAndReadsIt) {
    GameFoldersForTest folders;
    GameSettings::RefreshRateSource = [] { return 60; };
    // The file starts in the persistent folder and must turn up in the data folder. It has no
    // video section, so finding one afterwards shows that the file was written again after being
    // read.
    WriteText(folders.persistent / "settings.ini", "[game]\nno_fail = 0\n");
    UnpackingScene::PreUnityInit();
    EXPECT_TRUE(fs::exists(folders.data / "settings.ini"));
    EXPECT_EQ(GameSettings::noFail->CurrentValue(), 0);
    EXPECT_NE(ReadText(folders.data / "settings.ini").find("[video]"), std::string::npos);  // defaults written back
}

struct BootFixture : ::testing::Test {
    BootFixture() {
        GameSettings::RefreshRateSource = [] { return 60; };
        UnpackingScene::LoadSettings();
        // The empty loader lets the boot switch to the menu scene by name without building a menu.
        engine::SceneManager::RegisterScene(UnpackingScene::MainMenuScene, [] {});
    }
    // A boot scene whose services manager starts only when `servicesStart` is true.
    UnpackingScene* Boot(bool servicesStart, double timeLimit) {
        engine::GameObject* services = engine::GameObject::Create("GameServicesManager");
        services->AddComponent<GameServicesManager>();
        // Deactivated before any frame is stepped, so the manager exists but does not start.
        if (!servicesStart) services->SetActive(false);
        auto* boot = engine::GameObject::Create("UnpackingScene")->AddComponent<UnpackingScene>();
        boot->servicesTimeLimit = timeLimit;
        return boot;
    }

    GameFoldersForTest folders;
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 0.1}};
};

TEST_F(BootFixture, UnpacksThenWaitsForTheServicesBeforeTheMainMenu) {
    UnpackingScene* boot = Boot(true, 1000);
    driver.Step();
    EXPECT_EQ(boot->messageBox.title, "Unpacking files...");
    EXPECT_TRUE(boot->messageBox.spinner);
    EXPECT_FALSE(boot->messageBox.buttonShown);
    // Fifty frames of 0.1 are about 5 units of time, far below the limit of 1000, so the menu
    // can't be reached here by running out of time.
    ASSERT_TRUE(driver.StepUntil(InMainMenu, 50));
    EXPECT_TRUE(AndroidStorage::IsUnpackCurrent());
    EXPECT_TRUE(fs::is_directory(folders.data / "Logs"));
}

TEST_F(BootFixture, ServicesThatNeverStartHoldTheBootOnlyForTheTimeLimit) {
    // Marks the unpacking as already done, leaving the services as the one thing to wait for.
    AndroidStorage::WriteUnpackVersion();
    UnpackingScene* boot = Boot(false, 2.0);
    // Ten frames make 1.0 of the 2.0 allowed, so the boot must still be waiting. The 30 frames
    // below go up to 4.0, well past the limit.
    driver.Step(10);
    EXPECT_FALSE(InMainMenu());
    EXPECT_TRUE(boot->messageBox.title.empty());  // nothing to unpack: no message
    ASSERT_TRUE(driver.StepUntil(InMainMenu, 30));
}

TEST_F(BootFixture, MessageBoxButtonRunsItsAction) {
    UnpackingScene* boot = Boot(true, 1000);
    int pressed = 0;
    boot->ShowMessage(false, "Missing Permissions", "Game needs storage permissions to boot.", [&] { ++pressed; }, "Retry");
    boot->PressMessageButton();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(boot->messageBox.buttonCaption, "Retry");
    boot->ShowMessage(true, "Next", "No button");
    // The second message came without an action, so this press must not run the one left from the
    // first message; the count stays at 1.
    boot->PressMessageButton();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(boot->messageBox.buttonShown);
}

}  // namespace
}  // namespace zanvel
