/*
 * Checks how MusicVideo picks a video for a song and how it then plays it in step with the song
 * clock. The first tests put small files in a temporary folder and call the static FindVideo,
 * which needs no engine. The later ones attach the component to a game object, call LoadVideo and
 * step frames through a TestDriver. The playback tests write a real clip and move the song by
 * assigning a local variable that the songTime callback reads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "highway/MusicVideo.h"
#include "render/Camera.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestVideoClip.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;
using Request = MusicVideo::Request;

class MusicVideoTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is closed at the end of its statement and the one-byte file
    // is on disk when the path is returned.
    fs::path Touch(const fs::path& relative) {
        const fs::path path = dir_.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path;
    }
    // Only names the song folder. The folder exists once a test has put a file under "song", and
    // one test relies on it being absent.
    Request SongRequest() {
        Request request;
        request.songFolder = dir_.path() / "song";
        return request;
    }

    testsupport::TempDir dir_{"music-video"};
};

TEST_F(MusicVideoTest, TheSongsOwnVideoIsFoundInAnySubfolderWhateverItsCase) {
    Touch("song/notes.chart");
    Touch("song/intro.mp4");  // a video file, but not the song's video
    const fs::path video = Touch("song/extras/Video.MP4");
    Request request = SongRequest();
    request.videoStartTimeMs = 1500;
    const auto choice = MusicVideo::FindVideo(request);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path, video);
    EXPECT_FALSE(choice->loops);
    EXPECT_DOUBLE_EQ(choice->startOffset, 1.5);

    request.videoStartTimeMs = -2000;  // the video starts 2 s after the song
    EXPECT_DOUBLE_EQ(MusicVideo::FindVideo(request)->startOffset, -2.0);
}

// Each case blocks or changes one thing in a request that would otherwise play the song's own
// video, and names the file expected instead. An empty expectation means that nothing plays.
TEST_F(MusicVideoTest, TheSongVideoGivesWayToTheBackgroundVideoWhenItMayNotPlay) {
    Touch("song/video.webm");
    const fs::path first = Touch("backgrounds/rain.mp4");
    const fs::path second = Touch("backgrounds/waves.mp4");
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so a case can only work
        // on the request it is handed.
        void (*change)(Request&);
        std::optional<fs::path> expected;
    } cases[] = {
        {"a song not at 100 %", [](Request& r) { r.speedAtPreset = false; }, second},
        {"practice", [](Request& r) { r.practice = true; }, second},
        {"song videos off", [](Request& r) { r.songVideos = false; }, second},
        {"a package song", [](Request& r) { r.songFolder.clear(); }, second},
        {"no background chosen", [](Request& r) { r.speedAtPreset = false; r.backgroundVideo = -2; }, std::nullopt},
        {"a random background", [](Request& r) { r.speedAtPreset = false; r.backgroundVideo = -1; }, first},
        {"an index past the list", [](Request& r) { r.speedAtPreset = false; r.backgroundVideo = 5; }, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh request for each case keeps one change from leaking into the next.
        Request request = SongRequest();
        request.backgroundVideo = 1;
        request.backgroundVideos = {first.string(), second.string()};
        // With two videos this returns 0, the first one, while the fixed choice above is index 1.
        // The random case can therefore be told apart from the fixed one.
        request.randomIndex = [](int count) { return count - 2; };
        c.change(request);
        const auto choice = MusicVideo::FindVideo(request);
        // Stops the test on a mismatch, so that past the next line both optionals hold a value and
        // may be dereferenced.
        ASSERT_EQ(choice.has_value(), c.expected.has_value()) << c.name;
        if (!choice) continue;
        EXPECT_EQ(choice->path, *c.expected) << c.name;
        EXPECT_TRUE(choice->loops) << c.name;
        EXPECT_EQ(choice->startOffset, 0) << c.name;
    }
}

TEST_F(MusicVideoTest, AMissingFileOrFolderPlaysNothingAndLeavesTheBackgroundOn) {
    Request request = SongRequest();  // the folder does not exist
    request.backgroundVideo = 0;
    // Index 0 is within the list, so the result stays empty only because the file itself is
    // missing.
    request.backgroundVideos = {(dir_.path() / "gone.mp4").string()};
    EXPECT_FALSE(MusicVideo::FindVideo(request));

    engine::TestDriver driver;
    auto* clearing = engine::GameObject::Create("Highway Camera")->AddComponent<engine::Camera>();
    auto* video = engine::GameObject::Create("Music Video")->AddComponent<MusicVideo>();
    video->coveredCamera = clearing;
    EXPECT_FALSE(video->LoadVideo(request));
    // Gives the component several updates in which it could still show itself or change the
    // camera.
    driver.Step(3);
    EXPECT_FALSE(video->showing());
    EXPECT_EQ(clearing->clearFlags, engine::CameraClearFlags::SolidColor);
}

TEST_F(MusicVideoTest, ASongVideoFollowsTheSongTimeAndItsStartTimeAndPausesWithTheSong) {
    testsupport::WriteTestClip(dir_.path() / "song" / "video.mp4", 30, 10);  // 3 s, a new colour every 0.1 s
    engine::TestDriver driver;
    auto* clearing = engine::GameObject::Create("Highway Camera")->AddComponent<engine::Camera>();
    auto* video = engine::GameObject::Create("Music Video")->AddComponent<MusicVideo>();
    // The callbacks capture these two by reference, so an assignment is all it takes to move,
    // pause or resume the song.
    double songTime = -1;
    bool paused = true;
    video->songTime = [&] { return songTime; };
    video->songPaused = [&] { return paused; };
    video->coveredCamera = clearing;
    Request request = SongRequest();
    request.videoStartTimeMs = 500;
    ASSERT_TRUE(video->LoadVideo(request));
    // Holds as soon as LoadVideo returns, before any frame is stepped.
    EXPECT_TRUE(video->prepared());
    EXPECT_FALSE(video->loops());

    // Steps frames until the video shows the picture of the song time (0.1 s per picture).
    auto showsAt = [&](double time) {
        songTime = time;
        // At song time 0.73 the video is at 1.23 s, which is 12.3 pictures, so picture 12 at 1.2 s
        // is expected. The small addition keeps a product that rounds to just under a whole number
        // from dropping to the picture before.
        const double expected = std::floor((time + 0.5) * 10 + 1e-6) / 10;
        return driver.StepUntilWithin([&] { return std::abs(video->player().shownTime() - expected) < 1e-6; },
                                      std::chrono::seconds(20));
    };
    paused = false;
    ASSERT_TRUE(showsAt(0.0)) << "the song's start shows the video at its start time";
    EXPECT_TRUE(video->showing());
    EXPECT_TRUE(video->playing());
    // The covered camera now clears depth only; clearing to a solid colour would paint over the
    // video behind it.
    EXPECT_EQ(clearing->clearFlags, engine::CameraClearFlags::Depth);
    ASSERT_TRUE(showsAt(0.73));

    paused = true;
    // Were the video still following, it would go to 2.5 s. It stays at 1.2 s, the picture reached
    // at song time 0.73.
    songTime = 2.0;  // a paused song does not move its video
    driver.Step(5);
    EXPECT_FALSE(video->playing());
    EXPECT_NEAR(video->player().shownTime(), 1.2, 1e-6);

    paused = false;
    ASSERT_TRUE(showsAt(0.2)) << "a rewind takes the video back with the song";
    ASSERT_TRUE(showsAt(2.1));
    // 5 s plus the 0.5 s start time is 5.5 s, beyond the 3 s clip.
    songTime = 5;  // past the end the song video hides
    EXPECT_TRUE(driver.StepUntilWithin([&] { return !video->showing(); }, std::chrono::seconds(20)));
    EXPECT_EQ(clearing->clearFlags, engine::CameraClearFlags::SolidColor);
}

// The songPaused callback is left unset here, and the video must follow the song all the same.
TEST_F(MusicVideoTest, ANegativeStartTimeStartsTheVideoAfterTheSong) {
    testsupport::WriteTestClip(dir_.path() / "song" / "video.mp4", 10, 10);
    engine::TestDriver driver;
    auto* video = engine::GameObject::Create("Music Video")->AddComponent<MusicVideo>();
    double songTime = 0;
    video->songTime = [&] { return songTime; };
    Request request = SongRequest();
    request.videoStartTimeMs = -2000;
    ASSERT_TRUE(video->LoadVideo(request));
    // The video would be at -0.1 s, so there is no picture to show yet.
    songTime = 1.9;
    driver.Step(5);
    EXPECT_FALSE(video->showing());
    // Now it is at 0.05 s, inside the first picture, which lasts until 0.1 s and has time 0.
    songTime = 2.05;
    EXPECT_TRUE(driver.StepUntilWithin([&] { return video->showing(); }, std::chrono::seconds(20)));
    EXPECT_NEAR(video->player().shownTime(), 0.0, 1e-6);
}

}  // namespace
}  // namespace zanvel
