// The real executable playing a real song as a bot, once drawing every frame and once with
// ZANVEL_DRAW_CAPTURED_ONLY=1, which draws only the frames its ZANVEL_SCREENSHOT writes: the written
// frames are the same, pixel for pixel. Each run takes about ten seconds under the sanitizers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

const std::vector<double> kSeconds = {2.0, 4.5, 7.0};

// The frames of a bot's guitar highway at kSeconds of game time.
std::vector<engine::CapturedFrame> PlayAndCapture(const std::string& drawCapturedOnly, const testsupport::TempDir& shots) {
    testsupport::TempDir data("data"), persistent("persistent");
    const fs::path song = testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "pony-canyon-boxxle";
    std::string schedule;
    std::vector<fs::path> files;
    for (const double s : kSeconds) {
        files.push_back(shots / ("frame-" + std::to_string(static_cast<int>(s * 10)) + ".png"));
        schedule += (schedule.empty() ? "" : ",") + std::to_string(s) + ":" + files.back().string();
    }
    const testsupport::ZanvelRun run = testsupport::RunZanvel({"-s", song.string(), "-p", "guitar,expert"},
                                                              {{"ZANVEL_DATA_DIR", data.path().string()},
                                                               {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                                               {"ZANVEL_FRAME_DT", "0.02"},
                                                               {"ZANVEL_QUIT_ON_SCENE", "Gameplay"},
                                                               {"ZANVEL_SCREENSHOT", schedule},
                                                               {"ZANVEL_DRAW_CAPTURED_ONLY", drawCapturedOnly}},
                                                              180);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<engine::CapturedFrame> frames;
    for (const fs::path& file : files) frames.push_back(testsupport::ReadPngFile(file));
    return frames;
}

// Pixels brighter than the dark menu background: the highway, its notes and the score panels.
int LitPixels(const engine::CapturedFrame& frame) {
    int lit = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) lit += frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2] > 180 ? 1 : 0;
    return lit;
}

TEST(DrawCapturedOnly, FramesDrawnOnlyForTheirScreenshotsMatchARunThatDrawsEveryFrame) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    testsupport::TempDir everyShots("every-frame"), capturedShots("captured-only");
    const auto every = PlayAndCapture("0", everyShots);
    const auto captured = PlayAndCapture("1", capturedShots);
    ASSERT_EQ(every.size(), kSeconds.size());
    ASSERT_EQ(captured.size(), kSeconds.size());
    for (std::size_t i = 0; i < kSeconds.size(); ++i) {
        SCOPED_TRACE("frame at " + std::to_string(kSeconds[i]) + " s");
        ASSERT_GT(every[i].width, 0);
        ASSERT_EQ(captured[i].width, every[i].width);
        ASSERT_EQ(captured[i].height, every[i].height);
        // A frame of the game, not an empty window.
        EXPECT_GT(LitPixels(every[i]), every[i].width * every[i].height / 50);
        int differing = 0;
        for (std::size_t p = 0; p < every[i].rgba.size(); p += 4) {
            differing += every[i].rgba[p] != captured[i].rgba[p] || every[i].rgba[p + 1] != captured[i].rgba[p + 1] ||
                                 every[i].rgba[p + 2] != captured[i].rgba[p + 2]
                             ? 1
                             : 0;
        }
        EXPECT_EQ(differing, 0) << "pixels that differ between the two runs";
    }
    // The song moved on between the frames, so equal frames are not one picture written three times.
    EXPECT_NE(every[0].rgba, every[2].rgba);
}

}  // namespace
