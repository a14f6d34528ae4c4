// The neck and the meters of a five-fret highway on screen under the offscreen GL context: a held
// fret lights its button's head, and the star-power bar fills to its fraction. Each picture is also
// written to the build folder (neck-*.png), to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "gameplay/GameplayHighways.h"
#include "highway/FretAnimator.h"
#include "highway/NeckController.h"
#include "highway/SPBar.h"
#include "render/Camera.h"
#include "render/PngWriter.h"
#include "render/SpriteRenderer.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/PixelProbe.h"

namespace highwaytest {
namespace {

// Builds one real highway and reads colours back from rendered frames. The order in a test is
// step, Picture, At: Picture replaces the stored frame, and At samples that frame rather than the
// live scene.
class NeckPicture : public ::testing::Test {
protected:
    // The settings are registered before the highway is created. The draw time is fixed at 0 and
    // the note list is empty, so nothing but what a test does changes the picture.
    NeckPicture() : driver_(engine::TestDriverOptions{.window = true, .width = 640, .height = 360}) {
        testsupport::RegisterGameSettingsOnce();
        auto* highways = engine::GameObject::Create(zanvel::GameplayHighways::ObjectName)->AddComponent<zanvel::GameplayHighways>();
        zanvel::GameplayHighways::Source source;
        source.notes = &notes_;
        source.drawTime = [] { return 0.0; };
        highway_ = &highways->AddHighway(source, 0);
        driver_.Step(2);
    }

    void Picture(const std::string& name) {
        frame_ = driver_.Screenshot();
        engine::Image image(frame_.width, frame_.height);
        image.pixels = frame_.rgba;
        engine::WritePng(std::filesystem::path(ZANVEL_BINARY_DIR) / ("neck-" + name + ".png"), image);
    }

    // Screen y counts up from the bottom while frame rows count down from the top, hence the flip:
    // in a frame 360 high, y 0 is row 359. The colour is returned by value and outlives the next
    // Picture.
    testsupport::Rgb At(glm::vec3 world) const {
        const glm::vec3 screen = highway_->camera->WorldToScreenPoint(world, frame_.width, frame_.height);
        return testsupport::At(frame_, static_cast<int>(screen.x), frame_.height - 1 - static_cast<int>(screen.y));
    }

    engine::TestDriver driver_;
    zanvel::NoteList notes_;
    // Points at the highway that AddHighway returned by reference; the fixture does not own it.
    zanvel::GameplayHighways::Highway* highway_ = nullptr;
    engine::CapturedFrame frame_;
};

TEST_F(NeckPicture, AHeldFretLightsItsButtonsHead) {
    // The cast is unchecked and relies on the first fret of this highway being a FretAnimator.
    auto* green = static_cast<zanvel::FretAnimator*>(highway_->neck->frets[0]);
    const glm::vec3 head = green->headRenderer->transform()->position();
    Picture("frets-released");
    const testsupport::Rgb released = At(head);

    highway_->neck->ShowHeldFrets(0b00001);
    driver_.Step(10);  // the head sinks to its pressed height
    Picture("green-held");
    // The position is read again because the head has moved; the old point could miss it.
    const testsupport::Rgb held = At(green->headRenderer->transform()->position());
    EXPECT_GT(held.g, released.g + 40) << "the head light is on";
    EXPECT_GT(held.g, held.r + 40) << "in green";
    EXPECT_GT(held.g, held.b + 40) << "in green";
    // Sampled from the same frame as the held button, so the two differ by the mask alone.
    const testsupport::Rgb red = At(highway_->neck->frets[1]->transform()->position());
    EXPECT_LT(red.g, held.g - 40) << "the red button beside it is not lit green";
}

TEST_F(NeckPicture, TheStarPowerBarFillsToItsFraction) {
    zanvel::SPBar* bar = highway_->starPowerMeter;
    engine::SpriteRenderer* fill = bar->barRenderer;
    const float length = fill->sprite->size().y;
    // Turns a share of the bar into a world position through the fill's local y axis: share 0.25
    // is a quarter of the sprite's length from its origin.
    auto along = [&](float share) { return fill->transform()->TransformPoint({0, share * length, 0}); };
    Picture("star-power-empty");
    const testsupport::Rgb emptyLow = At(along(0.25f));
    bar->SetFill(0.4f, false);
    // A frame must pass between setting the fill and taking the picture.
    driver_.Step();
    Picture("star-power-40");
    const testsupport::Rgb low = At(along(0.25f));

    // 0.25 and 0.6 lie well inside the filled and the empty part. The later pair, 0.36 and 0.44,
    // pins the edge to within 0.04 on either side of the 0.4 that was set.
    const testsupport::Rgb high = At(along(0.6f));
    auto brightness = [](testsupport::Rgb c) { return c.r + c.g + c.b; };
    EXPECT_GT(brightness(low), brightness(emptyLow) + 120) << "filled below 40 %";
    EXPECT_LT(brightness(high), brightness(low) - 120) << "empty above 40 %";
    const testsupport::Rgb justBelow = At(along(0.36f));
    const testsupport::Rgb justAbove = At(along(0.44f));
    EXPECT_GT(brightness(justBelow), brightness(justAbove) + 120) << "the fill ends at 40 %";
}

}  // namespace
}  // namespace highwaytest
