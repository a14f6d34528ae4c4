// The note animation clock and the star-power lighting of the highway.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "highway/AnimatorColorBehavior.h"
#include "highway/NoteAnimator.h"
#include "highway/SpNeckRenderer.h"
#include "highway/StarPowerController.h"
#include "highway/TrackSidebarColoring.h"
#include "highway/HighwayTuning.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

// The frame counters are static and shared by all animators, so the test sets both before the
// first tick instead of relying on what earlier code left in them.
TEST(NoteAnimator, FramesAdvanceAtTheirRatesAndWrapAtSixteen) {
    zanvel::NoteAnimator animator;
    animator.frameCount = 16;
    animator.noteFrameTime = 1.0f / 20;
    animator.starFrameTime = 1.0f / 10;
    zanvel::NoteAnimator::noteFrame = 14;
    zanvel::NoteAnimator::starFrame = 0;
    // Notes: 0.26 / 0.05 gives five frames with 0.01 s left over. Stars: 0.26 / 0.1 gives two with
    // 0.06 s left.
    animator.Tick(0.26f);  // a long frame: five note frames and two star frames
    EXPECT_EQ(zanvel::NoteAnimator::noteFrame, 3) << "14 + 5 wraps at 16";
    EXPECT_EQ(zanvel::NoteAnimator::starFrame, 2);
    EXPECT_NEAR(animator.noteElapsed, 0.01f, 1e-5f);
    // 0.01 + 0.045 passes 0.05 and 0.06 + 0.045 passes 0.1, so both counters move once; 0.045
    // alone would move neither.
    animator.Tick(0.045f);  // the carried time counts towards the next frames
    EXPECT_EQ(zanvel::NoteAnimator::noteFrame, 4);
    EXPECT_EQ(zanvel::NoteAnimator::starFrame, 3);
}

// Builds a highway with a child object that carries the star-power lights. The tests steer them
// through the neck renderer's deploy and release calls.
class StarPowerLightingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        engine::GameObject* highway = engine::GameObject::Create("Highway");
        engine::GameObject* lights = engine::GameObject::Create("Star Power", highway->transform());
        controller_ = lights->AddComponent<zanvel::StarPowerController>();
        controller_->SetPalette(&palette_);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* pulse = engine::GameObject::Create("Pulse", lights->transform());
            controller_->pulseRenderers.push_back(pulse->AddComponent<engine::SpriteRenderer>());
        }
        engine::GameObject* flash = engine::GameObject::Create("Flash", lights->transform());
        flash->AddComponent<engine::SpriteRenderer>();
        controller_->flashBehaviors.push_back(flash->AddComponent<zanvel::AnimatorColorBehavior>());
        // The lights start switched off. The neck renderer sits on the parent, so it goes on
        // running while they are inactive.
        lights->SetActive(false);
        neck_ = highway->AddComponent<zanvel::SpNeckRenderer>();
    }
    // The setting is static, so a value set by one test would otherwise carry into the next.
    void TearDown() override { zanvel::GameSettings::highwaySp->Reset(); }

    float PulseAlpha() const { return controller_->pulseRenderers[0]->color.a; }

    engine::TestDriver driver_;
    zanvel::NoteColorPalette palette_;
    zanvel::StarPowerController* controller_ = nullptr;
    zanvel::SpNeckRenderer* neck_ = nullptr;
};

TEST_F(StarPowerLightingTest, TheHighwayPulsesWhileStarPowerIsOnAndFadesWithinAThirdOfASecond) {
    driver_.Step();
    neck_->OnStarPowerDeployed();
    driver_.Step();
    EXPECT_TRUE(controller_->gameObject()->activeSelf());
    EXPECT_GT(controller_->flashBehaviors[0]->color.a, 0.5f) << "the activation flash starts bright";
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        driver_.Step();
        lowest = std::min(lowest, PulseAlpha());
        highest = std::max(highest, PulseAlpha());
    }
    // The pulse swings between 0.35 and 1; the tolerance allows for frames that miss the exact
    // turning points.
    EXPECT_NEAR(lowest, 0.35f, 0.02f);
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(controller_->flashBehaviors[0]->color.a, 0.0f) << "and is gone a second later";
    neck_->OnStarPowerReleased();
    // The extra 0.02 s is slack, so that the frame which ends the fade is included.
    driver_.StepSeconds(1.0 / 3.0 + 0.02);
    EXPECT_FLOAT_EQ(PulseAlpha(), 0.0f);
    EXPECT_FALSE(controller_->gameObject()->activeSelf());
    EXPECT_FALSE(neck_->IsLighting());
}

TEST_F(StarPowerLightingTest, ADeploymentDuringTheFadeOutKeepsTheLightsOn) {
    driver_.Step();
    neck_->OnStarPowerDeployed();
    driver_.Step(10);
    neck_->OnStarPowerReleased();
    driver_.Step(5);
    neck_->OnStarPowerDeployed();
    // One second runs past the third of a second in which the interrupted fade would have ended
    // and switched the object off.
    driver_.StepSeconds(1.0);
    EXPECT_TRUE(controller_->gameObject()->activeSelf()) << "the old lighting cannot switch the lights off";
    // 0.3 lies just under the pulse's low point of 0.35, so the check holds wherever in the pulse
    // this frame falls.
    EXPECT_GT(PulseAlpha(), 0.3f);
}

TEST_F(StarPowerLightingTest, WithHighwayLightingOffOnlyTheSoundsPlay) {
    zanvel::GameSettings::highwaySp->SetCurrentValue(0);
    driver_.Step();
    neck_->OnStarPowerDeployed();
    driver_.Step(10);
    EXPECT_TRUE(neck_->starPowerActive);
    EXPECT_FALSE(neck_->IsLighting());
    EXPECT_FALSE(controller_->gameObject()->activeSelf());
}

TEST(AnimatorColorBehavior, ColourTimesColorizeLiftedByBrightness) {
    zanvel::AnimatorColorBehavior behavior;
    behavior.color = {0.5f, 1.0f, 0.0f, 0.4f};
    behavior.colorizeColor = {1.0f, 0.5f, 1.0f, 0.0f};
    behavior.brightness = 0.5f;
    const engine::Color c = behavior.Resolved();
    // Red: 0.5 * 1 = 0.5, then brightness moves it half of the way to 1, giving 0.75. Blue starts
    // from 0 and ends at 0.5. Alpha stays the colour's own 0.4, although the colorize alpha is 0.
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
}

TEST(TrackSidebarColoring, TheModeTintsTheRailAndKeepsOtherValues) {
    engine::TestDriver driver;
    engine::GameObject* rail = engine::GameObject::Create("Rail");
    auto* renderer = rail->AddComponent<engine::SpriteRenderer>();
    engine::MaterialPropertyBlock block;
    // Plays the part of a value written by another component. Setting a property block replaces
    // the old one, so SetMode has to keep what the block already holds when it changes the tint.
    block.SetFloat("_FarLimit", 8);
    renderer->SetPropertyBlock(block);
    auto* coloring = rail->AddComponent<zanvel::TrackSidebarColoring>();
    coloring->SetMode(zanvel::SidebarColorMode::PrecisionMode);
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector("_BlendColor"), zanvel::HighwayTuning::precisionModeRailColor);
    coloring->SetMode(zanvel::SidebarColorMode::DrunkMode);
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector("_BlendColor"), zanvel::HighwayTuning::drunkModeRailColor);
    EXPECT_FLOAT_EQ(block.GetFloat("_FarLimit"), 8);
}

}  // namespace
}  // namespace highwaytest
