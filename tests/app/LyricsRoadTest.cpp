// The real executable started with a real chart's lyrics on its command line: frames over a run of
// phrase changes, written with ZANVEL_SCREENSHOT, show the lyric lines above the highway each as a band
// of its own, the current phrase with the next one apart below it, never two lines drawn into one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::Rgb;

// Rows of the 1280 x 720 frame, from its top, that hold lyric text between x 200 and 1080: light
// pixels (the sung orange and the white and faint lines) over the lines' dark panels.
std::vector<bool> TextRows(const engine::CapturedFrame& frame, int top, int bottom) {
    std::vector<bool> rows;
    for (int y = top; y < bottom; ++y) {
        int light = 0;
        for (int x = 200; x < 1080; ++x) {
            const Rgb c = At(frame, x, y);
            light += c.r + c.g + c.b > 300 ? 1 : 0;
        }
        rows.push_back(light > 3);
    }
    return rows;
}

// The heights of the runs of text rows.
std::vector<int> Bands(const std::vector<bool>& rows) {
    std::vector<int> bands;
    int run = 0;
    for (bool text : rows) {
        if (text) {
            ++run;
        } else if (run > 0) {
            bands.push_back(run);
            run = 0;
        }
    }
    if (run > 0) bands.push_back(run);
    return bands;
}

TEST(LyricsRoad, AtPhraseChangesTheCurrentAndTheNextLineStandApart) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    testsupport::TempDir songs("lyrics-song"), work("lyrics-frames"), data("data"), persistent("persistent");
    const fs::path source = testsupport::TestDataDir() / "real-songs" / "claualarcon94-herald-of-darkness";
    const fs::path song = songs / "herald";
    fs::create_directories(song);
    for (const char* file : {"notes.chart", "song.ini"}) fs::copy_file(source / file, song / file);
    audiotest::WriteAudio(song / "song.wav", audiotest::Format::Wav, 8000, 1, std::vector<float>(8000 * 40, 0.0f));

    // The first verse changes phrase every one to two seconds; a frame every tenth of a second for five.
    std::string spec;
    std::vector<fs::path> files;
    for (int i = 0; i < 50; ++i) {
        files.push_back(work / ("lyrics-" + std::to_string(i) + ".png"));
        spec += (spec.empty() ? "" : ",") + std::to_string(12.0 + 0.1 * i) + ":" + files.back().string();
    }
    const testsupport::ZanvelRun run = testsupport::RunZanvel({"-s", song.string(), "-p", "guitar,expert,bot"},
                                                              {{"ZANVEL_DATA_DIR", data.path().string()},
                                                               {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                                               {"ZANVEL_FRAME_DT", "0.02"},
                                                               {"ZANVEL_QUIT_ON_SCENE", "Gameplay"},
                                                               {"ZANVEL_SCREENSHOT", spec}},
                                                              240);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The middle line is drawn at twice the size of the lower one: one line of text is at most about
    // 40 rows high; two lines drawn into each other would make a taller band.
    int framesWithTwoLines = 0;
    for (const fs::path& file : files) {
        const engine::CapturedFrame frame = testsupport::ReadPngFile(file);
        ASSERT_EQ(frame.height, 720) << file;
        const std::vector<int> bands = Bands(TextRows(frame, 40, 150));
        for (int band : bands) EXPECT_LE(band, 40) << "lines run into each other in " << file;
        framesWithTwoLines += bands.size() >= 2 ? 1 : 0;
    }
    EXPECT_GT(framesWithTwoLines, 15) << "the current phrase with the next one below it";
}

}  // namespace
