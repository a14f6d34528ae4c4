#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "menus/AddStencilBuffer.h"
#include "menus/CanvasFader.h"
#include "menus/ResizeEE.h"
#include "menus/ScaleWorldSpaceCanvas.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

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

// Target sizes with the scale factor and the canvas size (in units) a fitted canvas gets there.
struct FitCase {
    int width, height;
    float scale, canvasWidth, canvasHeight;
};
constexpr FitCase FitCases[] = {{2560, 1440, 4.0f / 3.0f, 1920, 1080}, {1440, 1080, 0.75f, 1920, 1440},
                                {2520, 1080, 1.0f, 2520, 1080}};

TEST(CanvasFit, ReferenceResolutionScalesToFitTheScreen) {
    engine::TestDriver driver;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    for (const FitCase& c : FitCases) {
        engine::ui::Canvas::SetTargetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->size().x, c.canvasWidth);
        EXPECT_FLOAT_EQ(canvas->size().y, c.canvasHeight);
    }
    engine::ui::Canvas::SetTargetSize(0, 0);
}

// A camera texture made with a 16-bit depth buffer has no stencil: a sprite drawn inside a sprite mask
// shows outside it too. Given a stencil buffer at start, the texture has 24 bits and the sprite is cut
// to the mask.
TEST(StencilBuffer, ACameraTextureWithLessDepthGets24BitsAndMaskedSpritesClipOnIt) {
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "with the stencil buffer added" : "as made");
        engine::TestDriver driver{engine::TestDriverOptions{.window = true}};
        engine::RenderTarget target(64, 64, 16);
        engine::Texture white(engine::Image(1, 1, {255, 255, 255, 255}));
        engine::GameObject* eye = engine::GameObject::Create("Texture Camera");
        eye->transform()->SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;  // 16 pixels a unit
        camera->targetTexture = &target;
        if (added) eye->AddComponent<zanvel::AddStencilBuffer>()->renderTexture = &target;
        engine::GameObject::Create("Mask")->AddComponent<engine::SpriteMask>()->sprite =
            engine::Sprite::Create(&white, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f);  // 1 x 1 unit in the middle
        auto* masked = engine::GameObject::Create("Masked")->AddComponent<engine::SpriteRenderer>();
        masked->sprite = engine::Sprite::Create(&white, {0, 0, 1, 1});
        masked->size = glm::vec2(4, 4);
        masked->color = {1, 0, 0, 1};
        masked->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        driver.Step();  // starts the components and draws the frame, the camera into its texture

        EXPECT_EQ(target.depth(), added ? 24 : 16);
        const engine::Image picture = target.ReadPixels();
        engine::RenderTarget::BindDefault();
        const auto red = [&](int x, int y) { return picture.pixels[(std::size_t(y) * 64 + std::size_t(x)) * 4]; };
        EXPECT_GT(red(32, 32), 250) << "inside the mask";
        if (added) {
            EXPECT_LT(red(8, 8), 5) << "outside the mask the sprite is cut off";
        } else {
            EXPECT_GT(red(8, 8), 250) << "without a stencil nothing cuts the sprite";
        }
    }
}

// A world-space canvas in front of the main camera is laid out as the reference fitted to the camera's
// target and fills the camera's view exactly: its corners are the target's corners.
TEST(CanvasFit, AWorldSpaceCanvasFillsTheMainCamerasViewAtEachTargetSize) {
    engine::TestDriver driver;
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    engine::ui::Canvas* canvas = zanvel::ScaleWorldSpaceCanvas::CreateFittedCanvas("World Canvas", camera);
    auto* rect = canvas->gameObject()->GetComponent<engine::ui::RectTransform>();
    for (const FitCase& c : FitCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::RenderTarget target(c.width, c.height);
        camera->targetTexture = &target;
        zanvel::ScaleWorldSpaceCanvas::RefreshAll();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->size().x, c.canvasWidth);
        EXPECT_FLOAT_EQ(canvas->size().y, c.canvasHeight);
        const glm::mat4& world = canvas->transform()->localToWorldMatrix();
        const glm::vec3 low = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(-rect->sizeDelta / 2.0f, 0, 1)), c.width, c.height);
        const glm::vec3 high = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(rect->sizeDelta / 2.0f, 0, 1)), c.width, c.height);
        EXPECT_NEAR(low.x, 0, 0.05);
        EXPECT_NEAR(low.y, 0, 0.05);
        EXPECT_NEAR(high.x, c.width, 0.05);
        EXPECT_NEAR(high.y, c.height, 0.05);
        // The pixel a quarter of the way in from the top-left corner finds the canvas point a screen-space
        // layout has there.
        engine::ui::Canvas::SetTargetSize(c.width, c.height);
        const glm::vec2 point = canvas->ScreenToCanvas({static_cast<float>(c.width) / 4, static_cast<float>(c.height) / 4});
        engine::ui::Canvas::SetTargetSize(0, 0);
        EXPECT_NEAR(point.x, c.canvasWidth / 4, 0.05);
        EXPECT_NEAR(point.y, c.canvasHeight * 3 / 4, 0.05);
        camera->targetTexture = nullptr;
    }
}

}  // namespace
}  // namespace menustest
