// The real executable playing a real song as a bot, once drawing every frame and once with
// ZANVEL_DRAW_CAPTURED_ONLY=1, which draws only the frames its ZANVEL_SCREENSHOT writes: the written
// frames are the same, pixel for pixel: for one bot on a real song, and for four bots on a chart of
// sustained chords made here. Each run takes about ten seconds under the sanitizers.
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

// The frames of the bots' highways (a guitar bot's on the real song) at these seconds of game time.
std::vector<engine::CapturedFrame> PlayAndCapture(const std::string& drawCapturedOnly, const testsupport::TempDir& shots,
                                                  const fs::path& song, const std::vector<std::string>& players,
                                                  const std::vector<double>& seconds) {
    testsupport::TempDir data("data"), persistent("persistent");
    std::vector<std::string> arguments{"-s", song.string()};
    for (const std::string& player : players) arguments.insert(arguments.end(), {"-p", player});
    std::string schedule;
    std::vector<fs::path> files;
    for (const double s : seconds) {
        files.push_back(shots / ("frame-" + std::to_string(static_cast<int>(s * 100)) + ".png"));
        schedule += (schedule.empty() ? "" : ",") + std::to_string(s) + ":" + files.back().string();
    }
    const testsupport::ZanvelRun run = testsupport::RunZanvel(arguments,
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

// Pixels that differ between the frames taken at the same moments of the two runs.
void ExpectSameFrames(const std::vector<engine::CapturedFrame>& every, const std::vector<engine::CapturedFrame>& captured,
                      const std::vector<double>& seconds) {
    ASSERT_EQ(every.size(), seconds.size());
    ASSERT_EQ(captured.size(), seconds.size());
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        SCOPED_TRACE("frame at " + std::to_string(seconds[i]) + " s");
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
}

TEST(DrawCapturedOnly, FramesDrawnOnlyForTheirScreenshotsMatchARunThatDrawsEveryFrame) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    testsupport::TempDir everyShots("every-frame"), capturedShots("captured-only");
    const fs::path song = testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "pony-canyon-boxxle";
    const auto every = PlayAndCapture("0", everyShots, song, {"guitar,expert"}, kSeconds);
    const auto captured = PlayAndCapture("1", capturedShots, song, {"guitar,expert"}, kSeconds);
    ExpectSameFrames(every, captured, kSeconds);
    ASSERT_EQ(every.size(), kSeconds.size());
    // The song moved on between the frames, so equal frames are not one picture written three times.
    EXPECT_NE(every[0].rgba, every[2].rgba);
}

// Yellow and blue chords at 120 beats a minute, each held for a beat and a beat and a half apart,
// on guitar and bass (hit on drums), so that a held tail and the tails of the chords coming stand
// on every highway at once.
void WriteSustainedChordsSong(const fs::path& folder) {
    testsupport::ChartSong song{.name = "Sustained Chords", .silence = 12, .syncTrack = {"0 = B 120000"}};
    for (const char* section : {"ExpertSingle", "ExpertDoubleBass", "ExpertDrums"}) {
        const int length = std::string(section) == "ExpertDrums" ? 0 : 192;
        std::vector<std::string> chords;
        for (int tick = 768; tick < 192 * 16; tick += 288)
            chords.insert(chords.end(),
                          {testsupport::Note(tick, 2, length), testsupport::Note(tick, 3, length)});
        song.tracks.push_back({section, chords});
    }
    testsupport::WriteChartSong(folder, song);
}

TEST(DrawCapturedOnly, FourBotsSustainTailsDrawnOnlyForTheirScreenshotsMatchARunThatDrawsEveryFrame) {
    testsupport::TempDir songs("sustained-chords"), everyShots("every-frame"), capturedShots("captured-only");
    const fs::path song = songs / "sustained-chords";
    WriteSustainedChordsSong(song);
    // Moments while one chord is held and the next ones come down the highways.
    const std::vector<double> seconds = {3.05, 3.9, 4.6};
    const std::vector<std::string> players{"guitar,expert", "bass,expert", "drums,expert", "guitar,expert"};
    const auto every = PlayAndCapture("0", everyShots, song, players, seconds);
    const auto captured = PlayAndCapture("1", capturedShots, song, players, seconds);
    ExpectSameFrames(every, captured, seconds);
}

}  // namespace
