#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "tests/support/TestVideoClip.h"
#include "video/VideoPlayer.h"
#include "video/VideoReader.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ClipFrameColour;
using testsupport::ColoursClose;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zanvel-video-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        clip_ = folder_ / "clip.mp4";
        testsupport::WriteTestClip(clip_, 12, 10);  // 12 pictures at 10 per second: 1.2 s
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Sets the test clock to `time` and updates until the picture of that time (the clip shows one
    // every 0.1 s) is in the texture, giving the worker a moment between updates.
    static void ShowAt(engine::VideoPlayer& player, double time) {
        player.SetTime(time);
        for (int i = 0; i < 2000; ++i) {
            player.Update();
            const double shown = player.shownTime();
            if ((shown >= 0 && shown <= time + 1e-6 && shown > time - 0.1) || player.ended()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static engine::Color32 Shown(const engine::VideoPlayer& player) {
        return player.texture() ? player.texture()->GetPixel(player.texture()->width() / 2, player.texture()->height() / 2)
                                : engine::Color32{};
    }

    fs::path folder_;
    fs::path clip_;
};

TEST_F(VideoPlayerTest, TheReaderGivesEveryPictureInOrderWithItsTimeAndSeeks) {
    engine::VideoReader reader;
    ASSERT_TRUE(reader.Open(clip_)) << reader.error();
    EXPECT_EQ(reader.width(), 64);
    EXPECT_EQ(reader.height(), 36);
    EXPECT_NEAR(reader.duration(), 1.2, 0.11);
    engine::VideoFrame frame;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(reader.ReadFrame(frame)) << "picture " << i << ": " << reader.error();
        EXPECT_NEAR(frame.time, i * 0.1, 1e-6);
        EXPECT_TRUE(ColoursClose(frame.image.At(32, 18), ClipFrameColour(i))) << "picture " << i;
    }
    EXPECT_FALSE(reader.ReadFrame(frame));
    EXPECT_TRUE(reader.error().empty()) << "the end of a clip is not an error";

    ASSERT_TRUE(reader.Seek(0.73));  // between keyframes: the picture showing then comes next
    ASSERT_TRUE(reader.ReadFrame(frame));
    EXPECT_NEAR(frame.time, 0.7, 1e-6);
    EXPECT_TRUE(ColoursClose(frame.image.At(5, 5), ClipFrameColour(7)));

    reader.SetOutputSize(16, 9);
    ASSERT_TRUE(reader.ReadFrame(frame));
    EXPECT_EQ(frame.image.width, 16);
    EXPECT_EQ(frame.image.height, 9);
}

TEST_F(VideoPlayerTest, APlayerFollowsItsClockPausesSeeksAndEnds) {
    engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(clip_, false));
    EXPECT_TRUE(player.prepared());
    player.Play();
    for (const int picture : {0, 1, 2, 5}) {
        ShowAt(player, picture * 0.1 + 0.02);
        EXPECT_NEAR(player.shownTime(), picture * 0.1, 1e-6);
        EXPECT_TRUE(ColoursClose(Shown(player), ClipFrameColour(picture))) << "picture " << picture;
    }

    // Paused, the clock stands and so does the picture.
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    for (int i = 0; i < 20; ++i) player.Update();
    EXPECT_NEAR(player.shownTime(), 0.5, 1e-6);

    // Seeking back and forward shows the picture of the new time.
    player.Play();
    ShowAt(player, 0.31);
    EXPECT_NEAR(player.shownTime(), 0.3, 1e-6);
    EXPECT_TRUE(ColoursClose(Shown(player), ClipFrameColour(3)));
    ShowAt(player, 1.05);
    EXPECT_NEAR(player.shownTime(), 1.0, 1e-6);
    EXPECT_TRUE(ColoursClose(Shown(player), ClipFrameColour(10)));

    // Past the last picture a clip that does not loop ends and keeps its last picture.
    ShowAt(player, 3.0);
    for (int i = 0; i < 2000 && !player.ended(); ++i) {
        player.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(player.ended());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(ColoursClose(Shown(player), ClipFrameColour(11)));
}

TEST_F(VideoPlayerTest, ALoopingPlayerStartsOverAtTheEndOfTheClip) {
    engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(clip_, true));
    player.Play();
    // Stepping the clock like a game at 50 frames a second, through the end of the clip and on.
    double time = 0;
    for (; time < 1.53; time += 0.02) {
        player.SetTime(time);
        player.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ShowAt(player, time);
    EXPECT_FALSE(player.ended());
    EXPECT_NEAR(player.shownTime(), 1.5, 0.101) << "play time " << time;
    const int picture = static_cast<int>(std::lround((player.shownTime() - 1.2) * 10));
    EXPECT_TRUE(ColoursClose(Shown(player), ClipFrameColour(picture))) << "second lap picture " << picture;
}

TEST_F(VideoPlayerTest, ABrokenOrMissingFileIsRefusedOrEndsTheVideo) {
    engine::VideoPlayer player;
    EXPECT_FALSE(player.Open(folder_ / "missing.mp4", false));
    EXPECT_FALSE(player.prepared());

    // A clip cut short: whatever it yields, the player ends without hanging.
    std::ifstream in(clip_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const fs::path cut = folder_ / "cut.mp4";
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    if (player.Open(cut, false)) {
        player.Play();
        ShowAt(player, 5.0);
        for (int i = 0; i < 3000 && !player.ended(); ++i) {
            player.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(player.ended());
    }
    const fs::path junk = folder_ / "junk.mp4";
    std::ofstream(junk, std::ios::binary) << std::string(5000, 'x');
    EXPECT_FALSE(player.Open(junk, false));
}

}  // namespace
