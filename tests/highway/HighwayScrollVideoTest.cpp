/*
 * Drives a HighwayScroll beside a SpriteRenderer through engine frames, to check how a video
 * highway plays, pauses and fails. The speed arithmetic is tested alone through the static
 * VideoPlaybackSpeed. The other two tests point a highway at a temporary folder, fill in the
 * component's fields before the first step, because the clip is prepared during stepping, and then
 * read the outcome from the sprite's colour and texture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StrikeCore/GameSetting.h"
#include "StrikeCore/VideoHighwaySettings.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "highway/HighwayScroll.h"
#include "render/SpriteRenderer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestVideoClip.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

TEST(HighwayVideoSpeed, TheNoteSpeedScalesThePlaybackWhenAskedAndNeverPast15) {
    // With scaling on, 10 * 7 = 70 is held at 15 and 2 * 3 gives 6; with it off the note speed is
    // ignored, so 10 stays 10 and 1 stays 1.
    const struct {
        float speed;
        bool scale;
        float noteSpeed;
        float expected;
    } cases[] = {{10, true, 7, 15}, {2, true, 3, 6}, {10, false, 7, 10}, {1, false, 12, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(HighwayScroll::VideoPlaybackSpeed(c.speed, c.scale, c.noteSpeed), c.expected) << c.speed << " " << c.noteSpeed;
}

TEST(HighwayVideo, AVideoHighwayPlaysItsClipOnTheSurfaceTintedAndPausesWithTheGame) {
    engine::TestDriver driver;
    testsupport::TempDir dir("video-highway");
    const fs::path folder = dir.path() / "Neon";
    testsupport::WriteTestClip(folder / "clip.mp4", 20, 10);  // 2 s, a new colour every 0.1 s
    fs::rename(folder / "clip.mp4", folder / "highway.webm");

    // The component is given only the folder, which now holds just highway.webm, so the clip has
    // to be found there.
    StrikeCore::HighwayData highway{false, "Neon", folder.string(), true, std::make_shared<StrikeCore::VideoHighwaySettings>()};
    highway.videoHighwaySettings->InitHighwaySettings("highway_video_test");
    highway.videoHighwaySettings->highwayScrollingEnabled->SetCurrentValue(0);
    highway.videoHighwaySettings->highwayTransparency->SetCurrentValue(0.5f);
    highway.videoHighwaySettings->playbackSpeed->SetCurrentValue(2.0f);
    highway.videoHighwaySettings->mirroredRepeat->SetCurrentValue(1);

    engine::GameObject* object = engine::GameObject::Create("Highway Surface");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* scroll = object->AddComponent<HighwayScroll>();
    bool paused = false;
    double time = 0;
    // Both lambdas capture by reference, so later writes to paused reach the component. The note
    // time stays 0 throughout: the clip's progress comes from the frames.
    scroll->noteTime = [&] { return time; };
    scroll->gamePaused = [&] { return paused; };
    scroll->highway = highway;
    driver.Step();
    ASSERT_TRUE(scroll->video().prepared());
    EXPECT_FALSE(scroll->scrollingEnabled);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
    EXPECT_FLOAT_EQ(scroll->playbackSpeed, 2.0f);

    // The first picture can take real time to arrive, hence the wait of up to 20 s; the extra step
    // lets the component put the texture on the sprite.
    ASSERT_TRUE(driver.StepUntilWithin([&] { return scroll->video().texture() != nullptr; }, std::chrono::seconds(20)));
    driver.Step();
    const engine::Texture* shown = renderer->sprite->texture();
    ASSERT_EQ(shown, scroll->video().texture().get()) << "the surface shows the clip";
    EXPECT_EQ(shown->wrapMode, engine::TextureWrapMode::Mirror);

    // Paused, the clip stands still; it goes on when the game does.
    paused = true;
    // One frame passes with the flag set before the clip time is noted; the next ten must then
    // leave it exactly equal.
    driver.Step();
    const double pausedAt = scroll->video().time();
    driver.Step(10);
    EXPECT_EQ(scroll->video().time(), pausedAt);
    EXPECT_FALSE(scroll->video().isPlaying());
    paused = false;
    driver.Step(10);
    EXPECT_TRUE(scroll->video().isPlaying());
    // The expected value has no pausedAt term, because the clip counts from 0 again on resuming.
    EXPECT_NEAR(scroll->video().time(), 10 * driver.frameDelta() * 2, 1e-6) << "two clip seconds per second, from 0 after the pause";
}

TEST(HighwayVideo, AClipThatCannotBePlayedLeavesTheSurfaceAsItWas) {
    engine::TestDriver driver;
    testsupport::TempDir dir("broken-highway");
    // The temporary folder is empty, so there is no clip to prepare.
    StrikeCore::HighwayData highway{false, "Broken", dir.path().string(), true, std::make_shared<StrikeCore::VideoHighwaySettings>()};
    highway.videoHighwaySettings->InitHighwaySettings("highway_broken_test");
    engine::GameObject* object = engine::GameObject::Create("Highway Surface");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* scroll = object->AddComponent<HighwayScroll>();
    scroll->noteTime = [] { return 0.0; };
    scroll->highway = highway;
    driver.Step(3);
    EXPECT_FALSE(scroll->video().prepared());
    ASSERT_TRUE(renderer->sprite.has_value()) << "the built-in surface stays";
    EXPECT_FLOAT_EQ(renderer->color.a, 1.0f);
}

}  // namespace
}  // namespace zanvel
