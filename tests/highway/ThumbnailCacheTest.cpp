/*
 * Checks a cache that turns pictures and video clips into small PNG previews on a worker thread.
 * Sources are written to a temporary folder and queued, and the results are judged by the files
 * that appear under names derived from the source paths. A run has a fixed order: start the
 * worker, queue sources, declare the queue finished, wait for the stop; a further run needs a new
 * start. A preview that already exists counts as done, whatever it contains. Size and naming rules
 * are tested without the worker.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "highway/ThumbnailCache.h"
#include "render/PngWriter.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestVideoClip.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;
using Size = ThumbnailCache::Size;

// Reads in binary so that bytes compare unchanged; a file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ThumbnailCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache_ = engine::GameObject::Create("Game State")->AddComponent<ThumbnailCache>();
        cache_->folder = dir_ / "cached-thumbs";
    }
    fs::path Picture(const std::string& name, int width, int height, engine::Color32 colour = {200, 40, 40, 255}) {
        const fs::path path = dir_ / name;
        engine::WritePng(path, engine::Image(width, height, colour));
        return path;
    }
    // Runs the worker over the queued sources and checks that it stops (within a generous bound).
    void RunWorkerToTheEnd() {
        // Has to come before the wait, because the worker stays up for further sources until the
        // queue is declared finished.
        cache_->FinishQueue();
        // WaitUntilStopped takes no time limit, so it runs on a second thread whose future can be
        // waited for with one.
        auto joined = std::async(std::launch::async, [this] { cache_->WaitUntilStopped(); });
        ASSERT_EQ(joined.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the thumbnail worker did not end";
        EXPECT_FALSE(cache_->WorkerRunning());
    }

    engine::TestDriver driver_;
    testsupport::TempDir dir_{"thumbs"};
    ThumbnailCache* cache_ = nullptr;
};

TEST(ThumbnailSize, TheLongSideIs128AndTheOtherFollowsTheShapeWithAtLeastOnePixel) {
    const struct {
        int width, height;
        Size expected;
    } cases[] = {
        {1920, 1080, {128, 72}}, {1080, 1920, {72, 128}}, {500, 500, {128, 128}}, {64, 36, {128, 72}},
        {1000, 5, {128, 1}},     {5, 1000, {1, 128}},     {100000, 1, {128, 1}},  {1, 3, {42, 128}},
    };
    // The short side is cut down to whole pixels and then raised to at least 1: 1x3 gives 42.67
    // and so 42, 1000x5 gives 0.64 and so 1. Small pictures are scaled up, 64x36 to 128x72.
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailCache::ThumbnailSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST_F(ThumbnailCacheTest, PreviewsAreNamedByTheExactSpellingOfTheirPath) {
    const fs::path a = cache_->GetThumbnailPath("/songs/Custom/Sky.png");
    EXPECT_EQ(a.parent_path(), dir_ / "cached-thumbs");
    EXPECT_EQ(a.extension(), ".png");
    EXPECT_EQ(a, cache_->GetThumbnailPath("/songs/Custom/Sky.png"));
    // Letter case and doubled slashes count, as the hash runs over the path text without
    // normalising it.
    EXPECT_NE(a, cache_->GetThumbnailPath("/songs/custom/sky.png"));
    EXPECT_NE(a, cache_->GetThumbnailPath("/songs/Custom//Sky.png"));
    EXPECT_EQ(a.stem().string(), std::to_string(ThumbnailCache::PathHash("/songs/Custom/Sky.png")));
}

TEST_F(ThumbnailCacheTest, TheWorkerMakesImageAndVideoPreviewsOnceAndStops) {
    const fs::path wide = Picture("wide.png", 300, 100);
    const fs::path tall = Picture("tall.png", 50, 200, {30, 30, 220, 255});
    const fs::path clip = dir_ / "clip.mp4";
    testsupport::WriteTestClip(clip, 4, 10, 64, 36);
    // A preview already on disk is kept as it is, even when it is not a picture.
    const fs::path kept = Picture("kept.png", 10, 10);
    fs::create_directories(dir_ / "cached-thumbs");
    // Plain text in place of a PNG makes a rewrite of this preview visible.
    std::ofstream(cache_->GetThumbnailPath(kept)) << "earlier preview";

    cache_->StartWorker();
    EXPECT_FALSE(cache_->WorkerRunning()) << "no thread before there is work";
    for (const fs::path& image : {wide, tall, kept}) cache_->QueueImageThumbnail(image);
    cache_->QueueVideoThumbnail(clip);
    EXPECT_TRUE(cache_->WorkerRunning());
    RunWorkerToTheEnd();

    const engine::CapturedFrame wideThumb = testsupport::ReadPngFile(cache_->GetThumbnailPath(wide));
    EXPECT_EQ(wideThumb.width, 128);
    EXPECT_EQ(wideThumb.height, 42);
    const engine::CapturedFrame tallThumb = testsupport::ReadPngFile(cache_->GetThumbnailPath(tall));
    EXPECT_EQ(tallThumb.width, 32);
    EXPECT_EQ(tallThumb.height, 128);
    ASSERT_GT(tallThumb.rgba.size(), 0u);
    // Samples the centre of the 32x128 preview. Alpha is filled in as 255 so that only the colour
    // counts, and the tolerance of 2 leaves room for rounding while scaling.
    EXPECT_TRUE(testsupport::ColoursClose({tallThumb.at(16, 64)[0], tallThumb.at(16, 64)[1], tallThumb.at(16, 64)[2], 255},
                                          {30, 30, 220, 255}, 2));
    const engine::CapturedFrame clipThumb = testsupport::ReadPngFile(cache_->GetThumbnailPath(clip));
    EXPECT_EQ(clipThumb.width, 128);
    EXPECT_EQ(clipThumb.height, 72);
    ASSERT_GT(clipThumb.rgba.size(), 0u);
    EXPECT_TRUE(testsupport::ColoursClose({clipThumb.at(64, 36)[0], clipThumb.at(64, 36)[1], clipThumb.at(64, 36)[2], 255},
                                          testsupport::ClipFrameColour(0)))
        << "the first picture of the clip";
    EXPECT_EQ(ReadAll(cache_->GetThumbnailPath(kept)), "earlier preview");

    // A second run over the same sources rewrites nothing.
    const auto written = fs::last_write_time(cache_->GetThumbnailPath(wide));
    // The two previews watch for a rewrite in different ways: one by its time stamp, the other by
    // content the worker would not produce.
    std::ofstream(cache_->GetThumbnailPath(tall), std::ios::trunc) << "changed by hand";
    cache_->StartWorker();
    cache_->QueueImageThumbnail(wide);
    cache_->QueueImageThumbnail(tall);
    RunWorkerToTheEnd();
    EXPECT_EQ(fs::last_write_time(cache_->GetThumbnailPath(wide)), written);
    EXPECT_EQ(ReadAll(cache_->GetThumbnailPath(tall)), "changed by hand");
}

TEST_F(ThumbnailCacheTest, BrokenTruncatedOrMissingSourcesGiveNoPreviewAndTheWorkerStillEnds) {
    const fs::path good = Picture("good.png", 64, 64);
    const std::string bytes = ReadAll(good);
    const fs::path truncated = dir_ / "truncated.png";
    // Twenty bytes hold the PNG signature, the header chunk's length and type, and the width, so
    // the height is already missing.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 20);
    const fs::path junk = dir_ / "junk.jpg";
    std::ofstream(junk, std::ios::binary) << std::string(3000, '\x7f');
    const fs::path clip = dir_ / "clip.mp4";
    testsupport::WriteTestClip(clip, 6);
    const fs::path cutClip = dir_ / "cut.mp4";
    std::ofstream(cutClip, std::ios::binary) << ReadAll(clip).substr(0, 300);

    cache_->StartWorker();
    for (const fs::path& image : {truncated, junk, dir_ / "missing.png"}) cache_->QueueImageThumbnail(image);
    // The junk file goes through the video path as well. Each failure must leave the worker able
    // to take the next source.
    for (const fs::path& video : {cutClip, fs::path(junk), dir_ / "missing.mp4"}) cache_->QueueVideoThumbnail(video);
    RunWorkerToTheEnd();
    for (const fs::path& source : {truncated, junk, dir_ / "missing.png", cutClip, dir_ / "missing.mp4"})
        EXPECT_FALSE(fs::exists(cache_->GetThumbnailPath(source))) << source;
}

TEST_F(ThumbnailCacheTest, TheVideoBatchRoutineEndsTheWorkerWhenItsSourcesAreDone) {
    const fs::path clip = dir_ / "clip.mp4";
    testsupport::WriteTestClip(clip, 3);
    const fs::path image = Picture("image.png", 20, 10);
    cache_->StartWorker();
    cache_->QueueImageThumbnail(image);
    // FinishQueue is not called here: the routine ends the queue itself, and the image queued
    // before it must still be made.
    cache_->StartRoutine(cache_->MakeVideoThumbnails({clip}, {}));
    // The routine advances with the driver's frames, so the test steps until the worker stops
    // instead of blocking on it.
    EXPECT_TRUE(driver_.StepUntilWithin([&] { return !cache_->WorkerRunning(); }, std::chrono::seconds(60)));
    driver_.Step();
    EXPECT_TRUE(fs::exists(cache_->GetThumbnailPath(clip)));
    EXPECT_TRUE(fs::exists(cache_->GetThumbnailPath(image)));
}

}  // namespace
}  // namespace zanvel
