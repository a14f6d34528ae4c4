#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "menus/CanvasFader.h"
#include "menus/ResizeEE.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"

namespace menustest {
namespace {

using zanvel::CanvasFader;

class FaderTest : public ::testing::Test {
protected:
    FaderTest() {
        object = engine::GameObject::Create("Panel");
        fader = object->AddComponent<CanvasFader>();
        fader->fadeTime = 0.1f;
        driver.Step();
    }
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 1.0 / 60.0}};
    engine::GameObject* object = nullptr;
    CanvasFader* fader = nullptr;
};

TEST_F(FaderTest, FadeOutEndsDeactivatedOnlyWhenAskedAndFadeInComesBack) {
    fader->FadeOut(0.2f);
    EXPECT_TRUE(fader->IsFadingOut());
    driver.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);  // still in the delay
    ASSERT_TRUE(driver.StepUntil([&] { return !object->activeSelf(); }, 300));
    EXPECT_EQ(fader->alpha(), 0.0f);
    EXPECT_FALSE(fader->visible());

    fader->FadeIn(0);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(fader->IsFadingIn());
    ASSERT_TRUE(driver.StepUntil([&] { return !fader->fading(); }, 300));
    EXPECT_EQ(fader->alpha(), 1.0f);

    fader->deactivateWhenHidden = false;
    fader->FadeOut(0);
    ASSERT_TRUE(driver.StepUntil([&] { return !fader->fading(); }, 300));
    EXPECT_EQ(fader->alpha(), 0.0f);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(FaderTest, TwoTimedHidesKeepItHiddenUntilAfterTheSecond) {
    fader->HideTemporarily();
    driver.StepSeconds(0.2);
    EXPECT_LT(fader->alpha(), 0.1f);
    fader->HideTemporarily();
    driver.StepSeconds(0.25);  // 0.45 s after the first, 0.25 s after the second
    EXPECT_LT(fader->alpha(), 0.1f);
    EXPECT_FALSE(fader->IsFadingIn());
    EXPECT_TRUE(object->activeSelf());  // a timed hide never deactivates
    driver.StepSeconds(0.1);
    EXPECT_TRUE(fader->IsFadingIn());
    ASSERT_TRUE(driver.StepUntil([&] { return !fader->fading(); }, 300));
    EXPECT_EQ(fader->alpha(), 1.0f);
    EXPECT_TRUE(fader->deactivateWhenHidden);
}

TEST_F(FaderTest, ShownOrHiddenAtOnce) {
    fader->SetVisibleImmediate(false);
    EXPECT_EQ(fader->alpha(), 0.0f);
    EXPECT_FALSE(object->activeSelf());
    fader->SetVisibleImmediate(true);
    EXPECT_EQ(fader->alpha(), 1.0f);
    EXPECT_TRUE(object->activeSelf());
}

TEST(Letterbox, ViewportIsACentred16By9Band) {
    struct Case {
        int width, height;
        engine::Rect viewport;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1, 1}},
        {1440, 1080, {0, 0.125f, 1, 0.75f}},                    // 4:3: a band of height 0.75
        {2520, 1080, {0.1190476f, 0, 0.7619048f, 1}},           // 21:9: a band about 0.762 wide
        {1080, 1920, {0, 0.3417969f, 1, 0.31640625f}},          // portrait
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const engine::Rect r = zanvel::ResizeEE::LetterboxViewport(c.width, c.height);
        EXPECT_NEAR(r.x, c.viewport.x, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(r.y, c.viewport.y, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(r.width, c.viewport.width, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(r.height, c.viewport.height, 1e-5) << c.width << "x" << c.height;
    }
}

TEST(CanvasFit, ReferenceResolutionScalesToFitTheScreen) {
    engine::TestDriver driver;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    struct Case {
        int width, height;
        float scale, canvasWidth, canvasHeight;
    };
    const Case cases[] = {{2560, 1440, 4.0f / 3.0f, 1920, 1080}, {1440, 1080, 0.75f, 1920, 1440},
                          {2520, 1080, 1.0f, 2520, 1080}};
    for (const Case& c : cases) {
        engine::ui::Canvas::SetTargetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->size().x, c.canvasWidth);
        EXPECT_FLOAT_EQ(canvas->size().y, c.canvasHeight);
    }
    engine::ui::Canvas::SetTargetSize(0, 0);
}

}  // namespace
}  // namespace menustest
