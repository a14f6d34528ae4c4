/*
 * Fades the screen to black around a scene change and checks the fader frame by frame. The fixture
 * registers two empty scenes and steps in frames of 0.1 s against a fade of 0.5 s, so a full fade
 * takes about five steps. LoadScene darkens first and switches scene once dark, and the screen
 * then stays dark until FadeFromBlack is called. The fader is a single instance that is kept
 * across scene loads, which lets the tests go on using the same pointer afterwards.
 */
#include "menus/FadeBehaviour.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"
#include "engine/Time.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace zanvel {
namespace {

struct FaderFixture : ::testing::Test {
    FaderFixture() {
        engine::SceneManager::RegisterScene("FadeFrom", [] {});
        engine::SceneManager::RegisterScene("FadeTo", [] {});
        engine::SceneManager::LoadScene("FadeFrom");
        fader = engine::GameObject::Create("Fader")->AddComponent<FadeBehaviour>();
        fader->fadeTime = 0.5f;
        driver.Step();
    }
    bool InTarget() const { return engine::SceneManager::GetActiveScene().name == "FadeTo"; }

    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 0.1}};
    FadeBehaviour* fader = nullptr;
};

TEST_F(FaderFixture, SceneChangeFadesOutInRealTimeWhilePausedAndLeavesThePause) {
    // With the time scale at zero, scaled time stands still, so the fade must run on real time to
    // get anywhere. Three frames are 0.3 s of 0.5 s, about 0.6 alpha; the bound of 0.4 leaves room
    // for a frame of delay.
    engine::Time::SetTimeScale(0.0f);
    fader->LoadScene("FadeTo");
    EXPECT_TRUE(fader->sceneChanging);
    driver.Step(3);
    EXPECT_FALSE(InTarget());
    EXPECT_GT(fader->alpha(), 0.4f);
    EXPECT_TRUE(fader->sceneChanging);
    ASSERT_TRUE(driver.StepUntil([&] { return InTarget(); }, 30));
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The change still counts as running in the frame in which the new scene appears and ends one
    // step later.
    driver.Step();
    EXPECT_FALSE(fader->sceneChanging);
    EXPECT_EQ(FadeBehaviour::Instance, fader);  // the fader outlives the scene
}

TEST_F(FaderFixture, ChangeWhileDarkLoadsAtOnceAndFadeFromBlackClearsTheScreen) {
    fader->LoadScene("FadeTo");
    ASSERT_TRUE(driver.StepUntil([&] { return InTarget(); }, 30));
    fader->LoadScene("FadeFrom");
    // Two frames are too short for a 0.5 s fade, so arriving in time shows that no second fade-out
    // was run.
    driver.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "FadeFrom");

    fader->FadeFromBlack();
    // isDark turns false as soon as the fade begins, while the picture itself needs the six frames
    // below.
    EXPECT_FALSE(fader->isDark());
    driver.Step(6);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
    fader->FadeFromBlack();  // already clear: nothing happens
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
}

TEST_F(FaderFixture, TheFadeImageIsPutAwayOnceClearAndShownForTheNextFade) {
    engine::GameObject* image = engine::GameObject::Create("FadeImage", fader->transform());
    image->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    fader->fadeGraphic = image->AddComponent<engine::ui::Image>();
    // The image starts inactive, so LoadScene has to switch it on itself for the fade to be seen.
    image->SetActive(false);
    fader->LoadScene("FadeTo");
    ASSERT_TRUE(driver.StepUntil([&] { return InTarget(); }, 30));
    EXPECT_TRUE(image->activeSelf());
    fader->FadeFromBlack();
    driver.Step(3);
    EXPECT_TRUE(image->activeSelf()) << "still fading";
    EXPECT_GT(fader->fadeGraphic->color.a, 0.0f);
    driver.Step(3);
    EXPECT_FLOAT_EQ(fader->fadeGraphic->color.a, 0.0f);
    EXPECT_FALSE(image->activeSelf()) << "a clear image is not drawn";
    fader->LoadScene("FadeFrom");
    driver.Step();
    EXPECT_TRUE(image->activeSelf());
}

TEST_F(FaderFixture, ASecondFaderRemovesItselfAndAnUnknownSceneEndsTheChange) {
    engine::GameObject* second = engine::GameObject::Create("Fader2");
    second->AddComponent<FadeBehaviour>();
    // The second fader is marked destroyed within AddComponent, before any frame has run, and
    // Instance still points to the first.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(FadeBehaviour::Instance, fader);

    fader->LoadScene("NoSuchScene");
    driver.Step(10);
    EXPECT_FALSE(fader->sceneChanging);
}

}  // namespace
}  // namespace zanvel
