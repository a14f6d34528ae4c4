// The boot scene's message box as it appears in the rendered frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"
#include "services/GameServicesManager.h"
#include "shell/AndroidStorage.h"
#include "shell/GameSettings.h"
#include "shell/UnpackingScene.h"
#include "tests/shell/GameFoldersForTest.h"
#include "ui/UIInput.h"

namespace zanvel {
namespace {

using engine::CapturedFrame;
using engine::ui::UIInput;

// A quarter of the reference resolution: one pixel is four canvas units.
constexpr int kWidth = 480, kHeight = 270;

// Areas of the frame, in pixels (right and bottom exclusive).
struct Area {
    int x0, y0, x1, y1;
};
constexpr Area kTitle{125, 84, 355, 101};
constexpr Area kSpinner{228, 144, 253, 167};
constexpr Area kButton{208, 170, 273, 185};
constexpr glm::vec2 kButtonCentre{240, 177};

bool IsPanel(const std::uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] > 25 && p[2] < 70 && p[2] > p[0]; }
bool IsAccent(const std::uint8_t* p) { return p[2] > 180 && p[0] < 120; }
bool IsText(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

std::vector<bool> Mask(const CapturedFrame& frame, Area area, bool (*test)(const std::uint8_t*)) {
    std::vector<bool> mask;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) mask.push_back(test(frame.at(x, y)));
    return mask;
}

long Count(const CapturedFrame& frame, Area area, bool (*test)(const std::uint8_t*)) {
    const std::vector<bool> mask = Mask(frame, area, test);
    return std::count(mask.begin(), mask.end(), true);
}

struct MessageBoxFixture : ::testing::Test {
    MessageBoxFixture() {
        UIInput::Reset();
        GameSettings::RefreshRateSource = [] { return 60; };
        UnpackingScene::LoadSettings();
        engine::SceneManager::RegisterScene(UnpackingScene::MainMenuScene, [] {});
        // Nothing to unpack and services that never start: the boot waits and shows nothing by itself.
        AndroidStorage::WriteUnpackVersion();
        engine::GameObject* services = engine::GameObject::Create("GameServicesManager");
        services->AddComponent<GameServicesManager>();
        services->SetActive(false);
        scene = engine::GameObject::Create("UnpackingScene")->AddComponent<UnpackingScene>();
        scene->servicesTimeLimit = 1e6;
        driver.Step();
    }
    ~MessageBoxFixture() override { UIInput::Reset(); }

    void Click(glm::vec2 pixel) {
        UIInput::InjectPointerMove(pixel);
        UIInput::InjectPointerButton(true);
        UIInput::InjectPointerButton(false);
        driver.Step();
    }

    GameFoldersForTest folders;
    engine::TestDriver driver{engine::TestDriverOptions{.window = true, .width = kWidth, .height = kHeight}};
    UnpackingScene* scene = nullptr;
};

TEST_F(MessageBoxFixture, ErrorBoxIsACentredPanelWhoseButtonRunsTheActionUntilHidden) {
    const CapturedFrame before = driver.Screenshot();
    EXPECT_FALSE(IsPanel(before.at(kWidth / 2, kHeight / 2)));
    Click(kButtonCentre);  // nothing to press yet

    int pressed = 0;
    scene->ShowMessage(false, "Error while loading CLI chart", "Unable to load chart file /songs/x/notes.chart.",
                       [&] { ++pressed; }, "OK");
    driver.Step();
    const CapturedFrame shown = driver.Screenshot();
    // The 240 x 120 pixel panel sits in the middle of the frame and nowhere else.
    for (auto [x, y] : {std::pair{124, 79}, {356, 79}, {124, 191}, {356, 191}, {126, 135}})
        EXPECT_TRUE(IsPanel(shown.at(x, y))) << "panel at " << x << "," << y;
    for (auto [x, y] : {std::pair{114, 135}, {366, 135}, {240, 70}, {240, 200}})
        EXPECT_FALSE(IsPanel(shown.at(x, y))) << "outside at " << x << "," << y;
    EXPECT_GT(Count(shown, kTitle, IsText), 60);
    EXPECT_EQ(Count(shown, kSpinner, IsAccent), 0);  // an error does not spin
    // The button: accent at its edges, its caption in the middle.
    EXPECT_TRUE(IsAccent(shown.at(kButton.x0 + 2, kButton.y0 + 2)));
    EXPECT_TRUE(IsAccent(shown.at(kButton.x1 - 3, kButton.y1 - 3)));
    EXPECT_GT(Count(shown, kButton, IsText), 8);

    Click(kButtonCentre);
    EXPECT_EQ(pressed, 1);
    Click({kButton.x1 + 20, kButtonCentre.y});  // on the panel, beside the button
    EXPECT_EQ(pressed, 1);

    scene->HideMessage();
    driver.Step();
    const CapturedFrame hidden = driver.Screenshot();
    EXPECT_FALSE(scene->messageBox.active);
    EXPECT_EQ(Count(hidden, {100, 60, 380, 210}, IsPanel), 0);
    EXPECT_EQ(Count(hidden, {100, 60, 380, 210}, IsText), 0);
    Click(kButtonCentre);
    EXPECT_EQ(pressed, 1);
}

TEST_F(MessageBoxFixture, BusyBoxSpinsWithoutAButtonAndANewMessageReplacesTheOld) {
    int pressed = 0;
    scene->ShowMessage(false, "Missing Permissions", "Game needs storage permissions to boot.", [&] { ++pressed; },
                       "Retry");
    scene->ShowMessage(true, "Loading CLI Gameplay", "Please wait while the song is loaded.");
    driver.Step();
    const CapturedFrame first = driver.Screenshot();
    EXPECT_GT(Count(first, kTitle, IsText), 60);
    EXPECT_GT(Count(first, kSpinner, IsAccent), 100);
    EXPECT_EQ(Count(first, kButton, IsAccent), 0);
    EXPECT_EQ(Count(first, kButton, IsText), 0);
    Click(kButtonCentre);  // the earlier button is gone with its action
    EXPECT_EQ(pressed, 0);

    driver.Step(10);
    const CapturedFrame later = driver.Screenshot();
    EXPECT_GT(Count(later, kSpinner, IsAccent), 100);
    EXPECT_TRUE(Mask(first, kSpinner, IsAccent) != Mask(later, kSpinner, IsAccent)) << "the spinner turns";
}

}  // namespace
}  // namespace zanvel
